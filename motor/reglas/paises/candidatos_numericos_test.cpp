// Number candidates after the word loop: the digit-run scan, the payment-card check, the
// hand-overs to the telephone recogniser and the country checks on the candidates, through
// the rule orchestrator.
#include "motor/reglas/paises/candidatos_numericos.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "motor/nucleo/categorias.h"
#include "motor/reglas/etapas_de_las_reglas.h"
#include "motor/deteccion/orquestador.h"
#include "motor/interfaz/estado_del_motor.h"
#include "motor/nucleo/perfil.h"
#include "motor/reglas/paises/casos_de_las_reglas.h"
#include "motor/reglas/paises/comprobaciones_de_candidatos.h"
#include "motor/reglas/reconocedores/reconocedor_de_telefonos.h"

namespace motor {
namespace {

std::vector<uint8_t> cifras(std::string_view s) {
  std::vector<uint8_t> d;
  for (const char c : s) d.push_back(static_cast<uint8_t>(c - '0'));
  return d;
}

TEST(CandidatosNumericos, RunsSeparatorsAndJoins) {
  {
    const auto c = buscar_candidatos_numericos("Tarjeta 4111 1111 1111 1111.");
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].digitos, cifras("4111111111111111"));
    EXPECT_EQ(c[0].inicio, 8u);
    EXPECT_EQ(c[0].fin, 27u);
  }
  // Nineteen digits in a row are one run, read through to their last digit wherever the
  // text ends; twenty, with separators or without, give nothing at all.
  for (const std::string texto : {"1234567890123456789", "n 1234567890123456789.", "ab 987654321-0123456789 x"}) {
    const auto c = buscar_candidatos_numericos(texto);
    ASSERT_EQ(c.size(), 1u) << texto;
    const size_t inicio = texto.find_first_of("0123456789");
    EXPECT_EQ(c[0].inicio, inicio) << texto;
    EXPECT_EQ(c[0].fin, texto.find_last_of("0123456789") + 1) << texto;
    std::string solas;
    for (const char d : texto)
      if (d >= '0' && d <= '9') solas += d;
    EXPECT_EQ(c[0].digitos, cifras(solas)) << texto;
  }
  EXPECT_TRUE(buscar_candidatos_numericos("12345678901234567890").empty());
  EXPECT_TRUE(buscar_candidatos_numericos("1234 5678 9012 3456 7890").empty());
  // Two spaces end a run; a no-break space and a thin space do not.
  {
    const auto c = buscar_candidatos_numericos("123456  789012");
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0].digitos, cifras("123456"));
    EXPECT_EQ(c[1].digitos, cifras("789012"));
  }
  {
    const auto c = buscar_candidatos_numericos("600\xC2\xA0" "123\xE2\x80\xAF" "456");
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].digitos, cifras("600123456"));
    EXPECT_EQ(c[0].fin, 14u);
  }
  // A run continued on the next line: the joined candidate first, then the run's own.
  {
    const auto c = buscar_candidatos_numericos("4111 1111\n1111 1111");
    ASSERT_EQ(c.size(), 3u);
    EXPECT_FALSE(c[0].unido);
    EXPECT_TRUE(c[1].unido);
    EXPECT_EQ(c[1].digitos, cifras("4111111111111111"));
    EXPECT_EQ(c[1].inicio, 0u);
    EXPECT_EQ(c[1].fin, 19u);
    EXPECT_FALSE(c[2].unido);
  }
  // An empty line between the runs joins nothing; a short run may still join.
  EXPECT_EQ(buscar_candidatos_numericos("4111 1111\n\n1111 1111").size(), 2u);
  {
    const auto c = buscar_candidatos_numericos("ref 123\n456789");
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0].digitos, cifras("123456789"));
    EXPECT_TRUE(c[0].unido);
  }
  // A space after a run and a line break after it join the runs around them, a tab there
  // does not; a printable byte anywhere between them, its second byte too, keeps them apart.
  {
    const struct {
      const char* texto;
      size_t candidatos;
    } casos[] = {
        {"4111 1111 \n1111 1111", 3},
        {"4111 1111\t\n1111 1111", 2},
        {"4111 1111 x\n1111 1111", 2},
        {"4111 1111 \nx 1111 1111", 2},
        {"4111 1111\t\t1111 1111", 2},
    };
    for (const auto& caso : casos) EXPECT_EQ(buscar_candidatos_numericos(caso.texto).size(), caso.candidatos) << caso.texto;
  }
  // A trailing separator is not part of the run.
  {
    const auto c = buscar_candidatos_numericos("123456- x");
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].fin, 6u);
  }
}

// The bytes that stop a run's digits are read at every place of the eight the scan loads at
// once, its last place too, where the byte after them is in the next load.
TEST(CandidatosNumericos, SeparatorsAtEveryPlaceOfTheEightBytes) {
  struct Esperado {
    std::string_view digitos;
    size_t inicio, fin;
  };
  struct Caso {
    std::string_view texto;
    std::vector<Esperado> candidatos;
  };
  const Caso casos[] = {
      {"12345 678", {{"12345678", 0, 9}}},
      {"1234567 8", {{"12345678", 0, 9}}},
      {"1234567-89", {{"123456789", 0, 10}}},
      {"12-345678", {{"12345678", 0, 9}}},
      {"1234567-", {{"1234567", 0, 7}}},
      {"1234567 ", {{"1234567", 0, 7}}},
      {"123456 -7", {{"123456", 0, 6}}},
      {"123456 x 1234567", {{"123456", 0, 6}, {"1234567", 9, 16}}},
      {"1234 5678 9012 3456", {{"1234567890123456", 0, 19}}},
      {"123456\xC2\xA0" "78", {{"12345678", 0, 10}}},
      {"1234567\xC3\xA9 12", {{"1234567", 0, 7}}},
  };
  for (const Caso& caso : casos) {
    const auto c = buscar_candidatos_numericos(caso.texto);
    ASSERT_EQ(c.size(), caso.candidatos.size()) << caso.texto;
    for (size_t k = 0; k < c.size(); ++k) {
      EXPECT_EQ(c[k].digitos, cifras(caso.candidatos[k].digitos)) << caso.texto;
      EXPECT_EQ(c[k].inicio, caso.candidatos[k].inicio) << caso.texto;
      EXPECT_EQ(c[k].fin, caso.candidatos[k].fin) << caso.texto;
    }
  }
}

TEST(CandidatosNumericos, PortugueseText) {
  EXPECT_TRUE(texto_en_portugues("Ligue para o número de telefone indicado, por favor."));
  EXPECT_TRUE(texto_en_portugues("São João e a mãe"));
  EXPECT_TRUE(texto_en_portugues("Na\xCC\x83o sei"));  // "não" with the tilde written apart
  EXPECT_FALSE(texto_en_portugues("NÃO LIGAR"));       // an all-capitals word says nothing
  EXPECT_FALSE(texto_en_portugues("Llame al número de teléfono indicado."));
}

TEST(CandidatosNumericos, PortuguesePostalCodeBeforeOnTheLine) {
  EXPECT_TRUE(buscar_codigo_postal_pt("Rua Augusta 12, 1100-053 Lisboa, tel 213 456 789", 37));
  EXPECT_FALSE(buscar_codigo_postal_pt("1100-053 Lisboa\ntel 213 456 789", 20));
  EXPECT_FALSE(buscar_codigo_postal_pt("ref A1100-053 tel 213 456 789", 18));
}

TEST(EtiquetaAnterior, OneLetterLabels) {
  EXPECT_TRUE(etiqueta_anterior("T 91 123 45 67", 2));
  EXPECT_TRUE(etiqueta_anterior("Ana\nM: 600 123 456", 7));
  EXPECT_TRUE(etiqueta_anterior("Ana | M: 600 123 456", 9));
  EXPECT_FALSE(etiqueta_anterior("Ana | M 600 123 456", 8));  // no colon: only at a line start
  EXPECT_FALSE(etiqueta_anterior("AM: 600 123 456", 4));
  EXPECT_FALSE(etiqueta_anterior("X: 600 123 456", 3));
}

// One hand-over to the telephone recogniser as its watcher saw it, copied while the call lasted.
struct LlamadaAlReconocedorDeTelefonos {
  CandidatoNumerico candidato;
  uint32_t mascara_de_paquetes = 0;
  bool texto_portugues = false;
  bool modo_ocr = false;
};

class NumerosTrasElBucle : public CasosDeLasReglas {
 protected:
  // Every run of the fixture is watched, so `llamadas_` holds the hand-overs since the last clear.
  std::vector<Tramo> correr(std::string_view texto, uint32_t mascara = kTodosLosPaquetes) override {
    return correr(texto, mascara, false);
  }
  std::vector<Tramo> correr(std::string_view texto, uint32_t mascara, bool ocr) {
    return tramos_de_todas_las_etapas(texto, mascara, perfil_, ocr, &observador_);
  }

  std::vector<LlamadaAlReconocedorDeTelefonos> llamadas_;
  const ObservadorDeTelefonos observador_ = [this](const EntregaAlReconocedorDeTelefonos& e) {
    llamadas_.push_back({e.candidato, e.mascara_de_paquetes, e.texto_portugues, e.modo_ocr});
  };

  // Several checks may push the same range, so the strongest counts.
  int confianza(std::string_view texto, std::string_view valor, uint8_t categoria, uint32_t mascara = kTodosLosPaquetes) {
    return mejor_confianza(correr(texto, mascara), texto, valor, categoria);
  }
};

TEST_F(NumerosTrasElBucle, PaymentCards) {
  EXPECT_EQ(confianza("Pago con 4111 1111 1111 1111 ayer", "4111 1111 1111 1111", categoria::kTarjetaBancaria), 2);
  EXPECT_EQ(confianza("Pago con 4111 1111 1111 1112 ayer", "4111 1111 1111 1112", categoria::kTarjetaBancaria), -1);  // Luhn fails
  // Broken over two lines: only with a card phrase.
  EXPECT_EQ(confianza("Pago:\n4111 1111\n1111 1111", "4111 1111\n1111 1111", categoria::kTarjetaBancaria), -1);
  EXPECT_EQ(confianza("Número de tarjeta 4111 1111\n1111 1111", "4111 1111\n1111 1111", categoria::kTarjetaBancaria), 2);
  // Issuer and length: an American Express number alone, a Diners number only after a phrase.
  EXPECT_EQ(confianza("amex 378282246310005", "378282246310005", categoria::kTarjetaBancaria), 2);
  EXPECT_EQ(confianza("ref 30569309025904", "30569309025904", categoria::kTarjetaBancaria), -1);
  EXPECT_EQ(confianza("card number 30569309025904", "30569309025904", categoria::kTarjetaBancaria), 2);
  EXPECT_EQ(confianza("ref 9111111111111111", "9111111111111111", categoria::kTarjetaBancaria), -1);
}

TEST_F(NumerosTrasElBucle, TelephoneHandOvers) {
  // After "+" the candidate goes to the telephone recogniser and to no other check.
  const std::string_view texto = "Llámame al +34 600 123 456 mañana";
  EXPECT_EQ(describir_tramos(texto, correr(texto)), "[+34 600 123 456]c240/1 ");
  ASSERT_EQ(llamadas_.size(), 1u);
  EXPECT_EQ(llamadas_[0].candidato.digitos, cifras("34600123456"));
  EXPECT_EQ(llamadas_[0].candidato.inicio, texto.find("34"));
  EXPECT_FALSE(llamadas_[0].modo_ocr);

  // Dotted numbers: dates are skipped, a French mobile shape goes without a label.
  llamadas_.clear();
  correr("Le 2024.01.05 et le 05.01.2024", 0x080);
  EXPECT_TRUE(llamadas_.empty());
  correr("Code 06.12.34.56.78", 0x080);
  ASSERT_EQ(llamadas_.size(), 1u);
  EXPECT_EQ(llamadas_[0].candidato.digitos, cifras("0612345678"));
  llamadas_.clear();
  correr("Code 06.12.34.56.78", 0x001);  // the shape says French only with the French pack
  EXPECT_TRUE(llamadas_.empty());

  // A German mobile written with a slash, with the German pack.
  correr("Handy 0171/2345678", 0x200);
  ASSERT_EQ(llamadas_.size(), 2u);  // the slashed word, then the run after the slash
  EXPECT_EQ(llamadas_[0].candidato.digitos, cifras("01712345678"));
}

// The label answers of one run are kept by their windows' bytes: rows that repeat a window
// read it back, and a row with another label before the same number gets its own answer,
// whether its window is ASCII or is counted out (an accent, a carriage return).
TEST_F(NumerosTrasElBucle, TelephoneLabelsOfRepeatedRows) {
  const std::string relleno(70, 'x');
  std::string texto;
  for (int vuelta = 0; vuelta < 2; ++vuelta)
    for (const std::string_view fila : {"Tel: 912 345 678", "Caja 912 345 678", "Teléfono: 912 345 678",
                                        "Teléfona 912 345 678", "Tel:\r\n912 345 678", "Telefon 0301 234567",
                                        "Kiste 0301 234567"})
      texto += relleno + " " + std::string(fila) + "\n";
  std::string telefonos;
  for (const Tramo& t : correr(texto, kPaqueteEspanol | kPaqueteAleman))
    if (t.categoria == categoria::kTelefono) telefonos += texto.substr(t.inicio, t.fin - t.inicio) + "|";
  EXPECT_EQ(telefonos, "912 345 678|912 345 678|912 345 678|0301 234567|912 345 678|912 345 678|912 345 678|0301 234567|");
}

TEST_F(NumerosTrasElBucle, OcrLookAlikeRepair) {
  const std::string_view texto = "Tel: 600 123 45O";
  correr(texto, kTodosLosPaquetes, true);
  ASSERT_EQ(llamadas_.size(), 2u);  // the candidate, then its repaired form
  EXPECT_EQ(llamadas_[1].candidato.digitos, cifras("600123450"));
  EXPECT_EQ(llamadas_[1].candidato.fin, texto.size());
  EXPECT_FALSE(llamadas_[1].texto_portugues);
  llamadas_.clear();
  correr(texto, kTodosLosPaquetes, false);
  EXPECT_EQ(llamadas_.size(), 1u);  // no repair without the OCR flag
}

TEST_F(NumerosTrasElBucle, CountryChecks) {
  for (const CasoDeTramo& c : std::initializer_list<CasoDeTramo>{
           // Spain: the social-security number after its phrase; eleven digits by their check alone.
           {"Nº de afiliación 281234567840", "281234567840", categoria::kNss, 2},
           {"Nº de afiliación 0012345678", "0012345678", categoria::kNss, -1},  // province 00
           {"Nº de afiliación 2812345678", "2812345678", categoria::kNss, 2},
           {"valor 28123456742", "28123456742", categoria::kIdentificador, 2},
           {"valor 00123456742", "00123456742", categoria::kIdentificador, -1},
           {"valor 58123456742", "58123456742", categoria::kIdentificador, -1},
           // Portugal: the tax reference with a wrong check is taken at 1; the identity card only when valid.
           {"Contribuinte n.º 123456780", "123456780", categoria::kPtRefFiscal, 1, 0x40},
           {"Contribuinte n.º 123456789", "123456789", categoria::kPtRefFiscal, 2, 0x40},
           {"Bilhete de identidade 123456780", "123456780", categoria::kPtBi, -1, 0x40},
           // The social-security number only when its check digit fits.
           {"NISS: 11234567892", "11234567892", categoria::kPtNiss, 2, 0x40},
           {"NISS: 11234567893", "11234567893", categoria::kPtNiss, -1, 0x40},
           {"NISS: 99999999999", "99999999999", categoria::kPtNiss, -1, 0x40},
           // Australia: the business number without context, and not over two lines.
           {"Invoice 51 824 753 556 paid", "51 824 753 556", categoria::kAuAbn, 1, 0x04},
           {"ABN: 51 824 753 556", "51 824 753 556", categoria::kAuAbn, 2, 0x04},
           {"Invoice 51 824\n753 556 paid", "51 824\n753 556", categoria::kAuAbn, -1, 0x04},
           {"TFN 123 456 782", "123 456 782", categoria::kAuTfn, 2, 0x04},
           {"BSB 062-000", "062-000", categoria::kAuBsb, 1, 0x04},
           {"Branch 062-000", "062-000", categoria::kAuBsb, -1, 0x04},
           // Great Britain: a valid health and care number only in its range.
           {"Health and Care Number 320 000 0015", "320 000 0015", categoria::kGbHcNumber, 2, 0x08},
           {"Health and Care Number 401 023 2137", "401 023 2137", categoria::kGbHcNumber, -1, 0x08},
           {"Health and Care Number 401 023 2137", "401 023 2137", categoria::kIdentificador, 2, 0x08},
           {"NHS number 401 023 2137", "401 023 2137", categoria::kGbNhsNumber, 2, 0x08},
           {"NHS number 401 023 2138", "401 023 2138", categoria::kIdentificador, 1, 0x08},
           {"UTR 1234567890", "1234567890", categoria::kGbUtr, 1, 0x08},
           // Germany: the tax identification number after its phrase.
           {"Steuer-ID: 86095742719", "86095742719", categoria::kDeIdFiscal, 2, 0x200},
           {"Steuer-ID: 86095742718", "86095742718", categoria::kDeIdFiscal, 1, 0x200},
           {"Fahrzeug-Identifikationsnummer 86095742719", "86095742719", categoria::kIdentificador, 2, 0x200},
           {"Steuernummer 2893081508152", "2893081508152", categoria::kDeNumeroFiscal, 1, 0x200},
           // Italy: a VAT number after its phrase.
           {"Partita IVA 07643520567", "07643520567", categoria::kItNifIva, 1, 0x100},
           {"Partita IVA 07643520568", "07643520568", categoria::kItNifIva, -1, 0x100},
       })
    EXPECT_EQ(confianza(c.texto, c.valor, c.categoria, c.mascara.value_or(kTodosLosPaquetes)), c.confianza)
        << c.texto << " / " << int{c.categoria};
}

// Candidates of one count and shape in one run take the same phrase tables but where a check
// reads their leading digits: an Irish meter number opens with 10, and another eleven-digit
// number after the same phrase, before it or after it, is no meter number.
TEST_F(NumerosTrasElBucle, LeadingDigitsOfCandidatesAlikeInCountAndShape) {
  struct Caso {
    std::string_view texto, valor;
    int confianza;
  };
  for (const Caso& c : std::initializer_list<Caso>{
           {"MPRN 12345678901\nMPRN 10012345678\n", "10012345678", 2},
           {"MPRN 12345678901\nMPRN 10012345678\n", "12345678901", -1},
           {"MPRN 10012345678\nMPRN 12345678901\n", "10012345678", 2},
           {"MPRN 10012345678\nMPRN 12345678901\n", "12345678901", -1},
       })
    EXPECT_EQ(confianza(c.texto, c.valor, categoria::kIeMprn, kPaqueteIrlandes), c.confianza) << c.texto << c.valor;
}

TEST_F(NumerosTrasElBucle, GermanTaxNumberInATableColumn) {
  const std::string texto = "Name\tSteuer-ID\nAnna\t86095742719\n";
  EXPECT_EQ(confianza(texto, "86095742719", categoria::kDeIdFiscal, 0x200), 2);
  EXPECT_EQ(confianza("Name\tNummer\nAnna\t86095742719\n", "86095742719", categoria::kDeIdFiscal, 0x200), 1);
}

TEST_F(NumerosTrasElBucle, OnlyWithTheirPack) {
  EXPECT_EQ(confianza("Steuer-ID: 86095742719", "86095742719", categoria::kDeIdFiscal, 0x002), -1);
  EXPECT_EQ(confianza("ABN: 51 824 753 556", "51 824 753 556", categoria::kAuAbn, 0x001), -1);
}

}  // namespace
}  // namespace motor
