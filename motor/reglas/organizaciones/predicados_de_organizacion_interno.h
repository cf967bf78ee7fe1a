// Small pieces shared by the organisation word predicates and recogniser: white-space
// trimming and splitting, the folded words of a text, and null-tolerant list lookups (a
// test's data set may leave a list out). Internal to the organisation recogniser's folder.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "motor/texto/huellas.h"
#include "motor/texto/velo.h"

namespace motor::organizacion {

// Unicode White_Space cut from the end only (both ends: recortar_espacios of plegado.h).
std::string_view recortar_final(std::string_view texto) noexcept;

// The pieces between runs of Unicode white space; empty pieces are skipped.
std::vector<std::string_view> piezas_entre_espacios(std::string_view texto);

// The words of `plegar_a_palabras` (texto): its pieces between spaces, each a-z and 0-9.
std::vector<std::string> palabras_plegadas_de(std::string_view texto);

// Look-ups that answer false for a list the data set does not hold.
bool en_lista(const ListaVelada* lista, std::string_view palabra) noexcept;
// In any of the six lists.
bool en_grupo(const GrupoDeListas* grupo, std::string_view palabra) noexcept;
// The word fingerprinted from the table's start (its seeded start, or its own start value).
bool en_tabla(const TablaDeHuellas* tabla, std::string_view palabra) noexcept;

}  // namespace motor::organizacion
