// The context answers of the per-word rows, kept for the run by the bytes before the word
// they were asked about. A row asks about every candidate the words or the phrase before
// it, and a text that repeats its lines or a shape asks the same of the same bytes again
// and again: each question has its own store of answers (RespuestasPorVentana), made on
// first use and dropped with the run.
//
// Thread rule: the run's own object; no shared state.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "motor/nucleo/pasada_de_las_reglas.h"
#include "motor/reglas/paises/respuestas_por_ventana.h"
#include "motor/texto/velo.h"

namespace motor {

// The questions whose answers are kept, one store each.
enum class PreguntaDeFila : uint8_t {
  kReferenciaBancariaGb,
  kSucursalGb,
  kDatosBancariosGb,
  kCuentaGb,
  kFrasesDeIdentidadCo,
  kFrasesDeCarnePe,
  kIrdNz,
  kNzbn,
  kNhi,
  kMatriculaNz,
  kCedulaFisicaCr,
  kCedulaJuridicaCr,
  kDimexCr,
  kSeguroSocialCa,
  kNumeroDeEmpresaCa,
  kMatriculaNacionalLu,
  kRucPe,
  kPlacaPe,
  kColegiaturaPe,
  kNombresDelRfcMx,
  kContextoFiscalMx,
  kClabeMx,
  kExclusionesClabeMx,
  kNssMx,
  kSeguridadSocialMx,
  kNitCo,
  kExclusionesNitCo,
  kPlacaCo,
  kTarjetaProfesionalCo,
  kPatenteCl,
  kCuitAr,
  kCuilAr,
  kConfirmacionCuitAr,
  kRgBr,
  kCepBr,
  kPisBr,
  kChavePixBr,
  kAgenciaBr,
  kContaBr,
  kCnhBr,
  kPlacaBr,
  kCnsBr,
  kTituloBr,
  kRcsLu,
  kPlacaLu,
  kNumeroNacionalBe,
  kNumeroDeEmpresaBe,
  kNumeroDeCartaBe,
  kSucursalIe,
  kNricSg,
  kMatriculaSg,
  kCodigoConLetrasUy,
  kMatriculaUy,
  kCuantas
};

// The bytes a question about the words before `posicion` may read: from the line's first
// byte when it lies within kAlcance bytes (or the text's), else the kAlcance bytes before.
struct BytesAntes {
  static constexpr size_t kAlcance = 64;
  size_t desde = 0;
  bool desde_la_linea = false;  // `desde` opens the line or the text: nothing before it is read
  bool ascii = false;           // every byte is below 0x80
};

class RespuestasDeLasFilas final : public PasadaDeLasReglas::EstadoDeLaPasada {
 public:
  // Room for about one answer per 16 bytes of the text, up to 4096, made on first use.
  explicit RespuestasDeLasFilas(std::string_view texto) noexcept : texto_(texto) {
    while (bits_ < kBitsMaximos && (size_t{1} << bits_) * 16 < texto.size()) ++bits_;
  }
  // The same for a run, whose phrase-walk stores count their windows out in its memory.
  explicit RespuestasDeLasFilas(const PasadaDeLasReglas& pasada) noexcept : RespuestasDeLasFilas(pasada.texto) {
    pasada_ = &pasada;
  }

  // The store of question q of the phrase walk; none when there is no room for it.
  RespuestasPorVentana* de(PreguntaDeFila q) noexcept {
    std::unique_ptr<RespuestasPorVentana>& r = por_pregunta_[static_cast<size_t>(q)];
    if (r == nullptr)
      r.reset(pasada_ != nullptr ? new (std::nothrow) RespuestasPorVentana(*pasada_)
                                 : new (std::nothrow) RespuestasPorVentana(texto_));
    return r.get();
  }

  // What stands before `posicion`, read once for all the questions about one word.
  const BytesAntes& antes(size_t posicion) noexcept {
    if (posicion == posicion_) return antes_;
    posicion_ = posicion;
    const size_t tope = posicion < BytesAntes::kAlcance ? 0 : posicion - BytesAntes::kAlcance;
    const void* salto = posicion > tope ? salto_antes(tope, posicion) : nullptr;
    if (salto != nullptr)
      antes_ = {static_cast<size_t>(static_cast<const char*>(salto) - texto_.data()) + 1, true, false};
    else
      antes_ = {tope, tope == 0, false};
    const char* const bytes = texto_.data() + antes_.desde;
    const size_t largo = posicion - antes_.desde;
    uint64_t h = (largo * 2 + antes_.desde_la_linea) * kMezcla;
    if (largo < 8) {
      const uint64_t w = largo > 0 ? bytes_en_palabra(bytes, largo) : 0;
      huella_ = (h ^ w) * kMezcla;
      antes_.ascii = (w & 0x8080808080808080ULL) == 0;
      return antes_;
    }
    // Every byte goes into the place: lines that differ in the middle alone keep answers of
    // their own. The mix is read in the same pass as the ASCII test, sixteen bytes at a time.
    uint64_t mezcla = 0;
    antes_.ascii = sin_bytes_altos(bytes, largo, mezcla);
    h = (h ^ mezcla) * kMezcla;
    h = (h ^ ocho_bytes(bytes + largo - 8)) * kMezcla;
    huella_ = h;
    return antes_;
  }

  // The answer kept for question q of the bytes before `posicion` (as `antes` read them),
  // else `responder()`, kept.
  template <typename Responder>
  uint64_t responder(PreguntaDeFila q, size_t posicion, Responder&& responder) {
    const BytesAntes& a = antes(posicion);
    if (respuestas_ == nullptr && !sin_sitio_) {
      respuestas_.reset(new (std::nothrow) Respuesta[size_t{1} << bits_]);
      sin_sitio_ = respuestas_ == nullptr;
    }
    if (sin_sitio_) return static_cast<uint64_t>(responder());
    const auto pregunta = static_cast<uint8_t>(q);
    const size_t largo = posicion - a.desde;
    Respuesta& r = respuestas_[((huella_ ^ pregunta) * kMezcla) >> (64 - bits_)];
    if (r.pregunta == pregunta && r.largo == largo && r.desde_la_linea == a.desde_la_linea &&
        std::memcmp(texto_.data() + r.desde, texto_.data() + a.desde, largo) == 0)
      return r.respuesta;
    const uint64_t respuesta = static_cast<uint64_t>(responder());
    r = {a.desde, static_cast<uint32_t>(largo), pregunta, a.desde_la_linea, respuesta};
    return respuesta;
  }

 private:
  static constexpr uint64_t kMezcla = 0x9E3779B97F4A7C15ULL;
  static constexpr unsigned kBitsMaximos = 12;

  // The last line feed among the bytes [tope, posicion), if any. For a run, from its index of
  // the text's line feeds, read on from the one found for the word asked before, as the rows
  // ask about the words in order; else looked for among the bytes.
  const void* salto_antes(size_t tope, size_t posicion) noexcept {
    if (pasada_ == nullptr) return memrchr(texto_.data() + tope, '\n', posicion - tope);
    if (saltos_ == nullptr) saltos_ = &pasada_->saltos_de_linea();
    if (posicion < posicion_de_los_saltos_)
      saltos_antes_ = saltos_->cuantos_antes(posicion);
    else
      while (saltos_antes_ < saltos_->cuantos_saltos() && saltos_->salto_numero(saltos_antes_) < posicion)
        ++saltos_antes_;
    posicion_de_los_saltos_ = posicion;
    if (saltos_antes_ == 0) return nullptr;
    const size_t salto = saltos_->salto_numero(saltos_antes_ - 1);
    return salto >= tope ? texto_.data() + salto : nullptr;
  }

  static uint64_t ocho_bytes(const char* p) noexcept {
    uint64_t w;
    std::memcpy(&w, p, 8);
    return w;
  }

  // Whether the `largo` bytes from `p`, 8 at least, are all below 0x80, and a mix of them
  // all into `mezcla`: whole reads, the last one overlapping the one before rather than a
  // copy of a length known only here.
  static bool sin_bytes_altos(const char* p, size_t largo, uint64_t& mezcla) noexcept {
#if defined(__SSE2__)
    if (largo >= 16) {
      __m128i o = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + largo - 16));
      __m128i m = o;
      for (size_t k = 0; k + 16 < largo; k += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k));
        o = _mm_or_si128(o, v);
        // Doubled before each read, so the same bytes at other places mix otherwise.
        m = _mm_xor_si128(_mm_add_epi64(m, m), v);
      }
      mezcla = static_cast<uint64_t>(_mm_cvtsi128_si64(m)) * kMezcla ^
               static_cast<uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(m, m)));
      return _mm_movemask_epi8(o) == 0;
    }
#endif
    uint64_t altos = ocho_bytes(p + largo - 8), m = altos;
    for (size_t k = 0; k + 8 < largo; k += 8) {
      const uint64_t w = ocho_bytes(p + k);
      altos |= w;
      m = (m * kMezcla) ^ w;
    }
    mezcla = m;
    return (altos & 0x8080808080808080ULL) == 0;
  }

  static constexpr uint8_t kNinguna = UINT8_MAX;
  struct Respuesta {
    size_t desde = 0;
    uint32_t largo = 0;
    uint8_t pregunta = kNinguna;
    bool desde_la_linea = false;
    uint64_t respuesta = 0;
  };

  std::string_view texto_;
  const PasadaDeLasReglas* pasada_ = nullptr;
  // The run's line feeds, once asked for, how many stand before the last position asked
  // about them, and that position.
  const SaltosDeLinea* saltos_ = nullptr;
  size_t saltos_antes_ = 0;
  size_t posicion_de_los_saltos_ = 0;
  std::unique_ptr<RespuestasPorVentana> por_pregunta_[static_cast<size_t>(PreguntaDeFila::kCuantas)];
  size_t posicion_ = SIZE_MAX;
  BytesAntes antes_;
  uint64_t huella_ = 0;
  unsigned bits_ = 4;
  std::unique_ptr<Respuesta[]> respuestas_;
  bool sin_sitio_ = false;
};

inline RespuestasDeLasFilas* respuestas_de_las_filas(const PasadaDeLasReglas& p) noexcept {
  if (p.respuestas_de_las_filas == nullptr) p.respuestas_de_las_filas.reset(new (std::nothrow) RespuestasDeLasFilas(p));
  return static_cast<RespuestasDeLasFilas*>(p.respuestas_de_las_filas.get());
}

// The answer of `responder()` to question q before `posicion`, for a question that reads
// characters back from `posicion` no further than the line's first byte and no more than 45
// of them: kept when the bytes before hold all it can read.
template <typename Responder>
uint64_t respuesta_cercana(const PasadaDeLasReglas& p, PreguntaDeFila q, size_t posicion, Responder&& responder) {
  RespuestasDeLasFilas* r = respuestas_de_las_filas(p);
  if (r == nullptr) return static_cast<uint64_t>(responder());
  const BytesAntes& a = r->antes(posicion);
  // 45 characters of a line cut further back are 45 bytes only when all are ASCII.
  if (!a.desde_la_linea && !a.ascii) return static_cast<uint64_t>(responder());
  return r->responder(q, posicion, responder);
}

// The same for a question of the phrase walk before `posicion` (motor/reglas/frases/
// ventanas_de_frases.h), which reads its 60 characters and the one before them: kept
// whatever those bytes are.
template <typename Responder>
uint64_t respuesta_de_la_ventana_de_frases(const PasadaDeLasReglas& p, PreguntaDeFila q, size_t posicion,
                                           Responder&& responder) {
  RespuestasDeLasFilas* filas = respuestas_de_las_filas(p);
  RespuestasPorVentana* r = filas == nullptr ? nullptr : filas->de(q);
  if (r == nullptr) return static_cast<uint64_t>(responder());
  return r->responder(p.texto, posicion, 0, false, [&] { return static_cast<uint64_t>(responder()); });
}

// The same for a question about words i - n, ..., i - 1 of the run's word list and the gaps
// between them and word i, that stops at a gap holding a line feed (the words before word i
// on its line, up to n): kept when those words and the gap before them lie inside the bytes
// before, so that the same bytes cut into the same words. A word list cuts its words at
// separator bytes, and every gap holds one.
template <typename Responder>
uint64_t respuesta_de_las_previas(const PasadaDeLasReglas& p, PreguntaDeFila q, size_t i, size_t n,
                                  Responder&& responder) {
  RespuestasDeLasFilas* r = respuestas_de_las_filas(p);
  if (r == nullptr) return static_cast<uint64_t>(responder());
  const size_t posicion = p.palabras[i].inicio;
  const BytesAntes& a = r->antes(posicion);
  if (!a.desde_la_linea && (i <= n || p.palabras[i - n - 1].fin < a.desde)) return static_cast<uint64_t>(responder());
  return r->responder(q, posicion, responder);
}

}  // namespace motor
