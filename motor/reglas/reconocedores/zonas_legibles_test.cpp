#include "motor/reglas/reconocedores/zonas_legibles.h"

#include <gtest/gtest.h>

#include <string>

namespace motor {
namespace {

// The specimen documents of ICAO Doc 9303 (Utopia, Anna Maria Eriksson).
const std::string kTd3Linea1 = "P<UTOERIKSSON<<ANNA<MARIA<<<<<<<<<<<<<<<<<<<";
const std::string kTd3Linea2 = "L898902C36UTO7408122F1204159ZE184226B<<<<<10";
const std::string kTd2Linea2 = "D231458907UTO7408122F1204159<<<<<<<6";
const std::string kTd1Linea1 = "I<UTOD231458907<<<<<<<<<<<<<<<";
const std::string kTd1Linea2 = "7408122F1204159UTO<<<<<<<<<<<6";
// A visa of the passport size: the second line's fields end at 27, the rest is optional data.
const std::string kVisaLinea1 = "V<UTOERIKSSON<<ANNA<MARIA<<<<<<<<<<<<<<<<<<<";
const std::string kVisaLinea2 = "L8988901C4XXX4009078F96121096ZE184226B<<<<<<";

TEST(ZonasLegibles, ValoresYDigitoDeControl) {
  EXPECT_EQ(valor_mrz('0'), 0);
  EXPECT_EQ(valor_mrz('9'), 9);
  EXPECT_EQ(valor_mrz('A'), 10);
  EXPECT_EQ(valor_mrz('Z'), 35);
  EXPECT_EQ(valor_mrz('<'), 0);
  EXPECT_FALSE(valor_mrz('a'));
  EXPECT_FALSE(valor_mrz(' '));
  // The worked example of Doc 9303: the document number L898902C3 checks with 6.
  EXPECT_EQ(digito_de_control_mrz("L898902C3"), 6);
  EXPECT_EQ(digito_de_control_mrz("740812"), 2);
  EXPECT_EQ(digito_de_control_mrz("ZE184226B<<<<<"), 1);
  EXPECT_EQ(digito_de_control_mrz(""), 0);
  EXPECT_FALSE(digito_de_control_mrz("L898902c3"));
}

TEST(ZonasLegibles, PasaporteDeMuestra) {
  EXPECT_TRUE(mrz_datos_basicos_validos(kTd3Linea2));
  EXPECT_TRUE(mrz_compuesto_valido(kTd3Linea2));
  // The first line is a name, not a data line.
  EXPECT_FALSE(mrz_datos_basicos_validos(kTd3Linea1));
}

TEST(ZonasLegibles, DocumentoDeDosLineasDe36) {
  EXPECT_TRUE(mrz_datos_basicos_validos(kTd2Linea2));
  EXPECT_TRUE(mrz_compuesto_valido(kTd2Linea2));
  std::string malo = kTd2Linea2;
  malo[35] = '5';
  EXPECT_FALSE(mrz_compuesto_valido(malo));
}

TEST(ZonasLegibles, VisadoSinDigitoCompuesto) {
  EXPECT_EQ(kVisaLinea1[0], 'V');
  EXPECT_TRUE(mrz_datos_basicos_validos(kVisaLinea2));
  // Its last character is a filler, so the composite test (which the zone skips for a visa) fails.
  EXPECT_FALSE(mrz_compuesto_valido(kVisaLinea2));
}

const std::string kJuego = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ<";

// A 7-3-1 digit notices a changed character exactly when the two values differ modulo 10:
// every weight is prime to 10, but "0", "A", "K", "U" and "<" (0, 10, 20, 30, 0) look alike.
bool se_nota(char antes, char despues) { return *valor_mrz(antes) % 10 != *valor_mrz(despues) % 10; }

TEST(ZonasLegibles, CadaCambioDeUnCaracterCubiertoSeNota) {
  // Every position that a check digit covers, changed to a character it can tell apart, makes
  // one of the two tests fail: the field's own digit or the composite one.
  for (size_t k = 0; k < kTd3Linea2.size(); ++k) {
    if (k >= 10 && k <= 12) continue;  // nationality: no digit covers it
    if (k == 20) continue;             // sex: no digit covers it either
    for (const char c : kJuego) {
      if (!se_nota(kTd3Linea2[k], c)) continue;
      std::string otra = kTd3Linea2;
      otra[k] = c;
      // "<" in place of the document number's digit means "not checked" and passes on its own,
      // but the composite digit covers position 9 and catches it.
      EXPECT_FALSE(mrz_datos_basicos_validos(otra) && mrz_compuesto_valido(otra)) << k << " " << c;
    }
  }
  // And one the scheme cannot tell apart: "8" read as "I" (8 and 18) goes through.
  std::string parecida = kTd3Linea2;
  parecida[1] = 'I';
  EXPECT_TRUE(mrz_datos_basicos_validos(parecida) && mrz_compuesto_valido(parecida));
}

TEST(ZonasLegibles, NumeroDeDocumentoSinDigitoDeControl) {
  // "<" at 9 means no check digit for the number; the fields and the composite (recomputed
  // over the line with that "<") still decide.
  std::string linea = kTd3Linea2;
  linea[9] = '<';
  EXPECT_TRUE(mrz_datos_basicos_validos(linea));
  const std::string campos = linea.substr(0, 10) + linea.substr(13, 7) + linea.substr(21, 22);
  linea[43] = static_cast<char>('0' + *digito_de_control_mrz(campos));
  EXPECT_TRUE(mrz_compuesto_valido(linea));
}

TEST(ZonasLegibles, Sexo) {
  for (const char sexo : {'F', 'M', 'X', '<'}) {
    std::string linea = kTd3Linea2;
    linea[20] = sexo;
    EXPECT_TRUE(mrz_datos_basicos_validos(linea)) << sexo;
  }
  for (const char sexo : {'U', 'f', '0'}) {
    std::string linea = kTd3Linea2;
    linea[20] = sexo;
    EXPECT_FALSE(mrz_datos_basicos_validos(linea)) << sexo;
  }
}

// A date line whose check digit is recomputed to fit, so only the month and day can fail.
std::string con_fecha(const std::string& fecha) {
  std::string linea = "7408122F1204159UTO<<<<<<<<<<<6";
  linea.replace(0, 6, fecha);
  linea[6] = static_cast<char>('0' + *digito_de_control_mrz(fecha));
  return linea;
}

TEST(ZonasLegibles, FechasPlausibles) {
  struct Caso {
    const char* fecha;
    bool valida;
  };
  const Caso casos[] = {{"740812", true}, {"000101", true}, {"991231", true}, {"740001", false},
                        {"741301", false}, {"740100", false}, {"740132", false}, {"7408<2", false}};
  for (const Caso& c : casos) {
    if (std::string(c.fecha).find('<') != std::string::npos) {
      EXPECT_FALSE(mrz_fecha_valida(std::string(c.fecha) + "0", 0, 6));
      continue;
    }
    EXPECT_EQ(mrz_fecha_valida(con_fecha(c.fecha), 0, 6), c.valida) << c.fecha;
  }
  // The check digit must fit, and stand where the field ends.
  EXPECT_FALSE(mrz_fecha_valida("7408123", 0, 6));
  EXPECT_FALSE(mrz_fecha_valida("740812<", 0, 6));
  EXPECT_FALSE(mrz_fecha_valida("740812", 0, 6));
  EXPECT_FALSE(mrz_fecha_valida("7408122", 0, 5));
}

TEST(ZonasLegibles, TarjetaDeTresLineas) {
  const std::string& l1 = kTd1Linea1;
  const std::string& l2 = kTd1Linea2;
  ASSERT_EQ(l1.size(), 30u);
  ASSERT_EQ(l2.size(), 30u);
  EXPECT_TRUE(mrz_fecha_valida(l2, 0, 6));
  EXPECT_TRUE(mrz_fecha_valida(l2, 8, 14));
  EXPECT_EQ(digito_de_control_mrz(std::string_view(l1).substr(5, 9)), l1[14] - '0');

  const auto compuesto = [](const std::string& a, const std::string& b) {
    const std::string_view va = a, vb = b;
    const std::string_view tramos[] = {va.substr(5, 25), vb.substr(0, 7), vb.substr(8, 7), vb.substr(18, 11)};
    return mrz_compuesto_de_tramos(tramos, b[29]);
  };
  EXPECT_TRUE(compuesto(l1, l2));
  // Any single character of the covered positions changed (to one the digit tells apart)
  // makes the composite fail.
  const auto cubierto_1 = [](size_t k) { return k >= 5; };
  const auto cubierto_2 = [](size_t k) { return k <= 6 || (k >= 8 && k <= 14) || (k >= 18 && k <= 28); };
  for (size_t k = 0; k < 30; ++k) {
    for (const char c : kJuego) {
      if (cubierto_1(k) && se_nota(l1[k], c)) {
        std::string otra = l1;
        otra[k] = c;
        EXPECT_FALSE(compuesto(otra, l2)) << "1:" << k << c;
      }
      if (cubierto_2(k) && se_nota(l2[k], c)) {
        std::string otra = l2;
        otra[k] = c;
        EXPECT_FALSE(compuesto(l1, otra)) << "2:" << k << c;
      }
    }
  }
}

TEST(ZonasLegibles, CompuestoDeTramos) {
  // The weights run on across the slices: the same characters in one slice or in three agree.
  const std::string_view entera[] = {"L898902C36"};
  const std::string_view partida[] = {"L89", "8902C", "36"};
  const char control = static_cast<char>('0' + *digito_de_control_mrz("L898902C36"));
  EXPECT_TRUE(mrz_compuesto_de_tramos(entera, control));
  EXPECT_TRUE(mrz_compuesto_de_tramos(partida, control));
  EXPECT_FALSE(mrz_compuesto_de_tramos(partida, control == '9' ? '0' : control + 1));
  EXPECT_FALSE(mrz_compuesto_de_tramos(partida, '<'));
  const std::string_view con_ajeno[] = {"L89", "8902c", "36"};
  EXPECT_FALSE(mrz_compuesto_de_tramos(con_ajeno, control));
}

TEST(ZonasLegibles, LineasCortas) {
  EXPECT_FALSE(mrz_datos_basicos_validos(kTd3Linea2.substr(0, 27)));
  EXPECT_TRUE(mrz_datos_basicos_validos(kTd3Linea2.substr(0, 28)));
  EXPECT_FALSE(mrz_compuesto_valido(kTd2Linea2.substr(0, 35)));
  EXPECT_FALSE(mrz_compuesto_valido(""));
  EXPECT_FALSE(mrz_fecha_valida("", 0, 6));
}

}  // namespace
}  // namespace motor
