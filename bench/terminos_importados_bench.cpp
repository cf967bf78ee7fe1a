// The imported-terms search on the mixed text of the country benchmarks: without a list
// (it must cost nothing), and with a client list of 10,000 values, a few of which the text
// holds (people, a company, an address, an e-mail address) and the rest invented names and
// companies that it does not. Alone, and in the whole redaction through `motor_tapar`
// (compare with BM_tapar_con_todos_los_paises at the same size).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "motor/comun/lineas_de_los_paises_de_prueba.h"
#include "motor/comun/respuesta.h"
#include "motor/deteccion/terminos_importados.h"
#include "motor/interfaz/listas_importadas.h"
#include "motor/interfaz/motor.h"
#include "motor/nucleo/categorias.h"
#include "motor/nucleo/claves_del_hilo.h"
#include "motor/nucleo/conversacion.h"
#include "motor/nucleo/perfil.h"

namespace {

constexpr std::string_view kDelTexto[] = {
    "persona\tLópez",          "persona\tDupont",          "persona\tGentile Rossi",
    "persona\tHerr Müller",    "empresa\tConstrucciones Aldama S.L.", "direccion\tSpringfield IL 62704",
    "correo\tana@example.com", "termino\tAmtsgericht München",
};

constexpr std::string_view kSilabas[] = {"ka", "lo", "ri", "mben", "tas", "vel", "dor", "quin", "sa", "bru",
                                         "nov", "te", "zal", "mir", "go", "pha", "lun", "del", "cor", "xi"};

// A made-up word of two or three syllables, from the bits of `n`.
std::string palabra(uint64_t n) {
  std::string p;
  const int silabas = 2 + static_cast<int>(n % 2);
  for (int i = 0; i < silabas; ++i, n /= 20) p += kSilabas[n % 20];
  p[0] = static_cast<char>(p[0] - 'a' + 'A');
  return p;
}

// `cuantos` values in OLT1: the ones the text holds, then people and companies it does not.
std::string lista_de_clientes(size_t cuantos) {
  std::string t = "OLT1\n";
  size_t n = 0;
  for (; n < std::size(kDelTexto) && n < cuantos; ++n) (t += kDelTexto[n]) += '\n';
  for (uint64_t semilla = 0x9e3779b97f4a7c15ULL; n < cuantos; ++n) {
    semilla = semilla * 6364136223846793005ULL + 1442695040888963407ULL;
    const uint64_t x = semilla >> 16;
    if (n % 4 == 0) {
      t += "empresa\t" + palabra(x) + " " + palabra(x >> 20) + " S.L.\n";
    } else {
      t += "persona\t" + palabra(x) + " " + palabra(x >> 20) + "\n";
    }
  }
  return t;
}

std::shared_ptr<const motor::ListaImportada> lista_leida(size_t cuantos) {
  if (cuantos == 0) return nullptr;
  motor::ClaveDeLista clave;
  clave.bytes.fill(0x5A);
  auto leida = motor::leer_lista_de_texto(lista_de_clientes(cuantos), clave);
  return std::make_shared<const motor::ListaImportada>(std::move(std::get<motor::ListaLeida>(leida).lista));
}

// The third argument 1 hands the search a span list to merge into: a person over the whole
// text (every hit falls inside it) and a short date every 40 bytes, so each hit meets a span
// that starts far before it.
std::vector<motor::Tramo> tramos_previos(size_t largo, bool con_tramos) {
  std::vector<motor::Tramo> tramos;
  if (!con_tramos) return tramos;
  tramos.push_back({0, largo, motor::categoria::kPersona, 1, 0});
  for (size_t p = 0; p + 4 <= largo; p += 40) tramos.push_back({p, p + 4, motor::categoria::kFecha, 0, 0});
  return tramos;
}

void BM_buscar_terminos_importados(benchmark::State& estado) {
  const std::string texto = motor::texto_de_los_paises(static_cast<size_t>(estado.range(0)));
  motor::Conversacion c{motor::perfil_por_defecto(),
                        motor::AlmacenDeMarcadores(motor::claves_frescas(motor::kTablasDelAlmacen))};
  c.contexto.listas_importadas = lista_leida(static_cast<size_t>(estado.range(1)));
  const std::vector<motor::Tramo> previos = tramos_previos(texto.size(), estado.range(2) != 0);
  std::vector<motor::Tramo> tramos;
  for (auto _ : estado) {
    tramos = previos;
    benchmark::DoNotOptimize(motor::buscar_terminos_importados(c, texto, tramos));
  }
  estado.counters["tramos"] = static_cast<double>(tramos.size());
  estado.SetBytesProcessed(static_cast<int64_t>(estado.iterations() * texto.size()));
}
BENCHMARK(BM_buscar_terminos_importados)
    ->Args({205823, 0, 0})
    ->Args({51200, 10000, 0})
    ->Args({205823, 10000, 0})
    ->Args({51200, 10000, 1})
    ->Args({205823, 10000, 1})
    ->Unit(benchmark::kMicrosecond);

void BM_tapar_con_lista_importada(benchmark::State& estado) {
  const std::string texto = motor::texto_de_los_paises(static_cast<size_t>(estado.range(0)));
  const std::string lista = lista_de_clientes(static_cast<size_t>(estado.range(1)));
  uint8_t* r = motor_cargar_listas_importadas(reinterpret_cast<const uint8_t*>(lista.data()), lista.size());
  if (r != nullptr) motor_liberar(r, static_cast<int64_t>(motor::texto_de_respuesta(r).size()) + 4);
  motor_nueva_conversacion(0);
  for (auto _ : estado) {
    r = motor_tapar(reinterpret_cast<const uint8_t*>(texto.data()), texto.size());
    if (r != nullptr) motor_liberar(r, static_cast<int64_t>(motor::texto_de_respuesta(r).size()) + 4);
  }
  motor_vaciar_listas_importadas();
  estado.SetBytesProcessed(static_cast<int64_t>(estado.iterations() * texto.size()));
}
BENCHMARK(BM_tapar_con_lista_importada)->Args({51200, 10000})->Args({205823, 10000})->Unit(benchmark::kMillisecond);

}  // namespace
