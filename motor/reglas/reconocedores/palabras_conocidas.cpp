#include "motor/reglas/reconocedores/palabras_conocidas.h"

#include <cstring>
#include <iterator>

#include "motor/datos/listas_veladas.h"
#include "motor/datos/tablas_de_huellas.h"
#include "motor/texto/filtro_de_listas.h"
#include "motor/texto/huellas.h"
#include "motor/texto/listas_plegadas.h"
#include "motor/texto/plegado.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/texto/velo.h"

namespace motor {
namespace {

// The last words asked on this thread and their answers, two per set chosen by the word:
// a span is examined word by word several times over, and its words alternate, so the same
// few questions come again and again; two ways keep two words of one set from evicting each
// other in turn. A way holds a folded word of at most 24 letters, zero-padded as
// `PalabraCorta` pads it, so three word compares tell it; an empty way has a length no word
// has.
struct RecuerdoDeConocida {
  uint64_t letras[3] = {0, 0, 0};
  uint8_t largo = UINT8_MAX;
  bool respuesta = false;
};
struct ConjuntoDeConocidas {
  RecuerdoDeConocida vias[2];
  uint8_t ultima = 0;  // the way last used, kept when the other is replaced
};
constexpr unsigned kBitsDeLaMemoria = 3;  // 8 sets: 16 words at most
struct MemoriaDeConocida {
  ConjuntoDeConocidas conjuntos[size_t{1} << kBitsDeLaMemoria];
};

// This thread's memo. It is per thread, not per call, because it only remembers answers
// that depend on the word alone, so no call can see another's text through it; its
// callers ask with a word and no record of the run to carry it in. Each scan wipes it at
// its end (`OlvidoDePalabrasConocidas`), so no word outlives the scan that asked it. Found
// through a call of its own: within one function every access to a thread-local of a
// shared library may pay again for finding it.
[[gnu::noinline]] MemoriaDeConocida& memoria_del_hilo() noexcept {
  thread_local MemoriaDeConocida memoria;
  return memoria;
}

}  // namespace

void olvidar_palabras_conocidas() noexcept { memoria_del_hilo() = MemoriaDeConocida{}; }

namespace {

bool conocida_en_las_listas(std::string_view plegada) noexcept {
  // One word asked of four lists: its filters' mix and fingerprint are made once for all.
  static constexpr const ListaVelada* kLexicos[] = {&datos::lexico_tercero, &datos::lexico_cuarto, &datos::lexico_primero,
                                                    &datos::lexico_segundo};
  // Nearly every word asked is in none of them, which the lists' own filters seldom tell.
  static const FiltroDeListasVeladas filtro(kLexicos);
  PalabraParaListas preparada(plegada);
  if (!filtro.puede(preparada)) return tiene_terminacion_de_compuesto(plegada);
  return primera_lista_con(kLexicos, plegada) < std::size(kLexicos) || tiene_terminacion_de_compuesto(plegada);
}

std::string_view sin_puntos_finales(std::string_view palabra) noexcept {
  while (!palabra.empty() && palabra.back() == '.') palabra.remove_suffix(1);
  return palabra;
}

ListaPlegadaDiferida& italiana_primera() {
  static ListaPlegadaDiferida lista(datos::no_segundo_apellido_comunes);
  return lista;
}
ListaPlegadaDiferida& italiana_segunda() {
  static ListaPlegadaDiferida lista(datos::no_segundo_apellido_ingles);
  return lista;
}
ListaPlegadaDiferida& portuguesa_primera() {
  static ListaPlegadaDiferida lista(datos::no_segundo_apellido_fechas);
  return lista;
}
ListaPlegadaDiferida& portuguesa_segunda() {
  static ListaPlegadaDiferida lista(datos::no_segundo_apellido_instituciones);
  return lista;
}

bool en_exclusiones(uint64_t huella) noexcept { return huella_en_tabla(datos::exclusiones_de_palabras, huella); }

}  // namespace

bool es_palabra_conocida(std::string_view palabra) noexcept {
  const std::optional<PalabraCorta> corta = plegar_palabra_corta(palabra);
  if (!corta) return false;
  // Per-thread by design (the known-word test keeps a small memo for each thread): at most 16
  // folded words of at most 24 letters; the older of a set's two gives way to the next word
  // that falls in the set.
  uint64_t letras[3];
  static_assert(sizeof letras == sizeof corta->letras);
  std::memcpy(letras, corta->letras, sizeof letras);
  uint64_t mezcla = (letras[0] ^ (letras[1] * 0x9E3779B97F4A7C15ULL) ^ letras[2] ^ corta->largo) * 0xD6E8FEB86659FD93ULL;
  mezcla = (mezcla ^ (mezcla >> 32)) * 0xD6E8FEB86659FD93ULL;
  ConjuntoDeConocidas& conjunto = memoria_del_hilo().conjuntos[mezcla >> (64 - kBitsDeLaMemoria)];
  for (uint8_t v = 0; v < 2; ++v) {
    const RecuerdoDeConocida& r = conjunto.vias[v];
    if (r.largo == corta->largo && r.letras[0] == letras[0] && r.letras[1] == letras[1] && r.letras[2] == letras[2]) {
      conjunto.ultima = v;
      return r.respuesta;
    }
  }
  const bool respuesta = conocida_en_las_listas(corta->vista());
  conjunto.ultima ^= 1;
  RecuerdoDeConocida& recuerdo = conjunto.vias[conjunto.ultima];
  std::memcpy(recuerdo.letras, letras, sizeof letras);
  recuerdo.largo = corta->largo;
  recuerdo.respuesta = respuesta;
  return respuesta;
}

bool tiene_terminacion_de_compuesto(std::string_view plegada) noexcept {
  if (plegada.size() <= 10) return false;
  // An ending of the word that leaves at least 4 bytes before it is an ending of what
  // follows those 4 bytes; the list is probed by its index, never unveiled.
  return alguna_entrada_al_final(datos::terminaciones_de_compuesto, plegada.substr(4));
}

bool es_forma_juridica(std::string_view palabra) noexcept {
  static constexpr std::string_view kFormas[] = {"sl",  "slu", "sa",   "sau", "sll",     "sc",  "scp",         "scoop",
                                                 "sccl", "cb", "ltd", "limited", "pty", "inc", "incorporated"};
  char letras[15];
  size_t cuantas = 0;
  for (const char b : palabra) {
    if (!es_letra_ascii(static_cast<unsigned char>(b))) continue;
    if (cuantas == sizeof letras) return false;
    letras[cuantas++] = a_minuscula_ascii(b);
  }
  const std::string_view recogidas(letras, cuantas);
  for (const std::string_view forma : kFormas)
    if (forma == recogidas) return true;
  return false;
}

bool lista_excluida_contiene(std::span<const std::string_view> palabras) noexcept {
  const uint64_t inicio = datos::exclusiones_de_palabras.inicio;
  for (const std::string_view w : palabras)
    if (en_exclusiones(seguir_huella(inicio, w))) return true;
  for (size_t k = 1; k < palabras.size(); ++k) {
    const uint64_t h = paso_de_huella(seguir_huella(inicio, palabras[k - 1]), ' ');
    if (en_exclusiones(seguir_huella(h, palabras[k]))) return true;
  }
  return false;
}

bool en_listas_plegadas_sin_puntos(std::string_view palabra) noexcept {
  const std::string_view resto = sin_puntos_finales(palabra);
  return buscar_plegado_en_lista_velada_de_registro(italiana_primera(), resto) ||
         buscar_plegado_en_lista_velada_de_registro(italiana_segunda(), resto);
}

bool es_palabra_libre(std::string_view palabra) noexcept {
  if (const std::optional<PalabraCorta> corta = plegar_palabra_corta(palabra)) {
    if (buscar_en_lista_velada(datos::no_segundo_apellido_nombres, corta->vista())) return false;
    if (buscar_en_lista_velada(datos::no_segundo_apellido_empresas, corta->vista())) return false;
  }
  if (palabra_en_tabla(datos::huellas_de_palabras_comunes, palabra)) return false;
  if (palabra_en_tabla(datos::huellas_de_palabras_comunes_indexadas, palabra)) return false;
  if (palabra_en_tabla(datos::huellas_de_palabras_corrientes, palabra)) return false;
  if (es_palabra_conocida(palabra)) return false;
  const std::string_view resto = sin_puntos_finales(palabra);
  if (buscar_plegado_en_lista_velada(datos::no_segundo_apellido_tratamientos, resto) ||
      buscar_plegado_en_lista_velada(datos::no_segundo_apellido_articulos, resto))
    return false;
  if (buscar_plegado_en_lista_velada_de_registro(portuguesa_primera(), resto) ||
      buscar_plegado_en_lista_velada_de_registro(portuguesa_segunda(), resto))
    return false;
  if (en_listas_plegadas_sin_puntos(palabra)) return false;
  if (es_forma_juridica(palabra)) return false;
  const std::string_view sola[] = {palabra};
  return !lista_excluida_contiene(sola);
}

}  // namespace motor
