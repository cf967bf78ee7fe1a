// Redaction of texts made of one identifier-like shape repeated to the length of a long
// selection: every word is a candidate for some recogniser, and there is one long line (or
// no line at all), so a rule that looks back to the line's start or reads the whole line per
// candidate shows up at once as time growing faster than the text. Each shape runs at
// 51,200 and 205,823 bytes; the bytes per second should be about the same at both.

#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <string_view>

#include "motor/comun/respuesta.h"
#include "motor/interfaz/motor.h"

namespace {

// A row of a wide pasted table: a cédula, then many cells of names, tab apart, ending its
// line. The rule that finds the people of a cédula's row reads every cell of the row and
// the same cells of the rows around it.
constexpr std::string_view kCedulaDeLaFila = "8-123-456";
constexpr std::string_view kCeldaDeNombre = "\tAna Ruiz";
constexpr size_t kCeldasDeNombres = 40;
constexpr auto kFilaAncha = [] {
  std::array<char, kCedulaDeLaFila.size() + kCeldasDeNombres * kCeldaDeNombre.size() + 1> fila{};
  size_t n = 0;
  for (const char c : kCedulaDeLaFila) fila[n++] = c;
  for (size_t k = 0; k < kCeldasDeNombres; ++k)
    for (const char c : kCeldaDeNombre) fila[n++] = c;
  fila[n] = '\n';
  return fila;
}();

constexpr std::string_view kFormas[] = {
    "A1B2C3D4E5 ",
    "RSSMRA85T10A562S ",
    "123 ",
    "AAA ",
    "12-34-56 ",
    "8-1234-567 ",
    "AB123456C ",
    "X1234567L ",
    "12345678 ",
    "DNI 12345678Z, ",
    "\n",
    "ES91 2100 0418 4502 0005 1332 ",
    "ana.ruiz@example.com ",
    "4111 1111 1111 1111 ",
    "12/03/2025 ",
    "Ana Ruiz ",
    "[PERSON_1] ",
    "a",
    " ",
    "\xC3\xA9",
    "02 123 45 67 ",
    "Ana Ruiz\t8-123-456\tCalle 50\t6123-4567\n",
    std::string_view(kFilaAncha.data(), kFilaAncha.size()),
    "ana@ejemplo com ",
    // Address lines whose every tail could run on into the next address.
    "Springfield, IL 62704, Apt 4, ",
};

std::string repetida(std::string_view forma, size_t bytes) {
  std::string t;
  t.reserve(bytes);
  while (t.size() + forma.size() <= bytes) t += forma;
  t.append(bytes - t.size(), ' ');
  return t;
}

void BM_tapar_forma_adversa(benchmark::State& estado) {
  const std::string_view forma = kFormas[estado.range(0)];
  const std::string texto = repetida(forma, static_cast<size_t>(estado.range(1)));
  constexpr char kHex[] = "0123456789ABCDEF";
  // A long shape is named by its first bytes and its length.
  constexpr size_t kLargoDelNombre = 40;
  std::string nombre;
  for (const char c : forma.substr(0, kLargoDelNombre)) {
    const auto b = static_cast<unsigned char>(c);
    if (c == '\n') {
      nombre += "\\n";
    } else if (c == '\t') {
      nombre += "\\t";
    } else if (b >= 0x80) {
      nombre += "\\x";
      nombre += kHex[b >> 4];
      nombre += kHex[b & 15];
    } else {
      nombre += c;
    }
  }
  if (forma.size() > kLargoDelNombre) nombre += "...(" + std::to_string(forma.size()) + " bytes)";
  estado.SetLabel('"' + nombre + '"');
  for (auto _ : estado) {
    estado.PauseTiming();
    motor_nueva_conversacion(0);
    estado.ResumeTiming();
    uint8_t* r = motor_tapar(reinterpret_cast<const uint8_t*>(texto.data()), texto.size());
    if (r != nullptr) motor_liberar(r, static_cast<int64_t>(motor::texto_de_respuesta(r).size()) + 4);
  }
  estado.SetBytesProcessed(static_cast<int64_t>(estado.iterations() * texto.size()));
}

void por_forma(benchmark::internal::Benchmark* b) {
  for (int64_t i = 0; i < static_cast<int64_t>(std::size(kFormas)); ++i) {
    b->Args({i, 51200});
    b->Args({i, 205823});
  }
}
BENCHMARK(BM_tapar_forma_adversa)->Apply(por_forma)->Unit(benchmark::kMillisecond);

}  // namespace
