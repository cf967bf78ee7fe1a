#include "motor/reglas/frases/ventanas_de_frases.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "motor/comun/parada.h"
#include "motor/comun/utf8.h"
#include "motor/datos/listas_veladas.h"
#include "motor/texto/plegado.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/texto/velo.h"
#include "motor/reglas/idiomas/palabras_del_diccionario.h"

namespace motor {

namespace {

// How many characters each walk reads before the position.
constexpr size_t kCaracteresDeLaVentana = 60;
constexpr size_t kCaracteresAntes = 48;

// A window of 60 characters normalises to at most 60 bytes; each of its last four '#'
// reads as the word "number" between two spaces, seven bytes more each, so 92 bytes hold
// any window. Runs of non-space bytes in 92 bytes are at most 46 tokens.
constexpr size_t kBytesDeLaVentana = 92;
constexpr size_t kFichasDeLaVentana = 47;
constexpr size_t kAlmohadillasLeidas = 4;
constexpr std::string_view kAlmohadillaLeida = " number ";

// The folded byte of each ASCII character: a-z and 0-9 as they are, A-Z lowered, 0 for a
// separator. Most text is ASCII, so most characters never reach the fold table.
constexpr auto kAsciiNormalizado = [] {
  std::array<char, 128> t{};
  for (char c = 'a'; c <= 'z'; ++c) t[static_cast<size_t>(c)] = c;
  for (char c = '0'; c <= '9'; ++c) t[static_cast<size_t>(c)] = c;
  for (char c = 'A'; c <= 'Z'; ++c) t[static_cast<size_t>(c)] = static_cast<char>(c + ('a' - 'A'));
  return t;
}();

// A folded letter or digit gives its byte; anything else is a separator (0).
char byte_normalizado(char32_t c) noexcept {
  if (c < 0x80) return kAsciiNormalizado[c];
  const char32_t p = plegar_caracter(c);
  return (p >= U'a' && p <= U'z') || (p >= U'0' && p <= U'9') ? static_cast<char>(p) : 0;
}

void comprobar_posicion(std::string_view texto, size_t posicion) noexcept {
  if (posicion > texto.size() || !es_frontera_de_caracter(texto, posicion))
    parar_el_motor("phrase window asked at an offset outside the text or inside a character");
}

// The normalised window and its tokens as offsets into it; the views a lookup needs are
// made on demand, so nothing here is cleared per call.
struct VentanaNormalizada {
  char bytes[kBytesDeLaVentana];
  uint8_t inicios[kFichasDeLaVentana];
  uint8_t fines[kFichasDeLaVentana];
  size_t cuantas = 0;

  std::string_view ficha(size_t i) const noexcept { return {bytes + inicios[i], static_cast<size_t>(fines[i] - inicios[i])}; }
  // Views of tokens [desde, desde + n) into `destino`.
  const std::string_view* fichas(size_t desde, size_t n, std::string_view* destino) const noexcept {
    for (size_t k = 0; k < n; ++k) destino[k] = ficha(desde + k);
    return destino;
  }
};

void normalizar_ventana(std::string_view ventana, VentanaNormalizada& v) noexcept {
  // Only the last four '#' become a word: that bounds the buffer, and a run of signs
  // ("###") is one ordinal mark in practice anyway.
  const size_t almohadillas = static_cast<size_t>(std::count(ventana.begin(), ventana.end(), '#'));
  size_t almohadilla = 0;
  size_t n = 0;
  auto poner = [&](char b) {
    if (n < kBytesDeLaVentana) v.bytes[n++] = b;
  };
  for (size_t i = 0; i < ventana.size();) {
    const char32_t c = leer_caracter(ventana, i, &i);
    if (c == U'#') {
      if (almohadillas - almohadilla++ <= kAlmohadillasLeidas)
        for (const char b : kAlmohadillaLeida) poner(b);
      else
        poner(' ');
      continue;
    }
    if (c >= 0x80 && es_marca(c)) continue;
    const char b = byte_normalizado(c);
    poner(b ? b : ' ');
  }
  v.cuantas = 0;
  for (size_t i = 0; i < n;) {
    if (v.bytes[i] == ' ') {
      ++i;
      continue;
    }
    const size_t desde = i;
    while (i < n && v.bytes[i] != ' ') ++i;
    if (v.cuantas < kFichasDeLaVentana) {
      v.inicios[v.cuantas] = static_cast<uint8_t>(desde);
      v.fines[v.cuantas++] = static_cast<uint8_t>(i);
    }
  }
}

bool en_lista(const ListaVelada& lista, std::string_view ficha) noexcept {
  return buscar_en_lista_velada(lista, ficha).has_value();
}

bool empieza_y_acaba_en_letra(std::string_view ficha) noexcept {
  return !ficha.empty() && es_minuscula_ascii(ficha.front()) && es_minuscula_ascii(ficha.back());
}

}  // namespace

// Read byte by byte: the accents are the only characters whose first byte (0xCC, or 0xCD
// before 0xB0) must be told apart.
size_t inicio_de_la_ventana(std::string_view texto, size_t posicion, size_t cuantos, bool sin_retornos) noexcept {
  size_t contados = 0;
  for (size_t i = posicion; i > 0;) {
    const auto b = static_cast<unsigned char>(texto[--i]);
    if ((b & 0xC0) == 0x80) continue;
    bool cuenta;
    if (b < 0x80)
      cuenta = !(sin_retornos && b == '\r');
    else if (b == 0xCC)
      cuenta = false;
    else if (b == 0xCD)
      cuenta = static_cast<unsigned char>(texto[i + 1]) > 0xAF;
    else
      cuenta = true;
    if (cuenta && ++contados == cuantos) return i;
  }
  return 0;
}

void recorrer_frases_del_texto(std::string_view texto, size_t posicion, std::span<const TablaDeFrases* const> tablas,
                               void* contexto, AvisoDeFrase aviso) noexcept {
  comprobar_posicion(texto, posicion);
  const size_t inicio = inicio_de_la_ventana(texto, posicion, kCaracteresDeLaVentana, false);
  VentanaNormalizada v;
  normalizar_ventana(texto.substr(inicio, posicion - inicio), v);

  // A window that starts right after anything but white space may start inside a word:
  // its first token could be the tail of a longer one, so it never takes part in a run.
  size_t inicio_de_la_frase = 0;
  if (inicio > 0 && v.cuantas > 0) {
    size_t antes;
    if (!es_espacio(leer_caracter_anterior(texto, inicio, &antes))) inicio_de_la_frase = 1;
  }
  const size_t u = inicio_de_la_frase;
  size_t s = v.cuantas;
  int rellenos_quitados = 0;
  bool diccionario_quitado = false;
  for (;;) {
    for (size_t p = 1; p <= 3 && p + u <= s; ++p) {
      std::string_view corrida[3];
      v.fichas(s - p, p, corrida);
      for (size_t t = 0; t < tablas.size(); ++t)
        if (buscar_frase_en_tabla(*tablas[t], corrida, p) && aviso(contexto, t)) return;
    }
    if (s <= u) return;

    // Only the last token is ever dropped: a filler of its own, or a tail that is filler
    // after a determiner ("el numero", "the following"), whose head stays for the next look.
    const std::string_view ultima = v.ficha(s - 1);
    const bool hay_previa = s > u + 1;
    if (rellenos_quitados < 2 &&
        (en_lista(datos::rellenos_sueltos, ultima) ||
         (hay_previa && en_lista(datos::colas_de_relleno, ultima) && en_lista(datos::cabezas_de_relleno, v.ficha(s - 2))))) {
      --s;
      ++rellenos_quitados;
      continue;
    }
    if (!diccionario_quitado && ultima.size() <= 31 && empieza_y_acaba_en_letra(ultima)) {
      const size_t m = std::min<size_t>(s - u, 5);
      std::string_view ultimas[5];
      const size_t k = es_palabra_del_diccionario(std::span<const std::string_view>(v.fichas(s - m, m, ultimas), m));
      if (k > 0) {
        s -= k;
        diccionario_quitado = true;
        continue;
      }
    }
    return;
  }
}

bool frase_de_tabla_antes(std::string_view texto, size_t posicion, const TablaDeFrases& tabla) noexcept {
  comprobar_posicion(texto, posicion);
  const size_t inicio = inicio_de_la_ventana(texto, posicion, kCaracteresAntes, true);
  // One byte per counted character, one space after each word byte at most for the
  // uncounted carriage returns, and the two framing spaces: 98 bytes at most.
  char bytes[2 * kCaracteresAntes + 2];
  size_t n = 0;
  bytes[n++] = ' ';
  for (size_t i = inicio; i < posicion;) {
    const char32_t c = leer_caracter(texto, i, &i);
    if (c >= 0x80 && es_marca(c)) continue;
    const char b = byte_normalizado(c);
    if (b)
      bytes[n++] = b;
    else if (bytes[n - 1] != ' ')
      bytes[n++] = ' ';
  }
  if (bytes[n - 1] != ' ') bytes[n++] = ' ';
  return buscar_frases_en_texto(tabla, std::string_view(bytes, n));
}

}  // namespace motor
