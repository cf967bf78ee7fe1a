// The Italian identifiers of the codes-and-references pass through the rule orchestrator's
// Italian pack, the tax-code and Luhn checks, and one tax code through motor_tapar.
#include "motor/nucleo/categorias.h"
#include "motor/reglas/paises/italia.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "motor/interfaz/motor.h"
#include "motor/interfaz/prueba_de_entradas.h"
#include "motor/reglas/paises/casos_de_las_reglas.h"
#include "motor/texto/formas_de_palabras.h"
#include "motor/texto/plegado.h"

namespace motor {
namespace {

using ::testing::EndsWith;

using paises::codice_fiscale_valido;
using paises::luhn_valido;

TEST(ComprobacionesDeItalia, CodiceFiscale) {
  EXPECT_TRUE(codice_fiscale_valido("RSSMRA85T10A562S"));
  EXPECT_TRUE(codice_fiscale_valido("rssmra85t10a562s"));
  EXPECT_TRUE(codice_fiscale_valido("RSSMRA85T1MA562J"));   // a digit place written with its replacement letter
  EXPECT_TRUE(codice_fiscale_valido("RSSMRA85T41A562U"));   // a woman's day
  EXPECT_TRUE(codice_fiscale_valido("RSSMRA85T71A562X"));
  // Every single character changed within its class fails.
  const std::string bueno = "RSSMRA85T10A562S";
  for (size_t k = 0; k < bueno.size(); ++k) {
    std::string otro = bueno;
    const char c = otro[k];
    otro[k] = c >= '0' && c <= '9' ? static_cast<char>('0' + (c - '0' + 1) % 10) : (c == 'T' ? 'S' : static_cast<char>(c == 'Z' ? 'A' : c + 1));
    EXPECT_FALSE(codice_fiscale_valido(otro)) << otro;
  }
  // Shapes that fail although their check letter is the right one for them.
  for (const std::string_view malo : {"RSSMRA8OT10A562B",   // O in a digit place
                                      "RSSMRA85F10A562R",   // F is no month letter
                                      "RSSMRA85T00A562R", "RSSMRA85T32A562Y", "RSSMRA85T40A562V", "RSSMRA85T72A562C",
                                      "RSSMRA85T10A562", "RSSMRA85T10A562SS", "RSSMR485T10A562S"})
    EXPECT_FALSE(codice_fiscale_valido(malo)) << malo;
}

TEST(ComprobacionesDeItalia, Luhn) {
  EXPECT_TRUE(luhn_valido("80380000012345678902"));
  EXPECT_TRUE(luhn_valido("01234567897"));
  EXPECT_FALSE(luhn_valido("01234567898"));
  EXPECT_FALSE(luhn_valido("0123456789a"));
  EXPECT_FALSE(luhn_valido(""));
}

class ItaliaEnElPaquete : public CasosDeLasReglas {};

TEST_F(ItaliaEnElPaquete, CodiceFiscaleTesseraEIva) {
  comprobar({
      {"Codice fiscale: RSSMRA85T10A562S", "RSSMRA85T10A562S", categoria::kItCodigoFiscal, 2},
      {"C.F. rssmra85t10a562s", "rssmra85t10a562s", categoria::kItCodigoFiscal, 2},
      {"Il signor RSSMRA85T10A562S abita qui", "RSSMRA85T10A562S", categoria::kItCodigoFiscal, 1},
      {"Codice fiscale: RSSMRA85T10A562T", "RSSMRA85T10A562T", categoria::kItCodigoFiscal, -1},
      {"Codice fiscale: RSSMRA85T10A563S", "RSSMRA85T10A563S", categoria::kItCodigoFiscal, -1},
      // The health card in one word, in groups or with hyphens.
      {"Tessera sanitaria 80380000012345678902", "80380000012345678902", categoria::kItTarjetaSanitaria, 2},
      {"Numero 80380 00001 23456 78902 valido", "80380 00001 23456 78902", categoria::kItTarjetaSanitaria, 1},
      {"Tessera n. 80380-00001-23456-78902", "80380-00001-23456-78902", categoria::kItTarjetaSanitaria, 2},
      // The first word gives the join its digits past its dots and slashes, however few it holds.
      {"Tessera n. 80380.00001.23456/78902", "80380.00001.23456/78902", categoria::kItTarjetaSanitaria, 2},
      {"Tessera n. 8 0380 00001 23456 78902", "8 0380 00001 23456 78902", categoria::kItTarjetaSanitaria, 2},
      {"Tessera n. 8-0380-00001-23456-78902", "8-0380-00001-23456-78902", categoria::kItTarjetaSanitaria, 2},
      {"Tessera 80 38 00 00 01 23 45 678902", "80 38 00 00 01 23 45 678902", categoria::kItTarjetaSanitaria, -1},
      {"Tessera 803800000123456789017", "803800000123456789017", categoria::kItTarjetaSanitaria, -1},
      {"Tessera 80380000012345678903", "80380000012345678903", categoria::kItTarjetaSanitaria, -1},
      // The VAT number needs its prefix in capitals and a label.
      {"P.IVA IT01234567897", "IT01234567897", categoria::kItNifIva, 1},
      {"Partita IVA: IT01234567897", "IT01234567897", categoria::kItNifIva, 1},
      {"P.IVA it01234567897", "it01234567897", categoria::kItNifIva, -1},
      {"Riferimento IT01234567897", "IT01234567897", categoria::kItNifIva, -1},
      {"P.IVA IT01234567898", "IT01234567898", categoria::kItNifIva, -1},
  });
  // Without the Italian pack nothing of it runs.
  EXPECT_EQ(confianza("Codice fiscale: RSSMRA85T10A562S", "RSSMRA85T10A562S", categoria::kItCodigoFiscal, kTodosLosPaquetes & ~0x100u), -1);
}

TEST_F(ItaliaEnElPaquete, FormeAnnunciateDaUnaFrase) {
  comprobar({
      {"Codice STP1234567890123 rilasciato", "STP1234567890123", categoria::kItStpCode, 1},
      {"Codice ENI 123 456 1234567 rilasciato", "ENI 123 456 1234567", categoria::kItEniCode, 1},
      {"Codice ABC1234567890123 rilasciato", "ABC1234567890123", categoria::kItStpCode, -1},
      {"Codice ABC1234567890123 rilasciato", "ABC1234567890123", categoria::kItEniCode, -1},
      {"Numero ricetta 0801A2345678901", "0801A2345678901", categoria::kItReceta, 1},
      {"Ricetta elettronica 0801A 2345678901", "0801A 2345678901", categoria::kItReceta, 1},
      {"Ordine 0801A2345678901", "0801A2345678901", categoria::kItReceta, -1},
      {"Carta d'identit\xC3\xA0 CA12345AB", "CA12345AB", categoria::kItDni, 1},
      {"Carta d'identit\xC3\xA0 n. CA 12345 AB", "CA 12345 AB", categoria::kItDni, 1},
      {"Modello CA12345AB", "CA12345AB", categoria::kItDni, -1},
      {"Matricola INPS 1234567890", "1234567890", categoria::kItInpsNumber, 1},
      {"Conto corrente postale 12345678 C.C. 12", "12345678 C.C. 12", categoria::kItCuentaPostal, 1},
      {"Conto corrente postale 12345678 CC 123", "12345678", categoria::kItCuentaPostal, 1},
      {"Polizza n. A12345BC67", "A12345BC67", categoria::kItPoliza, 1},
      {"Permesso di soggiorno AB1234567C", "AB1234567C", categoria::kItPermisoResidencia, 1},
      {"Codice utente AB12CD34EF56GH78", "AB12CD34EF56GH78", categoria::kItCodigoCliente, 1},
      {"Codice utente ABCDEFGHIJKLM123", "ABCDEFGHIJKLM123", categoria::kItCodigoCliente, -1},
      // One word may be two things: a tax code on its check letter and, with its label, a user code.
      {"Codice utente RSSMRA85T10A562S", "RSSMRA85T10A562S", categoria::kItCodigoFiscal, 2},
      {"Codice utente RSSMRA85T10A562S", "RSSMRA85T10A562S", categoria::kItCodigoCliente, 1},
  });
}

TEST_F(ItaliaEnElPaquete, NumeriConContestoEImpaginazione) {
  comprobar({
      // Land register: the label word, the first number and the labelled ones after it.
      {"Immobile censito al Foglio 12 Particella 345 Sub. 6 del comune", "Foglio 12 Particella 345 Sub. 6", categoria::kItCatastro, 1},
      {"Immobile al Foglio 12 Particella 345 del comune", "Foglio 12 Particella 345", categoria::kItCatastro, 1},
      {"Foglio 12 Particella 345", "Foglio 12 Particella 345", categoria::kItCatastro, 1},
      {"Foglio 12 13 Particella", "Foglio 12 13", categoria::kItCatastro, -1},
      // A number whose next word is a code starts no reference, and that code is read again
      // as the start of its own turn: a run of numbers after a reference is left alone.
      {"Foglio 7 Particella 12 13 Sub. 4", "Foglio 7 Particella 12", categoria::kItCatastro, 1},
      {"Foglio 7 Particella 12 13 Sub. 4", "13 Sub. 4", categoria::kItCatastro, -1},
      {"e poi Foglio 12 Particella 34 5 6", "Foglio 12 Particella 34", categoria::kItCatastro, 1},
      // A number of the series is up to six digits a group, groups joined by "-" or "/" and a
      // letter at the end, and the next one comes within three words of letters.
      {"Immobile al Foglio 12-3 Particella 34b Sub. 6 del comune", "Foglio 12-3 Particella 34b Sub. 6",
       categoria::kItCatastro, 1},
      {"Immobile al Foglio 12/A Particella 345 del comune", "Foglio 12/A Particella 345", categoria::kItCatastro, -1},
      {"Immobile al Foglio 123456 Particella 345", "Foglio 123456 Particella 345", categoria::kItCatastro, 1},
      {"Immobile al Foglio 1234567 Particella 345", "Foglio 1234567 Particella 345", categoria::kItCatastro, -1},
      {"Immobile al Foglio 12 a b Particella 345", "Foglio 12 a b Particella 345", categoria::kItCatastro, 1},
      {"Immobile al Foglio 12 a b c Particella 345", "Foglio 12 a b c Particella 345", categoria::kItCatastro, -1},
      // The label reaches the first number over a filler, but not over a number right before it.
      {"Immobile al Foglio n. 12 Particella 345", "Foglio n. 12 Particella 345", categoria::kItCatastro, 1},
      {"Immobile al Foglio 2024 12 Particella 345", "Foglio 2024 12 Particella 345", categoria::kItCatastro, -1},
      {"Immobile al Foglio 2024 12 Particella 345", "2024 12 Particella 345", categoria::kItCatastro, -1},
      // A file number carrying a year.
      {"Numero pratica 12320201234567890123", "12320201234567890123", categoria::kItNumExpediente, 1},
      {"Numero pratica 123 2020 1234567890 123", "123 2020 1234567890 123", categoria::kItNumExpediente, 1},
      {"Numero pratica 12319701234567890123", "12319701234567890123", categoria::kItNumExpediente, -1},
      {"Numero pratica 1232 2020 1234567890 12", "1232 2020 1234567890 12", categoria::kItNumExpediente, -1},
      // Court numbers need both labels; dated protocol numbers never count as such.
      {"Tribunale di Milano, R.G. n. 1234/2020", "1234/2020", categoria::kItNumCausa, 1},
      {"Protocollo 20051212345678901", "20051212345678901", categoria::kItNumRegistro, 1},
      {"Protocollo 20051212345678901 - 123456", "20051212345678901 - 123456", categoria::kItNumRegistro, 1},
      {"Protocollo 20051212345678901/123456", "20051212345678901/123456", categoria::kItNumRegistro, 1},
      {"Protocollo 20131212345678901", "20131212345678901", categoria::kItNumRegistro, -1},
      {"R.G. 20051212345678901", "20051212345678901", categoria::kItNumCausa, -1},
      // The driving licence after its label, or under field 5 of the licence.
      {"Patente n. MI1234567X", "MI1234567X", categoria::kItPermisoConducir, 1},
      {"Patente n. U1 23456 AB", "U1 23456 AB", categoria::kItPermisoConducir, 1},
      {"Patente n. U1 23456 78", "U1 23456 78", categoria::kItPermisoConducir, -1},
      {"PATENTE DI GUIDA\n1. ROSSI\n2. MARIO\n5. MI1234567X", "MI1234567X", categoria::kItPermisoConducir, 1},
      {"PATENTE DI GUIDA\n1\n2\n3\n4\n5\n6\n7\n8\n5. MI1234567X", "MI1234567X", categoria::kItPermisoConducir, -1},
      {"PATENTE DI GUIDA\n1\n2\n3\n4\n5\n6\n7\n5. MI1234567X", "MI1234567X", categoria::kItPermisoConducir, 1},
      // Only blanks may stand around the field's "5." on its line.
      {"PATENTE DI GUIDA\n \t5. \tMI1234567X", "MI1234567X", categoria::kItPermisoConducir, 1},
      {"PATENTE DI GUIDA\n15. MI1234567X", "MI1234567X", categoria::kItPermisoConducir, -1},
      {"PATENTE DI GUIDA\n5 . MI1234567X", "MI1234567X", categoria::kItPermisoConducir, -1},
      {"PATENTE DI GUIDA\nx 5. MI1234567X", "MI1234567X", categoria::kItPermisoConducir, -1},
      // A booking code among travel words.
      {"Codice prenotazione K7B2M9 per il volo Roma-Milano", "K7B2M9", categoria::kItLocalizador, 1},
      {"Codice prenotazione K7B2M9 per la cena", "K7B2M9", categoria::kItLocalizador, -1},
      {"Codice prenotazione KAB2M9 per il volo", "KAB2M9", categoria::kItLocalizador, -1},
      {"Codice prenotazione K7B1M9 per il volo", "K7B1M9", categoria::kItLocalizador, -1},
  });
}

TEST_F(ItaliaEnElPaquete, CatastoSecondoLoSpazioDopoIlPrimoNumero) {
  comprobar({
      // Up to six bytes of spaces part the first number from the words after it; a tab, a
      // line break or a seventh space ends the series there, and so does the text's end.
      {"Foglio 12  Particella 345", "Foglio 12  Particella 345", categoria::kItCatastro, 1},
      {"Foglio 12      Particella 345", "Foglio 12      Particella 345", categoria::kItCatastro, 1},
      {"Foglio 12       Particella 345", "Foglio 12       Particella 345", categoria::kItCatastro, -1},
      {"Foglio 12\tParticella 345", "Foglio 12\tParticella 345", categoria::kItCatastro, -1},
      {"Foglio 12\nParticella 345", "Foglio 12\nParticella 345", categoria::kItCatastro, -1},
      {"Foglio 12 \xC2\xA0Particella 345", "Foglio 12 \xC2\xA0Particella 345", categoria::kItCatastro, -1},
      {"Foglio 12", "Foglio 12", categoria::kItCatastro, -1},
      // Only the gap right after the first number is read before the label: a tab further on
      // still ends the series, at its own gap.
      {"Foglio 12 Particella\t345", "Foglio 12 Particella\t345", categoria::kItCatastro, -1},
  });
}

// The gap after the first word, the two words of each text being what stands around it: a
// series' gap is one space, or up to six bytes of " (),-.:;<>" and bytes past ASCII; the
// last word has none.
TEST(ComprobacionesDeItalia, HuecoDeSeriePosible) {
  struct Caso {
    std::string_view texto;
    size_t fin_de_la_primera, inicio_de_la_segunda;
    bool posible;
  };
  const Caso casos[] = {
      {"12 345", 2, 3, true},           {"12\t345", 2, 3, false},       {"12\n345", 2, 3, false},
      {"12 (-: 345", 2, 7, true},       {"12 ;:<> 345", 2, 8, true},     {"12 ;:<>  345", 2, 9, false},
      {"12\xC2\xB7" "345", 2, 4, true}, {"12@345", 2, 3, false},         {"12 x 345", 2, 5, false},
  };
  for (const Caso& caso : casos) {
    const std::vector<TramoDePalabra> palabras = {{0, caso.fin_de_la_primera},
                                                  {caso.inicio_de_la_segunda, caso.texto.size()}};
    EXPECT_EQ(hueco_de_serie_posible(caso.texto, palabras, 0), caso.posible) << caso.texto;
    EXPECT_FALSE(hueco_de_serie_posible(caso.texto, palabras, 1)) << caso.texto;
  }
}

// The words that open with a digit which the shapes hand to the recognisers, under the
// labels of every code: where the shapes turn a word away, the recognisers asked of it
// alone push nothing.
TEST(ComprobacionesDeItalia, CifrasQueLasFormasEntreganALosReconocedores) {
  struct Caso {
    std::string_view texto;
    std::vector<std::string_view> entregadas;
  };
  const Caso casos[] = {
      // The series: its first number and the next code after an abbreviation; not the last
      // word, after which no code stands.
      {"Foglio 12 particella 345 sub. 6", {"12", "345"}},
      // A run of short digit groups opens nothing, the text's end included.
      {"tel. 12 34 56", {}},
      // The court reference of digits and a slash; none of four digits alone.
      {"N. R.G. 12345/2023 del 2024", {"12345/2023"}},
      // Three digits open the file number only before words of 4, 10 and 3 bytes; the
      // last three digits open nothing.
      {"pratica 123 2023 1234567890 123", {"123", "1234567890"}},
      {"pratica 123 2023 1234567890 12", {"1234567890"}},
      // The health card's 8 opens whatever follows, a byte past ASCII does not.
      {"tessera 8 kg 7\xC2\xB0 12\xE2\x82\xAC 9", {"8"}},
      // The lengths of the codes of digits.
      {"x 12345 123456 12345678 1234567890 123456789012345 1234567890123456 "
       "12345678901234567 12345678901234567890 123456789012345678901234 z",
       {"12345", "123456", "12345678", "1234567890", "123456789012345", "1234567890123456", "12345678901234567",
        "12345678901234567890", "123456789012345678901234"}},
      {"", {}},
  };
  const Perfil perfil = perfil_por_defecto();
  for (const Caso& caso : casos) {
    const std::vector<TramoDePalabra> palabras = palabras_del_texto(caso.texto);
    const std::vector<FormaDePalabra> formas = formas_de_las_palabras(caso.texto, palabras);
    std::vector<std::string_view> entregadas;
    for (size_t i = 0; i < palabras.size(); ++i) {
      const std::string_view w = caso.texto.substr(palabras[i].inicio, palabras[i].fin - palabras[i].inicio);
      if (w.empty() || w[0] < '0' || w[0] > '9') continue;
      if (puede_abrir_codigo_con_cifra(formas, i, w[0])) {
        entregadas.push_back(w);
        continue;
      }
      std::vector<Tramo> tramos;
      italianos_de_la_palabra(caso.texto, palabras, i, *perfil.catalogo, tramos);
      EXPECT_TRUE(tramos.empty()) << caso.texto << " / " << w;
    }
    EXPECT_EQ(entregadas, caso.entregadas) << caso.texto;
  }
}

TEST(ItaliaEnLaEntrada, MotorTaparCubreIlCodiceFiscale) {
  prueba::en_un_hilo_nuevo([] {
    const std::string texto = "Gentile cliente, il suo codice fiscale RSSMRA85T10A562S risulta registrato.";
    const std::string json = prueba::tomar(motor_tapar(prueba::bytes(texto), texto.size())).value_or("<null>");
    EXPECT_THAT(json,
                EndsWith(R"(,"output":"Gentile cliente, il suo codice fiscale [IT_TAX_CODE_1] risulta registrato."})"));
  });
}

}  // namespace
}  // namespace motor
