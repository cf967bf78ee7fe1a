#include "motor/nucleo/memoria_de_ventanas.h"

#include <algorithm>
#include <bit>
#include <new>

#include "motor/nucleo/pasada_de_las_reglas.h"

namespace motor {

void BorrarMemoriaDeVentanas::operator()(MemoriaDeVentanas* memoria) const noexcept { delete memoria; }

namespace {

// Room for the places a page of text asks about before the first growth.
constexpr unsigned kBitsIniciales = 10;

}  // namespace

// A table of 2^bits slots, the kept words put back in it.
bool MemoriaDeVentanas::Tabla::crecer(unsigned bits) noexcept {
  const size_t cuantos = size_t{1} << bits;
  std::unique_ptr<Hueco[]> nuevos(new (std::nothrow) Hueco[cuantos]);
  if (nuevos == nullptr) return false;
  std::unique_ptr<Hueco[]> viejos = std::move(huecos_);
  const size_t viejos_cuantos = viejos == nullptr ? 0 : mascara_ + 1;
  huecos_ = std::move(nuevos);
  mascara_ = cuantos - 1;
  desplazamiento_ = 64 - bits;
  for (size_t k = 0; k < viejos_cuantos; ++k) {
    const Hueco& h = viejos[k];
    if (h.clave == 0) continue;
    size_t s = inicio_de(h.clave);
    while (huecos_[s].clave != 0) s = (s + 1) & mascara_;
    huecos_[s] = h;
  }
  return true;
}

void MemoriaDeVentanas::Tabla::prever(size_t cuantos) noexcept {
  if (huecos_ != nullptr) return;
  // At most half full with that many; a million places at most, however long the text.
  const auto bits = static_cast<unsigned>(std::bit_width(std::min<size_t>(cuantos, size_t{1} << 19) * 2));
  crecer(std::max(bits, kBitsIniciales));
}

void MemoriaDeVentanas::Tabla::guardar(size_t posicion, uint32_t valor) noexcept {
  if (posicion >= kSinPosicion) return;
  // At most half full, so every probe meets an empty slot soon.
  if ((huecos_ == nullptr || 2 * (ocupados_ + 1) > mascara_ + 1) &&
      !crecer(huecos_ == nullptr ? kBitsIniciales : 64 - desplazamiento_ + 1))
    return;
  const uint32_t clave = static_cast<uint32_t>(posicion) + 1;
  size_t s = inicio_de(clave);
  while (huecos_[s].clave != 0 && huecos_[s].clave != clave) s = (s + 1) & mascara_;
  if (huecos_[s].clave == 0) ++ocupados_;
  huecos_[s] = {clave, valor};
}

MemoriaDeVentanas* memoria_de_ventanas_de(const PasadaDeLasReglas& pasada) noexcept {
  if (pasada.memoria_de_ventanas == nullptr) pasada.memoria_de_ventanas.reset(new (std::nothrow) MemoriaDeVentanas());
  return pasada.memoria_de_ventanas.get();
}

}  // namespace motor
