// The answers of a walk's phrase questions, kept by the bytes of the window before the word
// they were asked about: a text that repeats its lines or a shape asks about the same bytes
// again and again.
//
// Thread rule: one walk's own object; made for a run, it also writes to that run's memory,
// which is the run's alone.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string_view>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "motor/comun/utf8.h"
#include "motor/nucleo/memoria_de_ventanas.h"
#include "motor/nucleo/pasada_de_las_reglas.h"
#include "motor/reglas/frases/ventanas_de_frases.h"

namespace motor {

// Answers about the text before the words of a walk, kept by the bytes before the word. A
// phrase question reads a window before the word: the 60 characters before it and the
// character before them (the phrase walk, which asks whether the window's first word is
// cut), or the 48 characters before it, carriage returns not counted (the search anywhere
// in them). Its answer depends on the window's bytes alone, so a text that repeats a shape
// asks about the same bytes again and again, and is answered from here. Where the 64 bytes
// before the word are ASCII without carriage returns they hold either window and are taken
// whole; elsewhere the window is counted out. A kept answer notes where its bytes stand in
// the text, which outlives the walk; a few are kept, each in the place its bytes choose. The
// places start few and grow eightfold once windows for a quarter of them were kept, up to
// about one per 64 bytes of the text: most walks keep a few windows, and a text's worth of
// empty places would be written and read back into the cache for nothing.
class RespuestasPorVentana {
 public:
  // Room for up to about one window per 64 bytes of the text (at most 1024), of which the first
  // 128 are made on first use.
  explicit RespuestasPorVentana(std::string_view texto) noexcept {
    while (bits_del_texto_ < kBitsMaximos && (size_t{1} << bits_del_texto_) * kBytesAscii < texto.size())
      ++bits_del_texto_;
    bits_ = bits_del_texto_ < kBitsIniciales ? bits_del_texto_ : kBitsIniciales;
  }
  // The same for the text of a run, whose stages count out the windows before the same
  // words: each window is counted once for all of them, in the run's memory
  // (motor/nucleo/memoria_de_ventanas.h).
  explicit RespuestasPorVentana(const PasadaDeLasReglas& pasada) noexcept : RespuestasPorVentana(pasada.texto) {
    memoria_ = memoria_de_ventanas_de(pasada);
    texto_de_la_memoria_ = pasada.texto;
    if (memoria_ != nullptr) marcas_ = marcas_de_la_pasada(*memoria_, pasada.texto);
  }

  // The answer to question `pregunta` (its number, a few bits) before `posicion`, asked of
  // the 48-character window when `sin_retornos`, else of the 60-character one; from
  // `responder()` when no window of the same bytes was asked the same question.
  template <typename Responder>
  uint64_t responder(std::string_view texto, size_t posicion, uint32_t pregunta, bool sin_retornos,
                     Responder&& responder) noexcept {
    // Every question about one word reads the same 64 bytes before it: they are read once.
    if (posicion != posicion_leida_) {
      posicion_leida_ = posicion;
      mezcla_leida_ = 0;
      ascii_leida_ = ascii_sin_retornos(texto, posicion, mezcla_leida_);
    }
    if (!ascii_leida_) return responder_contado(texto, posicion, pregunta, sin_retornos, responder);
    // Without room the question is asked every time.
    if (ventanas_ == nullptr && !sin_sitio_) {
      ventanas_.reset(new (std::nothrow) Ventana[size_t{1} << bits_]);
      sin_sitio_ = ventanas_ == nullptr;
    }
    if (sin_sitio_) return responder();
    return responder_en_ascii(texto, posicion, pregunta, responder);
  }

  // The same for the 60-character window, kept only where the 64 bytes before `posicion` are
  // ASCII without carriage returns: a question that is cheap beside the counting of a window
  // is asked directly elsewhere.
  template <typename Responder>
  uint64_t responder_si_es_ascii(std::string_view texto, size_t posicion, uint32_t pregunta,
                                 Responder&& responder) noexcept {
    if (posicion != posicion_leida_) {
      posicion_leida_ = posicion;
      mezcla_leida_ = 0;
      ascii_leida_ = ascii_sin_retornos(texto, posicion, mezcla_leida_);
    }
    if (!ascii_leida_) return responder();
    if (ventanas_ == nullptr && !sin_sitio_) {
      ventanas_.reset(new (std::nothrow) Ventana[size_t{1} << bits_]);
      sin_sitio_ = ventanas_ == nullptr;
    }
    if (sin_sitio_) return responder();
    return responder_en_ascii(texto, posicion, pregunta, responder);
  }

 private:
  static constexpr size_t kBytesAscii = 64;
  // A counted window of 60 characters of four bytes and the one before is 244 bytes; one
  // with many accents written apart from their letters, longer than this, is asked directly.
  static constexpr size_t kLargoMaximo = 256;
  static constexpr uint32_t kContada = uint32_t{1} << 31;
  // Set on a question about the 48-character window that is kept by the 60-character one.
  static constexpr uint32_t kEnLaAncha = uint32_t{1} << 30;
  static constexpr uint64_t kMezcla = 0x9E3779B97F4A7C15ULL;
  static constexpr unsigned kBitsMaximos = 10;
  static constexpr unsigned kBitsIniciales = 7;
  static constexpr uint32_t kNinguna = UINT32_MAX;

  // The answer where the 64 bytes before `posicion` are not ASCII without carriage returns:
  // the window is counted out, the dear part beside which the call is cheap, and its answer
  // kept by its bytes and the question. Out of line, so that the callers stay small.
  template <typename Responder>
  [[gnu::noinline]] uint64_t responder_contado(std::string_view texto, size_t posicion, uint32_t pregunta,
                                               bool sin_retornos, Responder&& responder) noexcept {
    // The counted window, marked apart from the whole 64 bytes; 48 and 60 characters are
    // the reach of the file-phrase search and of the phrase walk. Where the 60 characters
    // and the one before them hold no carriage return, the 48 that do not count one are their
    // last ones, so their bytes fix that answer too: the question is kept by the window the
    // phrase walk counts before the same word, and the narrower one is not counted as well.
    size_t largo = 0;
    if (sin_retornos) {
      const size_t ancho = largo_contado(texto, posicion, false);
      if (ancho != 0 && ancho <= kLargoMaximo && sin_retorno_entre(texto, posicion - ancho, posicion)) {
        largo = ancho;
        pregunta |= kEnLaAncha;
      }
    }
    if (largo == 0) largo = largo_contado(texto, posicion, sin_retornos);
    if (largo == 0 || largo > kLargoMaximo) return responder();
    const size_t desde = posicion - largo;
    pregunta |= kContada;
    const uint64_t huella = huella_contada(texto.data() + desde, largo, pregunta);
    // Without room the question is asked every time.
    if (ventanas_ == nullptr && !sin_sitio_) {
      ventanas_.reset(new (std::nothrow) Ventana[size_t{1} << bits_]);
      sin_sitio_ = ventanas_ == nullptr;
    }
    if (sin_sitio_) return responder();
    const size_t sitio = huella >> (64 - bits_);
    for (const size_t k : {sitio, sitio ^ 1}) {
      const Ventana& v = ventanas_[k];
      if (!v.ascii && v.largo == largo && v.pregunta == pregunta &&
          std::memcmp(texto.data() + v.desde, texto.data() + desde, largo) == 0)
        return v.respuesta;
    }
    Ventana& v = dejar_sitio(sitio);
    v.desde = desde;
    v.largo = static_cast<uint32_t>(largo);
    v.ascii = false;
    v.pregunta = pregunta;
    v.otra_pregunta = kNinguna;
    v.respuesta = responder();
    const uint64_t respuesta = v.respuesta;
    if (bits_ < bits_del_texto_ && ++guardadas_ * 4 > (size_t{1} << bits_)) crecer(texto);
    return respuesta;
  }
  // Whether bytes [desde, hasta) of the text hold no carriage return. The stretch last
  // found to hold none is kept, and whether a carriage return ends it: a window inside it is
  // answered at once, one that runs on past it has only the bytes past it searched (at most
  // kBytesSinRetorno of them, or to `hasta`), and one that starts before it only the bytes
  // before it. So the windows of a walk, which mostly move forward, search each byte about
  // once, and no search runs far past its window.
  bool sin_retorno_entre(std::string_view texto, size_t desde, size_t hasta) noexcept {
    const auto buscar = [&](size_t de, size_t a) -> size_t {
      const void* const r = std::memchr(texto.data() + de, '\r', a - de);
      return r == nullptr ? a : static_cast<size_t>(static_cast<const char*>(r) - texto.data());
    };
    if (texto.data() != texto_sin_retorno_ || hasta < sin_retorno_desde_ || desde > sin_retorno_hasta_) {
      texto_sin_retorno_ = texto.data();
      sin_retorno_desde_ = sin_retorno_hasta_ = desde;
      con_retorno_al_final_ = false;
    }
    if (desde < sin_retorno_desde_) {
      if (buscar(desde, sin_retorno_desde_) != sin_retorno_desde_) return false;
      sin_retorno_desde_ = desde;
    }
    if (hasta > sin_retorno_hasta_ && !con_retorno_al_final_) {
      const size_t tope = std::min(texto.size(), std::max(hasta, sin_retorno_hasta_ + kBytesSinRetorno));
      const size_t retorno = buscar(sin_retorno_hasta_, tope);
      con_retorno_al_final_ = retorno < tope;
      sin_retorno_hasta_ = retorno;
    }
    return hasta <= sin_retorno_hasta_;
  }
  static constexpr size_t kBytesSinRetorno = 1024;

  // The bytes of the counted window before `posicion`, as `inicio_de_la_ventana` bounds it:
  // from the run's memory when a stage counted it out there before, else counted and kept
  // there. The memory keeps ten bits for each window, its length plus one (0 when not yet
  // counted), a length past kLargoMaximo as kLargoMaximo + 1: the question is then asked
  // directly all the same.
  // The word of the last position asked is kept here too, as the questions about one word
  // come one after another.
  size_t largo_contado(std::string_view texto, size_t posicion, bool sin_retornos) noexcept {
    const unsigned corrimiento = sin_retornos ? kBitsDelAlcance : 0;
    const bool con_memoria = memoria_ != nullptr && de_la_memoria(texto);
    if (con_memoria && posicion != posicion_contada_) {
      posicion_contada_ = posicion;
      alcances_ = memoria_->leer_alcances(posicion).value_or(0);
    }
    if (con_memoria)
      if (const uint32_t a = (alcances_ >> corrimiento) & kMascaraDelAlcance; a != 0) return a - 1;
    size_t desde = inicio_de_la_ventana(texto, posicion, sin_retornos ? 48 : 60, sin_retornos);
    if (!sin_retornos && desde > 0) leer_caracter_anterior(texto, desde, &desde);
    const size_t largo = posicion - desde;
    if (con_memoria) {
      // About one word in every 64 bytes of a text asks a counted window, where the text is
      // not plain ASCII.
      memoria_->prever_alcances(texto.size() / kBytesAscii);
      alcances_ |= static_cast<uint32_t>(std::min(largo, kLargoMaximo + 1) + 1) << corrimiento;
      memoria_->guardar_alcances(posicion, alcances_);
    }
    return largo;
  }
  static constexpr unsigned kBitsDelAlcance = 10;
  static constexpr uint32_t kMascaraDelAlcance = (uint32_t{1} << kBitsDelAlcance) - 1;
  static_assert(kLargoMaximo + 2 <= kMascaraDelAlcance);

  // A kept window. One of the whole 64 bytes is placed by its bytes alone and keeps the
  // answers to two questions, so the questions about one word find their window once and
  // compare its bytes once; a counted one keeps one answer, placed by its question too.
  // The places go in pairs: two windows (or a window asked more than two questions) that
  // fall in one place are both kept, where one would push the other out again at every
  // repeat of their text. The fields go widest first: 40 bytes rather than 48.
  struct Ventana {
    size_t desde = 0;
    uint64_t respuesta = 0;
    uint64_t otra_respuesta = 0;
    uint32_t largo = 0;  // 0: nothing kept
    uint32_t pregunta = kNinguna;
    uint32_t otra_pregunta = kNinguna;
    bool ascii = false;
  };

  // The place `sitio` emptied for a new window: what it kept goes to the other place of its
  // pair, so that the window asked last is found first and the one before it is still kept.
  Ventana& dejar_sitio(size_t sitio) noexcept {
    Ventana& v = ventanas_[sitio];
    if (v.largo != 0) ventanas_[sitio ^ 1] = v;
    // The places the ASCII path found for its last word may have moved.
    posicion_hallada_ = SIZE_MAX;
    return v;
  }

  // The answer before `posicion` when its 64 bytes are ASCII without carriage returns. The
  // window's own place is looked in here; the other place of its pair, which holds a window
  // only when two fall in one place or one is asked more than two questions, apart.
  template <typename Responder>
  uint64_t responder_en_ascii(std::string_view texto, size_t posicion, uint32_t pregunta,
                              Responder&& responder) noexcept {
    const size_t desde = posicion - kBytesAscii;
    const size_t sitio = (mezcla_leida_ * kMezcla) >> (64 - bits_);
    Ventana& v = ventanas_[sitio];
    // The window found for an earlier question about the same word holds its bytes still:
    // only questions about that word came between, and they keep to the same window.
    bool mismos = posicion == posicion_hallada_ && &v == hallada_;
    if (!mismos)
      mismos = v.ascii && v.largo == kBytesAscii && iguales_64(texto.data() + v.desde, texto.data() + desde);
    hallada_ = mismos ? &v : nullptr;
    posicion_hallada_ = posicion;
    if (mismos) {
      if (v.pregunta == pregunta) return v.respuesta;
      if (v.otra_pregunta == pregunta) return v.otra_respuesta;
      if (v.otra_pregunta == kNinguna) {
        const uint64_t respuesta = responder();
        v.otra_pregunta = pregunta;
        v.otra_respuesta = respuesta;
        return respuesta;
      }
    }
    return responder_en_la_pareja(texto, desde, posicion, sitio, mismos, pregunta, responder);
  }

  // The same when the window's own place does not hold the answer and has no room for it: the
  // other place of the pair is looked in, then the answer kept. A third answer of a window
  // takes the other place, further ones its second answer; a window not kept takes its own
  // place, what was there moving to the other.
  template <typename Responder>
  [[gnu::noinline]] uint64_t responder_en_la_pareja(std::string_view texto, size_t desde, size_t posicion,
                                                    size_t sitio, bool en_el_suyo, uint32_t pregunta,
                                                    Responder&& responder) noexcept {
    Ventana& otra = ventanas_[sitio ^ 1];
    const bool en_la_otra =
        otra.ascii && otra.largo == kBytesAscii && iguales_64(texto.data() + otra.desde, texto.data() + desde);
    if (en_la_otra) {
      if (otra.pregunta == pregunta) return otra.respuesta;
      if (otra.otra_pregunta == pregunta) return otra.otra_respuesta;
    }
    const uint64_t respuesta = responder();
    if (en_la_otra) {
      otra.otra_pregunta = pregunta;
      otra.otra_respuesta = respuesta;
      return respuesta;
    }
    Ventana& v = en_el_suyo ? otra : dejar_sitio(sitio);
    v.desde = desde;
    v.largo = static_cast<uint32_t>(kBytesAscii);
    v.ascii = true;
    v.otra_pregunta = kNinguna;
    v.pregunta = pregunta;
    v.respuesta = respuesta;
    // The window's own place holds it now.
    hallada_ = &ventanas_[sitio];
    posicion_hallada_ = posicion;
    if (bits_ < bits_del_texto_ && ++guardadas_ * 4 > (size_t{1} << bits_)) crecer(texto);
    return respuesta;
  }

  // Eight times the places (or as many as the text takes), each kept window put back in the
  // place its bytes choose now, or in the other of its pair; without room for them the places
  // stay as they are.
  [[gnu::noinline]] void crecer(std::string_view texto) noexcept {
    const unsigned bits = bits_ + 3 < bits_del_texto_ ? bits_ + 3 : bits_del_texto_;
    std::unique_ptr<Ventana[]> nuevas(new (std::nothrow) Ventana[size_t{1} << bits]);
    if (nuevas == nullptr) {
      bits_del_texto_ = bits_;
      return;
    }
    const std::unique_ptr<Ventana[]> viejas = std::move(ventanas_);
    ventanas_ = std::move(nuevas);
    const size_t cuantas = size_t{1} << bits_;
    bits_ = bits;
    guardadas_ = 0;
    for (size_t k = 0; k < cuantas; ++k) {
      const Ventana& v = viejas[k];
      if (v.largo == 0) continue;
      const char* const bytes = texto.data() + v.desde;
      const size_t sitio = v.ascii ? (mezcla_de_64(bytes) * kMezcla) >> (64 - bits_)
                                   : huella_contada(bytes, v.largo, v.pregunta) >> (64 - bits_);
      Ventana* w = &ventanas_[sitio];
      if (w->largo != 0) w = &ventanas_[sitio ^ 1];
      if (w->largo != 0) continue;
      *w = v;
      ++guardadas_;
    }
    hallada_ = nullptr;
    posicion_hallada_ = SIZE_MAX;
  }

  // The mix that places a counted window of `largo` bytes asked question `pregunta`: its
  // length, its first 8 bytes and its last 24, where the windows before neighbouring words
  // differ; the bytes are compared whole where it is read back.
  static uint64_t huella_contada(const char* bytes, size_t largo, uint32_t pregunta) noexcept {
    uint64_t huella = (pregunta ^ largo) * kMezcla;
    if (largo >= 24) {
      const char* const cola = bytes + largo - 24;
      huella = (huella ^ ocho_bytes(bytes)) * kMezcla;
      huella = (huella ^ ocho_bytes(cola)) * kMezcla;
      huella = (huella ^ ocho_bytes(cola + 8)) * kMezcla;
      huella = (huella ^ ocho_bytes(cola + 16)) * kMezcla;
    } else if (largo >= 8) {
      size_t k = 0;
      for (; k + 8 <= largo; k += 8) huella = (huella ^ ocho_bytes(bytes + k)) * kMezcla;
      huella = (huella ^ ocho_bytes(bytes + largo - 8)) * kMezcla;
    } else {
      uint64_t w = 0;
      std::memcpy(&w, bytes, largo);
      huella = (huella ^ w) * kMezcla;
    }
    return huella;
  }

  // The mix of the 64 bytes from `desde`, by their first 8 bytes and their last 24.
  static uint64_t mezcla_de_64(const char* desde) noexcept {
    uint64_t h = (ocho_bytes(desde)) * kMezcla;
    for (size_t j = kBytesAscii - 24; j < kBytesAscii; j += 8) h = (h ^ ocho_bytes(desde + j)) * kMezcla;
    return h;
  }

  static bool iguales_64(const char* a, const char* b) noexcept {
#if defined(__SSE2__)
    __m128i d = _mm_setzero_si128();
    for (size_t j = 0; j < kBytesAscii; j += 16)
      d = _mm_or_si128(d, _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a + j)),
                                        _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + j))));
    return _mm_movemask_epi8(_mm_cmpeq_epi8(d, _mm_setzero_si128())) == 0xFFFF;
#else
    return std::memcmp(a, b, kBytesAscii) == 0;
#endif
  }

  static uint64_t ocho_bytes(const char* p) noexcept {
    uint64_t w;
    std::memcpy(&w, p, 8);
    return w;
  }

  // Whether the 64 bytes before `posicion` are ASCII without carriage returns; their mix
  // goes into `huella`. The bytes that are not plain ASCII are marked once per 64-byte block
  // of the text, and a walk asks about word starts in order: the window's two blocks are
  // nearly always those of the word before, and each byte is tested once rather than once
  // for every window it falls in.
  // Made for a run, the marks of every block are read from the run's memory, where the first
  // stage that asks marks the whole text once for all the stages.
  bool ascii_sin_retornos(std::string_view texto, size_t posicion, uint64_t& huella) noexcept {
    // Marks made for the run's text serve any view that starts where it starts: a window
    // reads only the marks of bytes before its position.
    if (marcas_ == nullptr || texto.data() != texto_de_la_memoria_.data())
      return ascii_sin_retornos_por_bloques(texto, posicion, huella);
    if (posicion < kBytesAscii) return false;
    const size_t desde_la_ventana = posicion - kBytesAscii;
    const size_t bloque = desde_la_ventana / kBytesAscii, corte = desde_la_ventana % kBytesAscii;
    if ((marcas_[bloque] >> corte) != 0) return false;
    if (corte != 0 && (marcas_[bloque + 1] & ((uint64_t{1} << corte) - 1)) != 0) return false;
    huella = mezcla_de_64(texto.data() + desde_la_ventana);
    return true;
  }
  // The same from the store's own marks of the last two blocks asked.
  [[gnu::noinline]] bool ascii_sin_retornos_por_bloques(std::string_view texto, size_t posicion,
                                                        uint64_t& huella) noexcept {
    if (posicion < kBytesAscii) return false;
    const size_t desde_la_ventana = posicion - kBytesAscii;
    const size_t bloque = desde_la_ventana / kBytesAscii, corte = desde_la_ventana % kBytesAscii;
    if ((malos_del_bloque(texto, bloque) >> corte) != 0) return false;
    if (corte != 0 && (malos_del_bloque(texto, bloque + 1) & ((uint64_t{1} << corte) - 1)) != 0) return false;
    huella = mezcla_de_64(texto.data() + desde_la_ventana);
    return true;
  }

  bool de_la_memoria(std::string_view texto) const noexcept {
    return texto.data() == texto_de_la_memoria_.data() && texto.size() == texto_de_la_memoria_.size();
  }

  // The bytes past ASCII and the carriage returns of the 64-byte block `bloque` of the text,
  // bit j for its byte j; the last even and odd blocks asked are kept.
  uint64_t malos_del_bloque(std::string_view texto, size_t bloque) noexcept {
    // A window's two blocks are neighbours: each has its own place by the parity of its number.
    const size_t k = bloque & 1;
    if (bloque == bloques_[k]) return malos_[k];
    bloques_[k] = bloque;
    malos_[k] = marcar_malos(texto, bloque * kBytesAscii);
    return malos_[k];
  }

  // The marks of every block of the run's text, made by the first store of the run. Out of
  // line, so that the stages' own loops stay as they are.
  [[gnu::noinline]] static const uint64_t* marcas_de_la_pasada(MemoriaDeVentanas& memoria, std::string_view texto) noexcept {
    return memoria.marcas_de_bloques((texto.size() + kBytesAscii - 1) / kBytesAscii, [&](uint64_t* m, size_t n) {
      for (size_t b = 0; b < n; ++b) m[b] = marcar_malos(texto, b * kBytesAscii);
    });
  }

  static uint64_t marcar_malos(std::string_view texto, size_t desde) noexcept {
    uint64_t m = 0;
#if defined(__SSE2__)
    if (desde + kBytesAscii <= texto.size()) {
      const __m128i retorno = _mm_set1_epi8('\r');
      for (size_t j = 0; j < kBytesAscii; j += 16) {
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(texto.data() + desde + j));
        const auto bits = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(c, _mm_cmpeq_epi8(c, retorno))));
        m |= static_cast<uint64_t>(bits) << j;
      }
      return m;
    }
#endif
    for (size_t j = 0; j < kBytesAscii && desde + j < texto.size(); ++j) {
      const auto b = static_cast<unsigned char>(texto[desde + j]);
      if (b >= 0x80 || b == '\r') m |= uint64_t{1} << j;
    }
    return m;
  }

  unsigned bits_del_texto_ = 4;  // the most the places grow to
  unsigned bits_ = 4;            // a window's place: the mix's top bits
  // The windows kept since the places last grew, those put back then counted: windows that
  // push one another out count too, or a few that share a pair would miss at every repeat.
  // Not counted once the places are all they grow to.
  size_t guardadas_ = 0;
  // The word whose 64 bytes before were read last: whether they are ASCII without carriage
  // returns, and their mix.
  size_t posicion_leida_ = SIZE_MAX;
  // The two blocks of the text whose marks `malos_del_bloque` keeps, and their marks.
  size_t bloques_[2] = {SIZE_MAX, SIZE_MAX};
  uint64_t malos_[2] = {0, 0};
  bool ascii_leida_ = false;
  uint64_t mezcla_leida_ = 0;
  // The window's own place the last question of the ASCII path found it in, if it did, and
  // for which word.
  const Ventana* hallada_ = nullptr;
  size_t posicion_hallada_ = SIZE_MAX;
  std::unique_ptr<Ventana[]> ventanas_;
  bool sin_sitio_ = false;
  // The run's memory and the text it counts for, with the run's constructor.
  MemoriaDeVentanas* memoria_ = nullptr;
  std::string_view texto_de_la_memoria_;
  // The run's marks of the text's blocks, once asked for.
  const uint64_t* marcas_ = nullptr;
  // The last position whose counted windows were asked, and the memory's word for it.
  size_t posicion_contada_ = SIZE_MAX;
  uint32_t alcances_ = 0;
  // The stretch of the text last found to hold no carriage return, and whether one follows it.
  const char* texto_sin_retorno_ = nullptr;
  size_t sin_retorno_desde_ = 0, sin_retorno_hasta_ = 0;
  bool con_retorno_al_final_ = false;
};

// The answers over `texto`, with the memory of the run `pasada` when there is one: a text
// that is not the run's whole text is counted out by its own answers alone.
inline RespuestasPorVentana respuestas_por_ventana(std::string_view texto, const PasadaDeLasReglas* pasada) noexcept {
  return pasada != nullptr ? RespuestasPorVentana(*pasada) : RespuestasPorVentana(texto);
}

}  // namespace motor
