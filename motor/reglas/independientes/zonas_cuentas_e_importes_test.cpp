#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "motor/deteccion/orquestador.h"
#include "motor/interfaz/estado_del_motor.h"
#include "motor/interfaz/motor.h"
#include "motor/nucleo/categorias.h"
#include "motor/nucleo/perfil.h"
#include "motor/interfaz/prueba_de_entradas.h"

namespace motor {
namespace {

constexpr uint32_t kTodos = 0x3FF;

// The sample documents of ICAO 9303: a passport, a two-line card, an identity card and a visa.
constexpr const char* kPasaporte1 = "P<UTOERIKSSON<<ANNA<MARIA<<<<<<<<<<<<<<<<<<<";
constexpr const char* kPasaporte2 = "L898902C36UTO7408122F1204159ZE184226B<<<<<10";
constexpr const char* kTarjeta1 = "I<UTOERIKSSON<<ANNA<MARIA<<<<<<<<<<<";
constexpr const char* kTarjeta2 = "D231458907UTO7408122F1204159<<<<<<<6";
constexpr const char* kCarnet1 = "I<UTOD231458907<<<<<<<<<<<<<<<";
constexpr const char* kCarnet2 = "7408122F1204159UTO<<<<<<<<<<<6";
constexpr const char* kCarnet3 = "ERIKSSON<<ANNA<MARIA<<<<<<<<<<";
constexpr const char* kVisado1 = "V<UTOERIKSSON<<ANNA<MARIA<<<<<<<<<<<<<<<<<<<";
constexpr const char* kVisado2 = "L8988901C4XXX4009078F96121096ZE184226B<<<<<<";
constexpr const char* kVisadoCorto1 = "V<UTOERIKSSON<<ANNA<MARIA<<<<<<<<<<<";
constexpr const char* kVisadoCorto2 = "L8988901C4XXX4009078F9612109<<<<<<<<";

// The spans of one category in a run's result, as the texts they cover.
std::vector<std::string> de_la_categoria(const std::string& texto, const ResultadoDeLasReglas& r, uint8_t categoria) {
  std::vector<std::string> v;
  for (const Tramo& t : r.tramos) {
    if (t.categoria != categoria) continue;
    EXPECT_EQ(t.confianza, 2) << texto.substr(t.inicio, t.fin - t.inicio);
    v.push_back(texto.substr(t.inicio, t.fin - t.inicio));
  }
  return v;
}

std::string unidas(const std::vector<std::string>& v) {
  std::ostringstream s;
  for (const std::string& x : v) s << "[" << x << "] ";
  return s.str();
}

class ReconocedoresIndependientes : public ::testing::Test {
 protected:
  std::vector<std::string> hallados(const std::string& texto, uint8_t categoria, bool ocr = false,
                                    uint32_t mascara = kTodos) {
    return de_la_categoria(texto, reconocer_con_todas_las_etapas(texto, mascara, perfil_, false, {}, ocr, apagadas_), categoria);
  }

  // Money amounts stay off until the run is handed a switched-off set without them.
  void encender_importes() { apagadas_ = ConjuntoDeCategorias{}; }

  Perfil perfil_ = perfil_por_defecto();
  ConjuntoDeCategorias apagadas_ = apagadas_de_serie();
};

std::string lineas(std::initializer_list<std::string> l) {
  std::string s;
  for (const std::string& x : l) s += x + "\n";
  return s;
}

// ---- Travel-document zones ----------------------------------------------------------------

TEST_F(ReconocedoresIndependientes, ZonasDeLecturaMecanica) {
  const std::string p1 = kPasaporte1, p2 = kPasaporte2;
  std::string fecha_mala = p2;
  fecha_mala[19] = '3';  // birth-date check digit
  std::string dato_malo = p2;
  dato_malo[43] = '1';   // composite check digit
  const std::string prosa(50, 'x');
  struct Caso {
    std::string texto;
    std::vector<std::string> esperados;
  } casos[] = {
      // Two passport lines in a row: one zone, the line break inside it.
      {"Datos del titular:\n" + p1 + "\n" + p2 + "\nFin", {p1 + "\n" + p2}},
      // A blank line between them: the zone is still found, as one span per line.
      {p1 + "\n\n" + p2, {p1, p2}},
      {p1 + "\n \nPage 2\n" + p2, {p1, p2}},
      // A wrong birth-date digit refuses the pair and both lines alone.
      {p1 + "\n" + fecha_mala, {}},
      // A wrong composite digit leaves the first line alone, which is not a second line.
      {p1 + "\n" + dato_malo, {}},
      // Labels and spaces left by a copy are trimmed off; CRLF breaks are one break.
      {"MRZ: " + p1 + "  \r\n   " + p2 + "\r\n", {p1 + "  \r\n   " + p2}},
      // A line of prose between them ends the search for a partner.
      {p1 + "\n" + prosa + "\n" + p2, {p2}},
      // A second line on its own, all its digits right, still marks itself.
      {"Zone: " + p2, {p2}},
      // A run of zone characters too long for a zone is not one.
      {p1 + "<\n" + p2 + "0", {}},
      // Two-line card, and a visa whose second line skips the personal and composite digits.
      {lineas({kTarjeta1, kTarjeta2}), {std::string(kTarjeta1) + "\n" + kTarjeta2}},
      {lineas({kVisado1, kVisado2}), {std::string(kVisado1) + "\n" + kVisado2}},
      // A short visa's second line has no composite digit; any other document needs one.
      {lineas({kVisadoCorto1, kVisadoCorto2}), {std::string(kVisadoCorto1) + "\n" + kVisadoCorto2}},
      {lineas({kTarjeta1, kVisadoCorto2}), {}},
      // Identity card: three lines together, never one or two of them.
      {lineas({kCarnet1, kCarnet2, kCarnet3}),
       {std::string(kCarnet1) + "\n" + kCarnet2 + "\n" + kCarnet3}},
      {lineas({kCarnet1, "", kCarnet2, kCarnet3}), {kCarnet1, kCarnet2, kCarnet3}},
      {lineas({kCarnet1, kCarnet2}), {}},
      {lineas({kCarnet2}), {}},
      // Two lines of different formats are no zone.
      {lineas({kTarjeta1, kPasaporte2}), {kPasaporte2}},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(hallados(c.texto, categoria::kZlm), c.esperados) << c.texto << "\n-> " << unidas(hallados(c.texto, categoria::kZlm));
}

TEST_F(ReconocedoresIndependientes, ZonaDeTresLineasConNumeroLargo) {
  // A number of more than nine characters: "<" where its check digit would stand, the rest
  // and the real check digit in the optional field; only the composite digit covers it.
  const std::string a = "I<UTOD23145890<AB125<<<<<<<<<<";
  EXPECT_EQ(hallados(lineas({a, kCarnet2, kCarnet3}), categoria::kZlm),
            std::vector<std::string>{a + "\n" + kCarnet2 + "\n" + kCarnet3});
  // A digit in that place must be the check digit of the nine characters before it.
  // (The composite digit is made right for it, so only the number's own check refuses it.)
  std::string mala = a;
  mala[14] = '3';
  std::string b = kCarnet2;
  b[29] = '7';
  EXPECT_TRUE(hallados(lineas({mala, b, kCarnet3}), categoria::kZlm).empty());
  mala[14] = '<';
  EXPECT_TRUE(hallados(lineas({mala, b, kCarnet3}), categoria::kZlm).empty());  // now the composite fails
  std::string buena = kCarnet1;
  ASSERT_EQ(buena[14], '7');
  EXPECT_EQ(hallados(lineas({buena, kCarnet2, kCarnet3}), categoria::kZlm).size(), 1u);
}

// ---- IBAN ----------------------------------------------------------------------------------

TEST_F(ReconocedoresIndependientes, Iban) {
  const std::string iban = "ES91 2100 0418 4502 0005 1332";
  struct Caso {
    std::string texto;
    bool ocr;
    std::vector<std::string> esperados;
  } casos[] = {
      {"Cuenta: " + iban + ".", false, {iban}},
      {"ES91-2100-0418-4502-0005-1332", false, {"ES91-2100-0418-4502-0005-1332"}},
      {"ES91\u00A02100\u00A00418\u00A04502\u00A00005\u00A01332", false,
       {"ES91\u00A02100\u00A00418\u00A04502\u00A00005\u00A01332"}},
      {"(ES9121000418450200051332)", false, {"ES9121000418450200051332"}},
      {"IBAN " + iban + " \n", false, {iban}},
      {"Konto DE89 3704 0044 0532 0130 00 und GB29 NWBK 6016 1331 9268 19", false,
       {"DE89 3704 0044 0532 0130 00", "GB29 NWBK 6016 1331 9268 19"}},
      // The country code is written in capitals, and the check pair must hold.
      {"es91 2100 0418 4502 0005 1332", false, {}},
      {"ES92 2100 0418 4502 0005 1332", false, {}},
      // Glued to a letter or digit on either side, it is part of something else.
      {"X" + iban, false, {}},
      {"\u00E9" + iban, false, {}},
      {iban + "7", false, {}},
      {iban + "a", false, {}},
      // Two spaces in a row end the number too early.
      {"ES91 2100  0418 4502 0005 1332", false, {}},
      // Text recognition turns gaps into "_" or "."; only a recognised text is read so.
      // (Mixed with spaces, so that no one word holds the whole number.)
      {"ES91_2100_0418 4502_0005_1332", true, {"ES91_2100_0418 4502_0005_1332"}},
      {"ES91.2100.0418 4502.0005.1332", true, {"ES91.2100.0418 4502.0005.1332"}},
      {"ES91_2100_0418 4502_0005_1332", false, {}},
      {"ES91.2100.0418 4502.0005.1332", false, {}},
      // A "_" or "." is still no separator before something that cannot go on the number.
      {"ES91 2100 0418 4502 0005 1332_", true, {"ES91 2100 0418 4502 0005 1332"}},
      // Each of a run of numbers is checked for itself, the same one again or another.
      {iban + ", " + iban + ", ES92 2100 0418 4502 0005 1332, " + iban, false, {iban, iban, iban}},
      {"ES92 2100 0418 4502 0005 1332, " + iban + ", ES92 2100 0418 4502 0005 1332", false, {iban}},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(hallados(c.texto, categoria::kIban, c.ocr), c.esperados)
        << c.texto << "\n-> " << unidas(hallados(c.texto, categoria::kIban, c.ocr));
}

TEST_F(ReconocedoresIndependientes, IbanSinPaquetes) {
  // No pack gates the IBAN: a text of no known language still has it found.
  EXPECT_EQ(hallados("ES91 2100 0418 4502 0005 1332", categoria::kIban, false, 0),
            std::vector<std::string>{"ES91 2100 0418 4502 0005 1332"});
}

// ---- Money amounts -------------------------------------------------------------------------

TEST_F(ReconocedoresIndependientes, ImportesApagadosDeSerie) {
  EXPECT_TRUE(hallados("Total: 1.234,56 \u20AC", categoria::kImporte).empty());
  // A set that names them keeps them off too.
  apagadas_ = ConjuntoDeCategorias{};
  apagadas_.poner(categoria::kImporte);
  EXPECT_TRUE(hallados("Total: 1.234,56 \u20AC", categoria::kImporte).empty());
}

TEST_F(ReconocedoresIndependientes, ImportesConMoneda) {
  encender_importes();
  struct Caso {
    std::string texto;
    std::vector<std::string> esperados;
  } casos[] = {
      {"Total: \u20AC 1.234,56.", {"\u20AC 1.234,56"}},
      {"Total: 1.234,56 \u20AC", {"1.234,56 \u20AC"}},
      {"Precio 1 234,56 EUR neto", {"1 234,56 EUR"}},
      {"Preis 1'234.50 CHF", {"1'234.50 CHF"}},
      {"Coût 12,50 Fr.", {"12,50 Fr."}},
      {"It cost US$ 20 in all", {"US$ 20"}},
      {"It cost US$20, R$5 and \u00A3300", {"US$20", "R$5", "\u00A3300"}},
      {"1.234.567,89 \u20AC", {"1.234.567,89 \u20AC"}},
      {"1\u00A0234\u00A0567 EUR", {"1\u00A0234\u00A0567 EUR"}},
      {"5\u202F000\u202F\u20AC", {"5\u202F000\u202F\u20AC"}},
      {"99USD", {"99USD"}},
      {"\u20B9 5,000 and 300 \u00A5", {"\u20B9 5,000", "300 \u00A5"}},
      // A magnitude word may stand between the number and the currency after it.
      {"Umsatz 2,5 Mio. EUR", {"2,5 Mio. EUR"}},
      {"una deuda de 3 millones USD", {"3 millones USD"}},
      {"\u20AC 2 Mrd. im Jahr", {"\u20AC 2 Mrd."}},
      // A trailing footnote star is fine, one inside the token is not.
      {"12 \u20AC*", {"12 \u20AC"}},
      {"12 \u20AC*5", {}},
      // Amounts glued in one token each answer for what stands around them in it.
      {"12\u20AC*12\u20AC", {"12\u20AC"}},
      {"#1\u20AC x 2\u20AC", {"2\u20AC"}},
      // Three decimals, a date-like number, too many digits, a number running on.
      {"1.234,567 \u20AC", {}},
      {"1.234,567.89 \u20AC", {}},
      {"12/05 \u20AC", {}},
      {"1234567890123 EUR", {}},
      {"123456789012 EUR", {"123456789012 EUR"}},
      // Without a currency a number is no amount.
      {"Pedido 1.234,56 recibido", {}},
      // A code that runs on into a word is no code; a two-space gap is no gap.
      {"12 EURO", {}},
      {"12  EUR", {}},
      // Signs of a formula, a tag or a percentage in the token refuse it.
      {"#12 \u20AC", {}},
      {"=12 \u20AC", {}},
      {"12 \u20AC%", {}},
      {"\u20AC 12&x", {}},
      // A control character near it marks mangled text; a tab does not.
      {"ab\x01 12 \u20AC", {}},
      {"ab\t12 \u20AC", {"12 \u20AC"}},
      // A number glued to a letter or sign before it is part of something else.
      {"A12 EUR", {}},
      {"-12 EUR", {}},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(hallados(c.texto, categoria::kImporte), c.esperados) << c.texto << "\n-> " << unidas(hallados(c.texto, categoria::kImporte));
}

// ---- Through the entry point ---------------------------------------------------------------

// The "output" value of an answer, as written (escaped).
std::string salida_de(uint8_t* bloque) {
  const std::string json = prueba::tomar(bloque).value_or("");
  const size_t p = json.find("\"output\":\"");
  if (p == std::string::npos || !json.ends_with("\"}")) return "<none>";
  return json.substr(p + 10, json.size() - 2 - (p + 10));
}

TEST(ReconocedoresIndependientesDeExtremoAExtremo, LaCuentaYLaZonaSeTapan) {
  prueba::en_un_hilo_nuevo([] {
    const std::string cuenta = "Transferir a ES91 2100 0418 4502 0005 1332 hoy.";
    EXPECT_EQ(salida_de(motor_tapar(prueba::bytes(cuenta), cuenta.size())), "Transferir a [IBAN_1] hoy.");
    const std::string zona = std::string("Pasaporte\n") + kPasaporte1 + "\n" + kPasaporte2 + "\n";
    EXPECT_EQ(salida_de(motor_tapar(prueba::bytes(zona), zona.size())), "Pasaporte\\n[MRZ_1]\\n");
  });
}

}  // namespace
}  // namespace motor
