// Phrase windows as the identifier rules ask them, once per candidate of every text: the
// token walk that hits at once, the one that drops fillers and a dictionary word before
// it hits, the one that finds nothing after trying every drop, the walk over a window
// with '#' signs, and the 48-character search of one table. Both must stay free of
// allocation; a candidate costs a few of them. The walks "de primeras" go round many
// places of a long text, so that the branches and the cache see windows as a real text
// brings them rather than one window over and over.

#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>
#include <string_view>

#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/reglas/frases/ventanas_de_frases.h"

namespace motor {
namespace {

const CatalogoDeReglas& catalogo() {
  static const auto c = nuevo_catalogo_de_reglas();
  return *c;
}

void recorrer(benchmark::State& estado, std::string_view texto) {
  const TablaDeFrases* tablas[] = {&catalogo().frases_de_cif, &catalogo().frases_de_documento, &catalogo().frases_de_telefono};
  size_t halladas = 0;
  for (auto _ : estado) {
    benchmark::DoNotOptimize(texto.data());
    std::optional<size_t> primera;
    recorrer_frases_del_texto(texto, texto.size(), tablas, primera, recordar_primera_tabla);
    halladas += primera.has_value();
  }
  benchmark::DoNotOptimize(halladas);
  estado.SetItemsProcessed(estado.iterations());
}

void BM_VentanaAcertada(benchmark::State& estado) { recorrer(estado, "Datos de la sociedad, domicilio social y CIF: "); }
void BM_VentanaConRellenos(benchmark::State& estado) { recorrer(estado, "Datos de la sociedad y el CIF de la empresa es el "); }
void BM_VentanaSinFrase(benchmark::State& estado) { recorrer(estado, "el contrato de arrendamiento firmado el pasado mes de "); }
void BM_VentanaConAlmohadillas(benchmark::State& estado) { recorrer(estado, "Pedido #12, factura #34, referencia del cliente # "); }
void BM_VentanaConAcentos(benchmark::State& estado) { recorrer(estado, "Número de teléfono móvil del titular: "); }
BENCHMARK(BM_VentanaAcertada);
BENCHMARK(BM_VentanaConAcentos);
BENCHMARK(BM_VentanaConRellenos);
BENCHMARK(BM_VentanaSinFrase);
BENCHMARK(BM_VentanaConAlmohadillas);

// A long text of one line repeated, and the offsets right after its label.
void recorrer_de_primeras(benchmark::State& estado, std::string_view rotulo) {
  const TablaDeFrases* tablas[] = {&catalogo().frases_de_cif, &catalogo().frases_de_documento, &catalogo().frases_de_telefono};
  std::string texto;
  std::vector<size_t> posiciones;
  for (int k = 0; k < 509; ++k) {
    texto += rotulo;
    posiciones.push_back(texto.size());
    texto += "B12345678\n";
  }
  size_t halladas = 0, i = 0;
  for (auto _ : estado) {
    std::optional<size_t> primera;
    recorrer_frases_del_texto(texto, posiciones[i], tablas, primera, recordar_primera_tabla);
    halladas += primera.has_value();
    if (++i == posiciones.size()) i = 0;
  }
  benchmark::DoNotOptimize(halladas);
  estado.SetItemsProcessed(estado.iterations());
}

void BM_VentanaAcertadaDePrimeras(benchmark::State& estado) {
  recorrer_de_primeras(estado, "Datos de la sociedad, domicilio social y CIF: ");
}
void BM_VentanaSinFraseDePrimeras(benchmark::State& estado) {
  recorrer_de_primeras(estado, "el contrato de arrendamiento firmado el pasado mes de ");
}
BENCHMARK(BM_VentanaAcertadaDePrimeras);
BENCHMARK(BM_VentanaSinFraseDePrimeras);

void BM_FraseDeTablaAntes(benchmark::State& estado) {
  const std::string_view texto = "Datos de la sociedad, domicilio social y CIF de la empresa: ";
  size_t halladas = 0;
  for (auto _ : estado) {
    benchmark::DoNotOptimize(texto.data());
    halladas += frase_de_tabla_antes(texto, texto.size(), catalogo().frases_de_cif);
  }
  benchmark::DoNotOptimize(halladas);
  estado.SetItemsProcessed(estado.iterations());
}
BENCHMARK(BM_FraseDeTablaAntes);

}  // namespace
}  // namespace motor
