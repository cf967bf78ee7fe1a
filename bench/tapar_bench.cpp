// Text redaction through the public entry: motor_tapar on a short message (1 KB), on
// 100 KB against 200 KB (the cost should grow with the text, not faster), and on a
// 205823-byte text, the size of a long pasted document. The text mixes Spanish and
// English lines with names, e-mails, IBANs, telephones and dates, so every recogniser has
// work; the spans variant covers every person and organisation from outside, which makes
// the marker writer and the store do their share today too.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "motor/comun/respuesta.h"
#include "motor/deteccion/escaneo_de_identificadores.h"
#include "motor/texto/tabla_de_terminos.h"
#include "motor/interfaz/motor.h"
#include "motor/nucleo/perfil.h"

namespace {

struct Linea {
  const char* antes;
  const char* nombre;  // person or organisation, covered from outside in the spans run
  const char* cat;
  const char* despues;
};

constexpr Linea kLineas[] = {
    {"Hola, soy ", "Ana Ruiz García", "person", " y os escribo por la reunión del jueves 12 de marzo.\n"},
    {"Mi correo es ana.ruiz@example.com y el IBAN es ES91 2100 0418 4502 0005 1332, dice ", "Luis Gil", "person",
     ".\n"},
    {"Please send the signed contract to ", "Mary O'Neill", "person", " at +44 20 7946 0958 by Friday.\n"},
    {"La factura de ", "Construcciones Aldama S.L.", "org", " vence el 30/04/2025; llamad al 612 345 678.\n"},
    {"Our account at ", "Northwind Traders Ltd", "org", " (sort code 20-00-00) was closed last week.\n"},
    {"Sin datos personales en esta línea, solo texto corriente para rellenar el mensaje.\n", "", "", ""},
};

struct Muestra {
  std::string texto;
  std::string tramos;
};

// Whole lines up to `bytes`, then spaces to the exact size; spans only over whole names.
Muestra muestra(size_t bytes) {
  Muestra m;
  m.tramos.push_back('[');
  for (size_t i = 0;; ++i) {
    const Linea& l = kLineas[i % std::size(kLineas)];
    const size_t largo = std::string_view(l.antes).size() + std::string_view(l.nombre).size() +
                         std::string_view(l.despues).size();
    if (m.texto.size() + largo > bytes) break;
    m.texto += l.antes;
    if (*l.nombre != '\0') {
      if (m.tramos.size() > 1) m.tramos += ',';
      m.tramos += "{\"start\":";
      m.tramos += std::to_string(m.texto.size());
      m.texto += l.nombre;
      m.tramos += ",\"end\":";
      m.tramos += std::to_string(m.texto.size());
      m.tramos += ",\"cat\":\"";
      m.tramos += l.cat;
      m.tramos += "\",\"conf\":\"medium\"}";
    }
    m.texto += l.despues;
  }
  m.texto.append(bytes - m.texto.size(), ' ');
  m.tramos += "]";
  return m;
}

const uint8_t* bytes_de(const std::string& t) { return reinterpret_cast<const uint8_t*>(t.data()); }

void liberar(uint8_t* r) {
  if (r != nullptr) motor_liberar(r, static_cast<int64_t>(motor::texto_de_respuesta(r).size()) + 4);
}

void BM_tapar(benchmark::State& estado) {
  const Muestra m = muestra(static_cast<size_t>(estado.range(0)));
  motor_nueva_conversacion(0);
  for (auto _ : estado) liberar(motor_tapar(bytes_de(m.texto), m.texto.size()));
  estado.SetBytesProcessed(static_cast<int64_t>(estado.iterations() * m.texto.size()));
}
BENCHMARK(BM_tapar)->Arg(1024)->Arg(100 * 1024)->Arg(200 * 1024)->Arg(205823)->Unit(benchmark::kMicrosecond);

void BM_tapar_con_tramos(benchmark::State& estado) {
  const Muestra m = muestra(static_cast<size_t>(estado.range(0)));
  motor_nueva_conversacion(0);
  for (auto _ : estado) {
    liberar(motor_tapar_con_tramos(bytes_de(m.texto), m.texto.size(), bytes_de(m.tramos), m.tramos.size()));
  }
  estado.SetBytesProcessed(static_cast<int64_t>(estado.iterations() * m.texto.size()));
}
BENCHMARK(BM_tapar_con_tramos)->Arg(1024)->Arg(205823)->Unit(benchmark::kMicrosecond);

// The identifier scan's rewriting on texts dense with what it rewrites: title pairs,
// endings after slashes and in brackets, ligatures, and look-alike letters for the OCR
// run. 1 KiB, 16 KiB and 256 KiB: the time per byte should stay the same.
std::string texto_para_reescribir(size_t bytes) {
  constexpr std::string_view kFrase =
      "Estimado/a Sr./Sra. García, los alumnos(as) y Mitarbeiter(innen) de la o\xEF\xAC\x83" "cina "
      "(D./Dª), Prénom(s): Ana; código \xD0\x95" "5\xD0\x9E" "1234 y ratio 3/4 (1).\n";
  std::string t;
  t.reserve(bytes + kFrase.size());
  while (t.size() + kFrase.size() <= bytes) t += kFrase;
  t.append(bytes - t.size(), ' ');
  return t;
}

void BM_escanear_identificadores(benchmark::State& estado) {
  const std::string texto = texto_para_reescribir(static_cast<size_t>(estado.range(0)));
  const motor::Perfil perfil = motor::perfil_por_defecto();
  const bool ocr = estado.range(1) != 0;
  for (auto _ : estado) {
    motor::AciertosDelEscaneo a = motor::escanear_identificadores(perfil, texto, {}, ocr);
    if (ocr) a = motor::buscar_con_letras_parecidas(perfil, texto, {}, std::move(a));
    benchmark::DoNotOptimize(a);
  }
  estado.SetBytesProcessed(static_cast<int64_t>(estado.iterations() * texto.size()));
}
BENCHMARK(BM_escanear_identificadores)
    ->ArgsProduct({{1024, 16 * 1024, 256 * 1024}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

// One vocabulary term met 1k, 10k and 100k times in a text that also gives the rules their
// spans: laying each term over the spans should cost the same however many came before.
void BM_terminos_del_vocabulario(benchmark::State& estado) {
  constexpr std::string_view kFrase = "Firmado con acme corp por Ana Ruiz García el 12/03/2025.\n";
  std::string texto;
  for (int64_t n = 0; n < estado.range(0); ++n) texto += kFrase;
  motor::Perfil perfil = motor::perfil_por_defecto();
  perfil.terminos = std::make_shared<motor::ContextoDeTerminos>(motor::nuevo_contexto_de_terminos({3, 5}));
  motor::preparar_termino(*perfil.terminos, "ACME Corp");
  for (auto _ : estado) {
    motor::AciertosDelEscaneo a = motor::escanear_identificadores(perfil, texto, {}, false);
    benchmark::DoNotOptimize(a);
  }
  estado.SetItemsProcessed(estado.iterations() * estado.range(0));
}
BENCHMARK(BM_terminos_del_vocabulario)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
