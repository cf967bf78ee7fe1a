// The run's memos change how often a question about the text is evaluated, never what the
// run answers: a few hundred texts of every kind the engine meets, each run with the memos
// and without them, must give the very same spans, and the same answers through the entry
// point. The texts are built from a fixed seed, so a difference found is found again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "motor/deteccion/orquestador.h"
#include "motor/interfaz/motor.h"
#include "motor/interfaz/prueba_de_entradas.h"
#include "motor/nucleo/perfil.h"
#include "motor/nucleo/respuestas_de_senales.h"

namespace motor {
namespace {

constexpr uint32_t kTodosLosPaquetes = 0x3FF;

// ---- The texts ------------------------------------------------------------------------

// splitmix64: the same sequence on every platform and library, which the standard
// distributions do not promise.
class Azar {
 public:
  explicit Azar(uint64_t semilla) : estado_(semilla) {}
  size_t hasta(size_t n) { return static_cast<size_t>(siguiente() % n); }
  template <typename T, size_t N>
  const T& uno(const T (&v)[N]) {
    return v[hasta(N)];
  }

 private:
  uint64_t siguiente() {
    uint64_t z = (estado_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  uint64_t estado_;
};

constexpr std::string_view kNombres[] = {
    "Ana García López", "John Smith",   "María João Silva", "Jean Dupont", "Giulia Rossi",
    "Hans Müller",      "Sophie Martin", "Luis Fernández Ruiz", "Mary O'Brien", "Aroha Ngata",
    "Tan Wei Ming",     "Lucía Pérez",   "Pedro Álvarez",   "Klaus Weber", "Chiara Bianchi",
};

// Values as they are written, each with the words around it that its rules look for, valid
// and broken check digits side by side.
constexpr std::string_view kValores[] = {
    "DNI 12345678Z", "DNI 12345678A", "NIE X1234567L", "CIF B12345674", "matrícula 1234 BCD",
    "CUPS ES0021000000000000RC", "Expediente Nº: 12345678", "CURP HEGG560427MVZRRL04", "RUT 76.086.428-5",
    "NIT 800.197.268-4", "CUIT 20-12345678-6", "SSN: 123-45-6789", "SSN 912-34-5678", "EIN 12-3456789",
    "Policy No: AB 12345", "National Insurance number AB123456C", "sort code 12-34-56, account number 87654321",
    "share code W4X 7YZ 2AB", "PPS 1234567T", "ABN 51 824 753 556", "ABN 51 824 753 557", "VIN: 1HGCM82633A004352",
    "CPF 529.982.247-25", "CPF 529.982.247-26", "CPF: ***.123.456-**", "RG 12.345.678-9 SSP", "NIF 123456789",
    "RIB : 30002 00550 0000157841Z 25", "plaque AB-123-CD", "codice fiscale RSSMRA85T10A562S",
    "codice fiscale RSSMRA85T10A562T", "Codice prenotazione K7B2M9 per il volo", "Steuer-ID: 86095742719",
    "Steuer-ID 86095742718", "Gläubiger-ID DE98ZZZ09999999999", "Amtsgericht Berlin HRB 12345",
    "Versichertennummer 48213377", "AHV-Nummer 756.9217.0769.85", "AHV 756.9217.0769.86",
    "IBAN ES91 2100 0418 4502 0005 1332", "IBAN ES91 2100 0418 4502 0005 1333", "IBAN DE89 3704 0044 0532 0130 00",
    "IBAN GB29 NWBK 6016 1331 9268 19", "IBAN FR14 2004 1010 0505 0001 3M02 606", "IBAN ES9121000418450200051332",
    "IBAN IT60 X054 2811 1010 0000 0123 456", "IBAN PT50 0002 0123 1234 5678 9015 4", "IBAN LU28 0019 4006 4475 0000",
    "IBAN CH93 0076 2011 6238 5295 7", "ana@example.com", "j.smith@mail.co.nz", "tel. +34 612 345 678",
    "tel. 612 345 678", "+44 20 7946 0958", "+1 416 555 0199", "+49 30 1234567", "+33 1 23 45 67 89",
    "+39 06 1234 5678", "+351 21 123 4567", "+55 11 91234-5678", "12/03/2021", "3 de mayo de 1985", "March 15, 1990",
    "15.03.1990", "Fecha de nacimiento 31/12/1999", "date of birth 01/02/1980", "1.234,56 €", "EUR 250", "$1,200.00",
    "CHF 99.50", "R$ 1.500,00",
};

// The smaller countries, whose numbers count only when the text points to the country, and
// what points to each: values whose own words already pass, so what decides is the question
// about the whole text, asked again for every one of them.
struct Pais {
  std::initializer_list<std::string_view> valores, senales;
};

const Pais kPaises[] = {
    {{"rego ABC123", "number plate ABC 123", "plate MYCAR", "rego AB-1234", "IRD 49-091-850", "IRD 49-091-851",
      "NHI ZAC5361", "NZBN 9429041234563"},
     {"Auckland", "Wellington", "+64 9 123 4567"}},
    {{"NRIC S1234567D", "NRIC S1234567A", "UEN 197401143C", "UEN 53012345B", "postal code 018956",
      "10 Bayfront Avenue S(018956)"},
     {"Singapore", "+65 6123 4567"}},
    {{"Plaque B123", "Plaque 1234 vue", "RCI 12 S 34567", "(+377) 93 15 26 00", "+377 93 15 26 00"},
     {"Monaco", "Monte-Carlo"}},
    {{"plaque d'immatriculation AB 1234", "plaque d'immatriculation AB1234", "appel au 691 123 456",
      "RCS Luxembourg B123456", "matricule 1983031512395", "TVA LU15027442", "L-1234 Luxembourg"},
     {"Luxembourg", "+352 691 123 456"}},
    {{"Nr. 123456789 erfasst", "Nr. 756123456 erfasst", "FL-0002.123.456-8", "FL-0002.123.456-7",
      "Aeulestrasse 5, 9490 Vaduz"},
     {"Vaduz", "+423 235 12 34"}},
    {{"DNI 12345678-2", "DNI 12345678", "C.M.P. 12345", "RUC 20131312955", "Código: 12345678", "Pedido: 87654321"},
     {"Lima", "Arequipa", "+51 1 234 5678"}},
    {{"C.I. 1234567-2", "CI 12345672 del socio", "CI 1.000.009-2", "RUT 21 123456 001 9", "vehículo SBA 1234",
      "Firmó 1.234.567-2", "Pagó $ 1.234.567-2"},
     {"Montevideo", "+598 2 123 4567"}},
    {{"cédula 8-123-4567", "El valor E-8-12345", "El valor 8PI-12-345", "seguro social 123456789", "placa AB1234",
      "placa 123456 del auto"},
     {"Panamá", "+507 6123-4567"}},
    {{"cédula 1-0234-0567", "El número 1-234-567", "El número 3-101-123456", "sociedad 3-102-123456",
      "placa C 123456 del camión", "placa 123456 del carro", "placa número BCD123 del carro", "El número 112345678901",
      "Apartado 10101"},
     {"San José", "Heredia", "Costa Rica +506 2222-3333"}},
    {{"Rijksregisternummer 85.07.31-003.28", "numéro 85073100328", "0403.170.701", "0403.170.702", "plaque 1-ABC-234",
      "GSM 0475 12 34 56", "0475 12 34 56", "Rue de la Loi 16, 1000 Bruxelles", "carte d'identité 591-7003456-61"},
     {"Bruxelles", "Antwerpen", "+32 2 123 45 67"}},
    {{"(01) 234 5678", "01-234-5678", "012345678", "Eircode D02 X285", "A65 F4E2", "sort code 90-00-17"},
     {"Dublin", "Cork", "+353 1 234 5678"}},
    {{"SIN 046 598 728", "SIN 046 598 729", "046 598 728", "812 345 676", "K1A 0B1"}, {"Ontario", "Toronto"}},
    {{"Wien 1237010180", "Wien 0007010180", "Kennzeichen W-ABC 123", "A-1010 Wien", "KG 01234 EZ 567"},
     {"Wien", "Graz", "+43 1 234 5678"}},
};

enum Idioma { kEs, kEn, kPt, kFr, kIt, kDe, kIdiomas };

struct Lengua {
  std::string_view saludo, despedida, factura, concepto, total, lugar, nombre_rotulo, id_rotulo, fecha_rotulo;
  // A sentence around a value, with the person it belongs to: {N} the name, {V} the value.
  std::string_view frases[3];
};

constexpr Lengua kLenguas[kIdiomas] = {
    {"Estimado/a {N}:", "Atentamente,", "FACTURA Nº", "Concepto", "Total", "desde", "Nombre:", "Documento:", "Fecha:",
     {"Le escribo por el asunto de {N}, con {V}.", "Adjunto los datos de {N}: {V}.", "{N} nos envió {V} ayer."}},
    {"Dear {N},", "Kind regards,", "INVOICE No.", "Item", "Total", "from", "Name:", "ID:", "Date:",
     {"Please find {V} attached for {N}.", "{N} confirmed {V} this morning.", "Regarding {N}, the record shows {V}."}},
    {"Prezado(a) {N},", "Atenciosamente,", "FATURA Nº", "Descrição", "Total", "em", "Nome:", "Documento:", "Data:",
     {"Segue {V} de {N}.", "O cliente {N} informou {V}.", "Conforme combinado com {N}, {V}."}},
    {"Cher/Chère {N},", "Cordialement,", "FACTURE N°", "Libellé", "Total", "à", "Nom :", "Pièce :", "Date :",
     {"Veuillez trouver {V} pour {N}.", "{N} nous a transmis {V} hier.", "Concernant {N} : {V}."}},
    {"Gentile {N},", "Cordiali saluti,", "FATTURA N.", "Descrizione", "Totale", "a", "Nome:", "Documento:", "Data:",
     {"In allegato {V} di {N}.", "{N} ci ha comunicato {V}.", "Per conto di {N}: {V}."}},
    {"Sehr geehrte(r) {N},", "Mit freundlichen Grüßen", "RECHNUNG Nr.", "Position", "Summe", "in", "Name:",
     "Ausweis:", "Datum:",
     {"Anbei {V} für {N}.", "{N} hat uns {V} mitgeteilt.", "Betreff {N}: {V}."}},
};

// The texts joined in order. The elements of a braced list are evaluated in order, which
// the operands of a chain of + are not: the generator's draws keep their order.
std::string unir(std::initializer_list<std::string_view> textos) {
  std::string s;
  for (const std::string_view t : textos) s += t;
  return s;
}

std::string reemplazar(std::string_view plantilla, std::string_view nombre, std::string_view valor) {
  std::string s;
  for (size_t i = 0; i < plantilla.size(); ++i) {
    if (plantilla.substr(i, 3) == "{N}") {
      s += nombre;
      i += 2;
    } else if (plantilla.substr(i, 3) == "{V}") {
      s += valor;
      i += 2;
    } else {
      s += plantilla[i];
    }
  }
  return s;
}

// The value of line `k`: two to four of them from the country the text is about, the
// others from anywhere.
std::string_view un_valor(Azar& azar, const Pais& pais, size_t k) {
  if (k < 2 || azar.hasta(2) == 0) return *(pais.valores.begin() + azar.hasta(pais.valores.size()));
  return azar.uno(kValores);
}

// One text of kind `clase` (letter, invoice, chat, form) in language `l` about one of the
// smaller countries: three to six values, and mostly a place or prefix of that country (now
// and then of another one), set before, among or after them.
std::string un_texto(Azar& azar, size_t l, size_t clase) {
  const Lengua& len = kLenguas[l];
  const Pais& pais = azar.uno(kPaises);
  const std::string_view quien = azar.uno(kNombres);
  std::vector<std::string> lineas;
  const size_t valores = 3 + azar.hasta(4);
  for (size_t k = 0; k < valores; ++k) {
    const std::string_view nombre = azar.hasta(3) == 0 ? quien : azar.uno(kNombres);
    const std::string_view valor = un_valor(azar, pais, k);
    switch (clase) {
      case 0:  // letter
        lineas.push_back(reemplazar(len.frases[azar.hasta(3)], nombre, valor));
        break;
      case 1:  // invoice
        lineas.push_back(unir({len.concepto, " ", std::to_string(k + 1), ": ", valor}));
        break;
      case 2:  // chat
        lineas.push_back(unir({"[", std::to_string(9 + k), ":", std::to_string(10 + 7 * k), "] ", nombre, ": ", valor}));
        break;
      default:  // form
        lineas.push_back(unir({k % 2 == 0 ? len.nombre_rotulo : len.id_rotulo, " ", k % 2 == 0 ? nombre : valor}));
        break;
    }
  }
  const size_t suerte = azar.hasta(8);
  if (suerte != 0) {
    const Pais& de_la_senal = suerte == 1 ? azar.uno(kPaises) : pais;
    const std::string_view lugar = *(de_la_senal.senales.begin() + azar.hasta(de_la_senal.senales.size()));
    const std::string senal = unir({len.lugar, " ", lugar});
    const size_t donde = azar.hasta(lineas.size() + 1);
    if (donde < lineas.size() && azar.hasta(2) == 0)
      lineas[donde] += unir({" ", senal});
    else
      lineas.insert(lineas.begin() + static_cast<std::ptrdiff_t>(donde), unir({senal, "."}));
  }
  std::string texto;
  switch (clase) {
    case 0:
      texto = unir({reemplazar(len.saludo, quien, ""), "\n\n"});
      break;
    case 1:
      texto = unir({len.factura, " ", std::to_string(1000 + azar.hasta(9000)), "\n", len.fecha_rotulo, " 0",
                    std::to_string(1 + azar.hasta(9)), "/0", std::to_string(1 + azar.hasta(9)), "/2024\n"});
      break;
    default:
      break;
  }
  const std::string_view separador = clase == 0 ? " " : "\n";
  for (size_t k = 0; k < lineas.size(); ++k) texto += unir({k == 0 ? "" : separador, lineas[k]});
  if (clase == 0) texto += unir({"\n\n", len.despedida, "\n", quien});
  if (clase == 1) texto += unir({"\n", len.total, " ", std::to_string(10 + azar.hasta(990)), ",00 EUR"});
  return texto;
}

std::vector<std::string> textos_variados() {
  Azar azar(20240315);
  std::vector<std::string> textos;
  for (size_t vuelta = 0; vuelta < 25; ++vuelta)
    for (size_t l = 0; l < kIdiomas; ++l)
      for (size_t clase = 0; clase < 4; ++clase) textos.push_back(un_texto(azar, l, clase));
  return textos;
}

// ---- The runs -------------------------------------------------------------------------

// The evaluations of the runs since the last reset, nested runs included, so the test can
// see that the runs without the memo evaluated more rather than the same.
thread_local uint64_t g_evaluaciones = 0;

void sin_memorias(PasadaDeLasReglas& p) { p.senales.recordar = false; }
void con_respuestas_de_otro_texto(PasadaDeLasReglas& p) { p.senales.huecos.fill(RespuestaDeSenal::kSi); }
void contar_evaluaciones(PasadaDeLasReglas& p) { g_evaluaciones += p.senales.evaluaciones; }

enum class Memoria {
  kEncendida,
  kApagada,
  // On, but every slot already holding yes, as a memo that outlived the text of a run
  // pointing to every country would leave it: what the comparison must be able to tell.
  kRancia,
};

// The built-in tables with the memo as asked, and a last closing step that counts the
// questions each run evaluated. The memo is set in a first stage, so every run walking these
// tables (the nested ones too) has it before any recogniser asks.
struct Tablas {
  std::vector<EtapaDeLasReglas> etapas;
  std::vector<EtapaPorPalabra> por_palabra;
  std::vector<EtapaDeLasReglas> cierre;

  explicit Tablas(Memoria memoria) {
    const TablasDeEtapas t = tablas_de_etapas();
    etapas.assign(t.etapas.begin(), t.etapas.end());
    por_palabra.assign(t.por_palabra.begin(), t.por_palabra.end());
    cierre.assign(t.cierre.begin(), t.cierre.end());
    if (memoria == Memoria::kApagada) etapas.insert(etapas.begin(), {"memos off", 0, nullptr, sin_memorias});
    if (memoria == Memoria::kRancia)
      etapas.insert(etapas.begin(), {"answers of another text", 0, nullptr, con_respuestas_de_otro_texto});
    cierre.push_back({"count the evaluations", 0, nullptr, contar_evaluaciones});
  }
  TablasDeEtapas vista() const { return {etapas, por_palabra, cierre}; }
};

using Fila = std::tuple<uint64_t, uint64_t, int, int, int>;

std::vector<Fila> filas(const std::vector<Tramo>& ts) {
  std::vector<Fila> v;
  for (const Tramo& t : ts) v.emplace_back(t.inicio, t.fin, t.categoria, t.confianza, t.marca);
  return v;
}

std::vector<std::pair<uint64_t, uint64_t>> filas(const std::vector<RangoDeBytes>& rs) {
  std::vector<std::pair<uint64_t, uint64_t>> v;
  for (const RangoDeBytes& r : rs) v.emplace_back(r.inicio, r.fin);
  return v;
}

std::string describir(std::string_view texto, const std::vector<Tramo>& ts) {
  std::ostringstream s;
  for (const Tramo& t : ts)
    s << "[" << texto.substr(t.inicio, t.fin - t.inicio) << "]@" << t.inicio << "-" << t.fin << " c"
      << int{t.categoria} << "/" << int{t.confianza} << "/" << int{t.marca} << "\n";
  return s.str();
}

TEST(MemoriasDiferenciales, LasMemoriasNoCambianNingunTramo) {
  const std::vector<std::string> textos = textos_variados();
  ASSERT_EQ(textos.size(), 600u);
  const Perfil perfil = perfil_por_defecto();
  const Tablas con(Memoria::kEncendida), sin(Memoria::kApagada), rancia(Memoria::kRancia);
  const auto correr = [&](const std::string& texto, const Tablas& tablas) {
    g_evaluaciones = 0;
    return reconocer_con_etapas(texto, kTodosLosPaquetes, perfil, false, {}, false, tablas.vista());
  };

  size_t tramos = 0, con_preguntas_repetidas = 0, cambiados_por_la_rancia = 0;
  std::vector<bool> categorias_vistas(256, false);
  for (const std::string& texto : textos) {
    const ResultadoDeLasReglas a = correr(texto, con);
    const uint64_t evaluaciones_con = g_evaluaciones;
    const ResultadoDeLasReglas b = correr(texto, sin);
    con_preguntas_repetidas += g_evaluaciones > evaluaciones_con;

    EXPECT_EQ(filas(a.tramos), filas(b.tramos))
        << texto << "\n-- with the memos:\n" << describir(texto, a.tramos) << "-- without:\n"
        << describir(texto, b.tramos);
    EXPECT_EQ(filas(a.entradas_de_nombres), filas(b.entradas_de_nombres)) << texto;
    EXPECT_EQ(filas(a.rangos_de_nombres_revisados), filas(b.rangos_de_nombres_revisados)) << texto;
    tramos += a.tramos.size();
    for (const Tramo& t : a.tramos) categorias_vistas[t.categoria] = true;
    cambiados_por_la_rancia += filas(correr(texto, rancia).tramos) != filas(a.tramos);
  }
  // The texts give the rules work to do; in many of them the run without the memo asked
  // again what the memo kept, and the answers about the text decide spans often enough
  // that a memo kept from another text changes them: else the comparison compared nothing.
  EXPECT_GE(tramos, 3 * textos.size());
  EXPECT_GE(std::count(categorias_vistas.begin(), categorias_vistas.end(), true), 60);
  EXPECT_GE(con_preguntas_repetidas, textos.size() / 3);
  EXPECT_GE(cambiados_por_la_rancia, textos.size() / 5);
}

}  // namespace
}  // namespace motor
