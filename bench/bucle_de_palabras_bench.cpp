// The per-word loop alone (the word list and the loop's stage, every pack on), with its
// filters and with every row asked about every word, over the mixed text of the country
// benchmark and over texts of one word shape repeated: what the shape filters save is the
// ratio of the two, measured in one binary under one load.

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

#include "motor/deteccion/orquestador.h"
#include "motor/nucleo/perfil.h"
#include "motor/reglas/etapas_de_las_reglas.h"

namespace motor {
namespace {

constexpr std::string_view kLineas[] = {
    "Estimada Sra. López: su DNI 12345678Z y el NIE X1234567L constan; Nº de afiliación 281234567840.\n",
    "El vehículo 1234 BCD de Construcciones Aldama S.L. (CIF B12345674) pasó la ITV; cuenta 2100 0418 45 0200051332.\n",
    "Mexico: CURP HEGG560427MVZRRL04, RFC GODE561231GR8, CLABE 002010077777777771; CUIT 20-12345678-6.\n",
    "Chile RUT 76.086.428-5, Perú RUC 20131312955, Colombia NIT 800.197.268-4, cédula 8-123-4567 en Panamá.\n",
    "Please quote your NI number AB123456C and NHS number 401 023 2137; sort code 20-00-00, account 31926819.\n",
    "SSN 123-45-6789, routing number 021000021, Springfield IL 62704; Case 1:23-cv-04567-ABC was filed.\n",
    "Eircode D02 X285, PPS No. 1234567TW; ABN 51 824 753 556 and TFN 123 456 782 in Sydney NSW 2000.\n",
    "Caro cliente, o seu NIF 123456789 e o cartão 4111 1111 1111 1111 ficam registados; CPF 529.982.247-25.\n",
    "Madame Dupont, votre RIB 20041 01005 0500013M026 06 et votre portable 06 12 34 56 78 sont enregistrés.\n",
    "Gentile Rossi, codice fiscale RSSMRA85T10A562S, partita IVA 07643520567, targa AB 123 CD.\n",
    "Sehr geehrter Herr Müller, Ihre Steuer-ID 86095742719 und HRB 12345 beim Amtsgericht München.\n",
    "AHV-Nr. 756.9217.0769.85, PLZ CH-8001 Zürich; UID CHE-116.123.459 MWST; KG 01234 EZ 567.\n",
    "Sin datos personales en esta línea, solo texto corriente para rellenar el mensaje de prueba.\n",
    "No personal data on this line, only plain words that fill the message like a long letter does.\n",
};

// Index 0 is the mixed text; the others repeat one shape on one line.
constexpr std::string_view kFormas[] = {"", "123 ", "AAA ", "12345678 ", "A1B2C3D4E5 ", "Ana Ruiz "};

std::string texto_de(size_t forma, size_t bytes) {
  std::string t;
  for (size_t i = 0;; ++i) {
    const std::string_view l = forma == 0 ? kLineas[i % std::size(kLineas)] : kFormas[forma];
    if (t.size() + l.size() > bytes) break;
    t += l;
  }
  t.append(bytes - t.size(), ' ');
  return t;
}

std::vector<EtapaDeLasReglas> etapas_del_bucle() {
  std::vector<EtapaDeLasReglas> v;
  for (const EtapaDeLasReglas& e : etapas_de_las_reglas())
    if (e.nombre == "word list" || e.nombre == "per-word loop") v.push_back(e);
  return v;
}

void correr(benchmark::State& estado, bool con_filtros) {
  const std::string texto = texto_de(static_cast<size_t>(estado.range(0)), static_cast<size_t>(estado.range(1)));
  const std::vector<EtapaDeLasReglas> etapas = etapas_del_bucle();
  std::vector<EtapaPorPalabra> filas(etapas_por_palabra().begin(), etapas_por_palabra().end());
  if (!con_filtros)
    for (EtapaPorPalabra& e : filas) e.filtro = {};
  const Perfil perfil = perfil_por_defecto();
  for (auto _ : estado) {
    const ResultadoDeLasReglas r = reconocer_con_etapas(texto, 0x3FF, perfil, false, {}, false, {etapas, filas, {}});
    benchmark::DoNotOptimize(r.tramos.data());
  }
  estado.SetBytesProcessed(static_cast<int64_t>(estado.iterations() * texto.size()));
}

void BM_bucle_de_palabras(benchmark::State& estado) { correr(estado, true); }
void BM_bucle_de_palabras_sin_filtros(benchmark::State& estado) { correr(estado, false); }

void por_forma(benchmark::internal::Benchmark* b) {
  for (int64_t i = 0; i < static_cast<int64_t>(std::size(kFormas)); ++i) b->Args({i, 205823});
  b->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_bucle_de_palabras)->Apply(por_forma);
BENCHMARK(BM_bucle_de_palabras_sin_filtros)->Apply(por_forma);

}  // namespace
}  // namespace motor
