// The text around a candidate in which the recognisers look for their context phrases: the
// characters before and after it, folded to lower-case ASCII words apart by single spaces,
// with a space at each end so that a phrase matches whole words only.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace motor {

// A space, then the up to `antes` characters before `inicio` (combining marks not counted)
// directly followed by the up to `despues` characters after `fin`, each folded, every ASCII
// letter or digit kept and every run of anything else one space; and a closing space. The
// candidate itself is left out, so letters just before and just after it run together.
std::string ventana_de_contexto(std::string_view texto, size_t inicio, size_t fin, size_t antes, size_t despues);

}  // namespace motor
