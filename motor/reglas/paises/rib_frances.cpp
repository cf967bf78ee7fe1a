#include "motor/reglas/paises/rib_frances.h"

#include <cstdint>

#include "motor/datos/tablas_de_huellas.h"
#include "motor/nucleo/categorias.h"
#include "motor/reglas/etapas_de_las_reglas.h"
#include "motor/reglas/frases/ventanas_de_frases.h"
#include "motor/reglas/paises/palabras_de_la_pasada.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace paises {
namespace {

// The digit an account character stands for; -1 for anything else.
int valor_de_cuenta(char c) noexcept {
  if (es_cifra_ascii(c)) return c - '0';
  if (c >= 'A' && c <= 'I') return c - 'A' + 1;
  if (c >= 'J' && c <= 'R') return c - 'J' + 1;
  if (c >= 'S' && c <= 'Z') return c - 'S' + 2;
  return -1;
}

uint64_t numero(std::string_view s) noexcept {
  uint64_t n = 0;
  for (const char c : s) n = n * 10 + static_cast<uint64_t>(c - '0');
  return n;
}

}  // namespace

bool clave_rib_valida(std::string_view banco, std::string_view oficina, std::string_view cuenta,
                      std::string_view clave) noexcept {
  if (!son_cifras_ascii_de_largo(banco, 5, 5) || !son_cifras_ascii_de_largo(oficina, 5, 5) ||
      !son_cifras_ascii_de_largo(clave, 2, 2) || cuenta.size() != 11)
    return false;
  uint64_t a = 0;
  for (const char c : cuenta) {
    const int v = valor_de_cuenta(c);
    if (v < 0) return false;
    a = a * 10 + static_cast<uint64_t>(v);
  }
  const uint64_t esperada = 97 - (89 * numero(banco) + 15 * numero(oficina) + 3 * a) % 97;
  return esperada == numero(clave);
}

}  // namespace paises

namespace {

// Whether the run's shapes of the three words after a bank code allow the branch's five
// digits, the account's eleven bytes and the key's two digits: most five-digit words are
// postcodes, and the shapes turn them away before any gap is read.
bool grupos_posibles(const PasadaDeLasReglas& p, size_t i) noexcept {
  if (p.formas.size() != p.palabras.size()) return true;
  const auto cifras = [&](size_t k, uint32_t largo) {
    return p.formas[k].largo == largo && p.formas[k].cifras == largo;
  };
  return cifras(i + 1, 5) && p.formas[i + 2].largo == 11 && cifras(i + 3, 2);
}

}  // namespace

void rib_frances_de_la_palabra(PasadaDeLasReglas& p, size_t i) {
  if (i >= p.palabras.size()) return;
  const size_t inicio = p.palabras[i].inicio;
  if (alfanumerico_antes(p.texto, inicio)) return;
  const std::string_view w = pasada::palabra_en(p, i);
  size_t ultima = i;
  bool valida = false;
  if (w.size() == 23) {
    valida = paises::clave_rib_valida(w.substr(0, 5), w.substr(5, 5), w.substr(10, 11), w.substr(21, 2));
  } else if (w.size() == 5 && i + 3 < p.palabras.size() && grupos_posibles(p, i) &&
             separado_por_un_espacio(p.texto, p.palabras[i].fin, p.palabras[i + 1].inicio) &&
             separado_por_un_espacio(p.texto, p.palabras[i + 1].fin, p.palabras[i + 2].inicio) &&
             separado_por_un_espacio(p.texto, p.palabras[i + 2].fin, p.palabras[i + 3].inicio)) {
    using pasada::palabra_en;
    valida = paises::clave_rib_valida(w, palabra_en(p, i + 1), palabra_en(p, i + 2), palabra_en(p, i + 3));
    ultima = i + 3;
  }
  if (valida && frase_de_tabla_antes(p.texto, inicio, datos::frases_rib))
    pasada::empujar(p, inicio, p.palabras[ultima].fin, categoria::kFrRib, 1);
}

}  // namespace motor
