// The Spanish pack through the rule orchestrator: current, lettered and provincial plates,
// supply-point codes, bank account codes, registry, file, verification and health-card
// references and vehicle numbers; the control tests they rest on; and the pack through
// motor_tapar.
#include "motor/reglas/paises/paquete_espanol.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "motor/nucleo/categorias.h"
#include "motor/deteccion/orquestador.h"
#include "motor/interfaz/motor.h"
#include "motor/interfaz/prueba_de_entradas.h"
#include "motor/reglas/idiomas/identificadores_con_mascara.h"
#include "motor/reglas/organizaciones/identificadores_portugueses.h"
#include "motor/reglas/paises/casos_de_las_reglas.h"
#include "motor/texto/formas_de_palabras.h"

namespace motor {
namespace {

using ::testing::EndsWith;

constexpr uint32_t kSinEspanol = kTodosLosPaquetes & ~uint32_t{kPaqueteEspanol};

using PaqueteEspanol = CasosDeLasReglas;

// ---- The control tests ----

TEST(ControlesDelPaqueteEspanol, MatriculaYCaja) {
  EXPECT_TRUE(es_matricula_espanola("1234BCD"));
  EXPECT_TRUE(es_matricula_espanola("0000ZZZ"));
  for (const std::string_view no : {"1234KWH", "1234KMH", "1234BAD", "1234bcd", "123BCDF", "1234BC", "1234QBC"})
    EXPECT_FALSE(es_matricula_espanola(no)) << no;
  EXPECT_TRUE(letras_de_una_caja("1234 bcd"));
  EXPECT_TRUE(letras_de_una_caja("1234"));
  EXPECT_FALSE(letras_de_una_caja("BcD"));
  EXPECT_TRUE(es_codigo_de_provincia("GC"));
  EXPECT_TRUE(es_codigo_de_provincia("M"));
  EXPECT_FALSE(es_codigo_de_provincia("XX"));
  EXPECT_FALSE(es_codigo_de_provincia("Q"));
  // Of every code of one or two capitals, the 55 of the provinces pass; nothing else does.
  size_t aceptados = 0;
  for (char a = 'A'; a <= 'Z'; ++a) {
    aceptados += es_codigo_de_provincia(std::string(1, a));
    for (char b = 'A'; b <= 'Z'; ++b) aceptados += es_codigo_de_provincia(std::string{a, b});
  }
  EXPECT_EQ(aceptados, 55u);
  for (const char* otro : {"", "gc", "Gc", "G1", "GCA", "M ", "-M", "\xC3\x89"}) EXPECT_FALSE(es_codigo_de_provincia(otro)) << otro;
}

TEST(ControlesDelPaqueteEspanol, CupsYCuenta) {
  const auto letras = letras_de_control_cups("0021000000000000");
  ASSERT_TRUE(letras);
  EXPECT_EQ(std::string_view(letras->data(), 2), "RC");
  EXPECT_FALSE(letras_de_control_cups("002100000000000"));
  EXPECT_FALSE(letras_de_control_cups("00210000000000x0"));
  EXPECT_TRUE(letra_f_o_a_con_tres_cifras("F123"));
  EXPECT_TRUE(letra_f_o_a_con_tres_cifras("A000"));
  EXPECT_FALSE(letra_f_o_a_con_tres_cifras("B123"));
  EXPECT_FALSE(letra_f_o_a_con_tres_cifras("F12"));
  // The account of the IBAN ES91 2100 0418 4502 0005 1332, and the same with each check
  // digit changed.
  EXPECT_TRUE(control_ccc("21000418450200051332"));
  EXPECT_FALSE(control_ccc("21000418550200051332"));
  EXPECT_FALSE(control_ccc("21000418460200051332"));
  EXPECT_FALSE(control_ccc("21000418450200051333"));
  // A check value of 10 is written 1 and one of 11 is written 0.
  EXPECT_TRUE(control_ccc("00000000000000000000"));
  EXPECT_TRUE(control_ccc("00000002100000000000"));
}

// The account check reads its digits straight from the bytes: it answers as the check on the
// digits does, for every pair of control digits after a spread of bank, branch and account
// numbers, and exactly one pair passes each.
TEST(PaqueteEspanolAyudas, ElControlDeLaCuentaEsElDeSusCifras) {
  uint64_t semilla = 0x9E3779B97F4A7C15ULL;
  for (int caso = 0; caso < 200; ++caso) {
    std::string cifras(20, '0');
    for (size_t k = 0; k < 20; ++k) {
      semilla = semilla * 6364136223846793005ULL + 1442695040888963407ULL;
      cifras[k] = static_cast<char>('0' + (semilla >> 33) % 10);
    }
    int validas = 0;
    for (char primera = '0'; primera <= '9'; ++primera) {
      for (char segunda = '0'; segunda <= '9'; ++segunda) {
        cifras[8] = primera;
        cifras[9] = segunda;
        std::array<uint8_t, 20> digitos{};
        for (size_t k = 0; k < 20; ++k) digitos[k] = static_cast<uint8_t>(cifras[k] - '0');
        const bool esperado = digitos_de_control_de_cuenta_bancaria(digitos);
        EXPECT_EQ(control_ccc(cifras), esperado) << cifras;
        validas += esperado ? 1 : 0;
      }
    }
    EXPECT_EQ(validas, 1) << cifras;
  }
  EXPECT_FALSE(control_ccc("2100041845020005133"));
  EXPECT_FALSE(control_ccc("2100041845020005133x"));
  // The code of the IBAN above with one byte that is no digit, below "0", past "9" or past
  // ASCII, before and after the control digits: each turns it away.
  for (const std::string_view con_otro_byte :
       {"2100/418450200051332", "21000418:50200051332", "2100041845 200051332", "21000418450200051\xC3\xB3" "2"})
    EXPECT_FALSE(control_ccc(con_otro_byte)) << con_otro_byte;
}

// ---- Current plates ----

TEST_F(PaqueteEspanol, MatriculasActuales) {
  comprobar({
      {"El coche 1234 BCD estaba aparcado", "1234 BCD", categoria::kMatricula, 1},
      {"El coche 1234-BCD estaba aparcado", "1234-BCD", categoria::kMatricula, 1},
      {"El coche 1234BCD estaba aparcado", "1234BCD", categoria::kMatricula, 1},
      {"El coche 1234bcd estaba aparcado", "1234bcd", categoria::kMatricula, 1},
      {"El coche 1234-BcD estaba aparcado", "1234-BcD", categoria::kMatricula, -1},
      {"El coche 1234 bcd estaba aparcado", "1234 bcd", categoria::kMatricula, 1},
      {"Matr\xC3\xAD" "cula: 1234 BCD", "1234 BCD", categoria::kMatricula, 2},
      {"Consumo 1234 KWH al mes", "1234 KWH", categoria::kMatricula, -1},
      {"El coche 1234 BcD estaba aparcado", "1234 BcD", categoria::kMatricula, -1},
      {"El coche 1234 BAD estaba aparcado", "1234 BAD", categoria::kMatricula, -1},  // vowels are never plate letters
      {"El coche 1234  BCD estaba aparcado", "1234  BCD", categoria::kMatricula, -1},
      {"El archivo 1234.BCD estaba", "1234.BCD", categoria::kMatricula, -1},
  });
}

// ---- Supply points, registry and file numbers, bank accounts ----

TEST_F(PaqueteEspanol, CodigosDeSuministro) {
  comprobar({
      {"CUPS ES0021000000000000RC luz", "ES0021000000000000RC", categoria::kCups, 2},
      {"CUPS es0021000000000000rc luz", "es0021000000000000rc", categoria::kCups, 2},
      {"CUPS ES 0021 0000 0000 0000 RC luz", "ES 0021 0000 0000 0000 RC", categoria::kCups, 2},
      // The control letters may open, close or share a group with digits; digits where they
      // stand make no supply point however the groups fall.
      {"CUPS ES00 2100 0000 0000 00RC luz", "ES00 2100 0000 0000 00RC", categoria::kCups, 2},
      {"CUPS ES 0021 0000 0000 000 0RC luz", "ES 0021 0000 0000 000 0RC", categoria::kCups, 2},
      {"CUPS ES 0021 0000 0000 0000 12 luz", "ES 0021 0000 0000 0000 12", categoria::kCups, -1},
      {"CUPS ES 0021 0000 0000 000012 luz", "ES 0021 0000 0000 000012", categoria::kCups, -1},
      {"CUPS ES0021000000000000RC0F luz", "ES0021000000000000RC0F", categoria::kCups, 2},
      {"CUPS ES0021000000000000RCF123 luz", "ES0021000000000000RCF123", categoria::kCups, 2},
      {"CUPS ES0021000000000000RC0FA123 luz", "ES0021000000000000RC0FA123", categoria::kCups, 2},
      {"CUPS ES0021000000000000RD luz", "ES0021000000000000RD", categoria::kCups, -1},
      {"CUPS ES0021000000000000RC0 luz", "ES0021000000000000RC0", categoria::kCups, -1},
      {"CUPS ES0021000000000000RC0F1 luz", "ES0021000000000000RC0F1", categoria::kCups, -1},
      {"CUPS ES0021000000000000RC0FA12 luz", "ES0021000000000000RC0FA12", categoria::kCups, -1},
      {"CUPS ES0021000000000000RC0Q luz", "ES0021000000000000RC0Q", categoria::kCups, -1},
  });
}

TEST_F(PaqueteEspanol, NumerosTrasSuFrase) {
  comprobar({
      {"N\xC3\xBAmero de registro: 2023 0001 2345 6", "2023 0001 2345 6", categoria::kIdentificador, 1},
      {"Referencia catastral 1234567 0000 12345 X", "1234567 0000 12345 X", categoria::kRefCatastral, 1},
      {"N\xC3\xBAmero de registro: 2023 AB 12345 6", "2023 AB 12345 6", categoria::kIdentificador, -1},  // two letters
      {"N\xC3\xBAmero de registro: 20230001", "20230001", categoria::kIdentificador, -1},                // too short
      // One letter may end the number, joined from a word one space on; two letters end it
      // before them, in the word or in the word after it.
      {"N\xC3\xBAmero de registro: 20230001234 X", "20230001234 X", categoria::kIdentificador, 1},
      {"N\xC3\xBAmero de registro: 20230001234 XY", "20230001234 XY", categoria::kIdentificador, -1},
      {"N\xC3\xBAmero de registro: 2023 0001 2345 AB", "2023 0001 2345", categoria::kIdentificador, 1},
      {"N\xC3\xBAmero de registro: AB2023000123", "AB2023000123", categoria::kIdentificador, -1},
      {"Expediente 2023/AB-1234, abierto", "2023/AB-1234", categoria::kEsReferencia, 1},
      {"Expediente 2023/AB-1234 abierto", "2023/AB-1234", categoria::kEsReferencia, 1},
      {"Expediente 2023/AB-1234 abierto", "2023/AB-1234 abierto", categoria::kEsReferencia, -1},
      {"Expediente 2023 AB 1234 abierto", "2023 AB 1234", categoria::kEsReferencia, 1},
      {"Lote REF-2291 y REF-7 enviados", "REF-7 enviados", categoria::kEsReferencia, -1},
      {"Expediente 12345, abierto", "12345", categoria::kEsReferencia, -1},
      {"El documento 2023/AB-1234, abierto", "2023/AB-1234", categoria::kEsReferencia, -1},
      // A short number joins the words one space or one hyphen on, and only those.
      {"Expediente 12-34567 abierto", "12-34567", categoria::kEsReferencia, 1},
      {"Expediente 12\xC2\xA0" "34567 abierto", "12\xC2\xA0" "34567", categoria::kEsReferencia, 1},
      {"Expediente 12, 34567 abierto", "12, 34567", categoria::kEsReferencia, -1},
  });
}

// A text that repeats itself asks the file-phrase test about the same stretch again and
// again; each repetition gets the answer of the first, and only the stretch decides it.
TEST_F(PaqueteEspanol, ReferenciasDeUnTextoQueSeRepite) {
  struct Caso {
    std::string unidad;
    size_t veces;
    std::vector<std::string> referencias;
  };
  const std::string r = "2023/AB-1234";
  for (const Caso& c : std::vector<Caso>{
           {"Expediente 2023/AB-1234, abierto; ", 4, {r, r, r, r}},
           {"Pedido 2023/AB-1234, abierto; ", 4, {}},
           // The phrase every other time: two stretches alternate, each with its own answer;
           // a phrase read more than 48 characters back is out of the test's reach.
           {"Expediente 2023/AB-1234, abierto; Pedido 2023/AB-1234, abierto; ", 3, {r, r, r, r, r, r}},
           {"Expediente 2023/AB-1234, abierto; Pedido enviado por correo postal el martes 2023/AB-1234, "
            "abierto; ",
            3,
            {r, r, r}},
       }) {
    std::string texto;
    for (size_t k = 0; k < c.veces; ++k) texto += c.unidad;
    std::vector<std::string> halladas;
    for (const Tramo& t : correr(texto))
      if (t.categoria == categoria::kEsReferencia) halladas.push_back(texto.substr(t.inicio, t.fin - t.inicio));
    EXPECT_EQ(halladas, c.referencias) << texto;
  }
}

// The same for the walk before a reference, a card code or a plate: each repetition of a
// stretch gets the answer of the first, for the tables that word asks about.
TEST_F(PaqueteEspanol, TarjetasYMatriculasDeUnTextoQueSeRepite) {
  struct Caso {
    std::string unidad;
    uint8_t categoria;
    std::vector<std::string> halladas;
  };
  for (const Caso& c : std::vector<Caso>{
           {"Tarjeta sanitaria: BBBB123456; ", categoria::kTarjetaSanitaria,
            {"BBBB123456", "BBBB123456", "BBBB123456", "BBBB123456"}},
           {"Tarjeta sanitaria CSV: BBBB123456; ", categoria::kTarjetaSanitaria, {}},
           {"Remolque R-1234-BCD; ", categoria::kMatriculaEspecial,
            {"R-1234-BCD", "R-1234-BCD", "R-1234-BCD", "R-1234-BCD"}},
           {"Modelo R-1234-BCD; ", categoria::kMatriculaEspecial, {}},
       }) {
    std::string texto;
    for (size_t k = 0; k < 4; ++k) texto += c.unidad;
    std::vector<std::string> halladas;
    for (const Tramo& t : correr(texto))
      if (t.categoria == c.categoria) halladas.push_back(texto.substr(t.inicio, t.fin - t.inicio));
    EXPECT_EQ(halladas, c.halladas) << texto;
  }
}

std::string repetido(std::string_view trozo, size_t veces) {
  std::string r;
  for (size_t k = 0; k < veces; ++k) r += trozo;
  return r;
}

// The same over windows of other characters, counted out rather than taken as 64 bytes:
// accents, carriage returns (not counted by the file-phrase test) and accents written apart
// from their letters (not counted at all). Each pair of stretches puts the phrase 47 and 49
// characters before the number: only the first is within the test's reach, every time.
TEST_F(PaqueteEspanol, ReferenciasDeUnTextoConAcentosQueSeRepite) {
  struct Caso {
    std::string unidad;
    size_t veces;
    size_t referencias;
  };
  const std::string n = "\xC3\xB1";       // one character of two bytes
  const std::string tilde = "n\xCC\x83";  // one counted character and an accent apart
  for (const Caso& c : std::vector<Caso>{
           {"Expediente n\xC2\xBA 2023/AB-1234, se\xC3\xB1or; ", 4, 4},
           {"Pedido n\xC2\xBA 2023/AB-1234, se\xC3\xB1or; ", 4, 0},
           {"Expediente" + repetido(" " + n, 18) + " 2023/AB-1234, ", 3, 3},
           {"Expediente" + repetido(" " + n, 18) + " 2023/AB-1234, Expediente" + repetido(" " + n, 18) +
                "   2023/AB-1234, ",
            3, 3},
           {"Expediente" + repetido(" " + n + "\r", 18) + " 2023/AB-1234, Expediente" +
                repetido(" " + n + "\r", 18) + "   2023/AB-1234, ",
            3, 3},
           {"Expediente" + repetido(" " + tilde, 18) + " 2023/AB-1234, Expediente" + repetido(" " + tilde, 19) +
                " 2023/AB-1234, ",
            3, 3},
       }) {
    const std::string texto = repetido(c.unidad, c.veces);
    std::vector<std::string> halladas;
    for (const Tramo& t : correr(texto))
      if (t.categoria == categoria::kEsReferencia) halladas.push_back(texto.substr(t.inicio, t.fin - t.inicio));
    EXPECT_EQ(halladas, std::vector<std::string>(c.referencias, "2023/AB-1234")) << texto;
  }
}

// The phrase walk over such windows reads the character before them too: a phrase that
// opens the window after a letter is the tail of a longer word, after white space it is
// whole, and each repetition keeps its own answer.
TEST_F(PaqueteEspanol, TarjetasYMatriculasDeUnTextoConAcentosQueSeRepite) {
  struct Caso {
    std::string unidad;
    uint8_t categoria;
    size_t halladas;
  };
  const std::string hueco(52, ' ');  // "Remolque" and the gap are the 60 characters before the plate
  for (const Caso& c : std::vector<Caso>{
           {"Tarjeta sanitaria: BBBB123456; a\xC3\xB1o; ", categoria::kTarjetaSanitaria, 4},
           {"Remolque R-1234-BCD; se\xC3\xB1" "al; ", categoria::kMatriculaEspecial, 4},
           {"Remolque R-1234-BCD; sen\xCC\x83" "al; ", categoria::kMatriculaEspecial, 4},
           {"Modelo R-1234-BCD; se\xC3\xB1" "al; ", categoria::kMatriculaEspecial, 0},
           {"\xC3\xA9 Remolque" + hueco + "R-1234-BCD; ", categoria::kMatriculaEspecial, 4},
           {"x\xC3\xA9Remolque" + hueco + "R-1234-BCD; ", categoria::kMatriculaEspecial, 0},
           {"x\xC3\xA9Remolque" + hueco + "R-1234-BCD; \xC3\xA9 Remolque" + hueco + "R-1234-BCD; ",
            categoria::kMatriculaEspecial, 4},
       }) {
    const std::string texto = repetido(c.unidad, 4);
    size_t halladas = 0;
    for (const Tramo& t : correr(texto))
      if (t.categoria == c.categoria) {
        const std::string valor = c.categoria == categoria::kTarjetaSanitaria ? "BBBB123456" : "R-1234-BCD";
        EXPECT_EQ(texto.substr(t.inicio, t.fin - t.inicio), valor) << texto;
        ++halladas;
      }
    EXPECT_EQ(halladas, c.halladas) << texto;
  }
}

TEST_F(PaqueteEspanol, CuentaBancaria) {
  comprobar({
      {"Cuenta: 2100 0418 45 0200051332", "2100 0418 45 0200051332", categoria::kCcc, 1},
      {"N\xC2\xBA de cuenta 21000418450200051332", "21000418450200051332", categoria::kCcc, 1},
      {"CCC 2100-0418-45-0200051332 gracias", "2100-0418-45-0200051332", categoria::kCcc, 1},
      {"Cuenta: 2100 0418 46 0200051332", "2100 0418 46 0200051332", categoria::kCcc, -1},
      {"Pedido 2100 0418 45 0200051332", "2100 0418 45 0200051332", categoria::kCcc, -1},
      // Groups of four, the last of them before a code with letters, as in an IBAN's body.
      {"Cuenta: 2100 0418 4502 0005 1332 ES91 ok", "2100 0418 4502 0005 1332", categoria::kCcc, 1},
      {"Cuenta: 2100 0418 4502 0005 1332", "2100 0418 4502 0005 1332", categoria::kCcc, 1},
      {"Cuenta: 2100 0418 4502 0005 133 2", "2100 0418 4502 0005 133 2", categoria::kCcc, -1},
  });
}

// ---- References, health cards, vehicle numbers, lettered and provincial plates ----

TEST_F(PaqueteEspanol, ReferenciasYTarjetaSanitaria) {
  comprobar({
      {"CSV: ABCD1234EFGH5678", "ABCD1234EFGH5678", categoria::kCsv, 1},
      {"CSV: ABCD1234EFGH567", "ABCD1234EFGH567", categoria::kCsv, -1},
      {"Tarjeta sanitaria: BBBB123456", "BBBB123456", categoria::kTarjetaSanitaria, 1},
      // A verification-code phrase nearest the reference holds a health-card phrase back,
      // whatever the reference's length; a code of its shape is then a verification code.
      {"Tarjeta sanitaria CSV: BBBB123456", "BBBB123456", categoria::kTarjetaSanitaria, -1},
      {"CSV tarjeta sanitaria BBBB123456", "BBBB123456", categoria::kTarjetaSanitaria, 1},
      {"Tarjeta sanitaria CSV: ABCD1234EFGH5678", "ABCD1234EFGH5678", categoria::kCsv, 1},
      {"Tarjeta sanitaria LOPE 1 800512 34", "LOPE 1 800512 34", categoria::kTarjetaSanitaria, 1},
      {"CIP: LOPE1800512345", "LOPE1800512345", categoria::kTarjetaSanitaria, 1},
      {"(tsi) LOPE-1800512345 ok", "LOPE-1800512345", categoria::kTarjetaSanitaria, 1},
      {"Su c\xC3\xB3" "digo LOPE1800512345", "LOPE1800512345", categoria::kTarjetaSanitaria, -1},
      // Split in groups no word of it reads as a reference, so only the code's shape decides.
      {"CIP: LOPE 1 800512 34", "LOPE 1 800512 34", categoria::kTarjetaSanitaria, 1},
      {"CIP: LOPE 1 801312 34", "LOPE 1 801312 34", categoria::kTarjetaSanitaria, -1},  // month 13
      {"CIP: LOPE 1 800532 34", "LOPE 1 800532 34", categoria::kTarjetaSanitaria, -1},  // day 32
      {"CIP: LOPE 2 800512 34", "LOPE 2 800512 34", categoria::kTarjetaSanitaria, -1},  // no sex digit
      {"CIP: LOPE 1 800512 3456", "LOPE 1 800512 3456", categoria::kTarjetaSanitaria, -1},  // 15 characters
      {"xcip LOPE1800512345", "LOPE1800512345", categoria::kTarjetaSanitaria, -1},
      {"N\xC3\xBAmero de bastidor: WVWZZZ1JZ3W386752", "WVWZZZ1JZ3W386752", categoria::kBastidor, 1},
      {"Modelo WVWZZZ1JZ3W386752", "WVWZZZ1JZ3W386752", categoria::kBastidor, -1},
  });
}

TEST_F(PaqueteEspanol, MatriculasConLetraYProvinciales) {
  comprobar({
      {"Matr\xC3\xAD" "cula de ciclomotor C1234BCD", "C1234BCD", categoria::kMatriculaEspecial, 2},
      {"Remolque R-1234-BCD", "R-1234-BCD", categoria::kMatriculaEspecial, 1},
      {"Remolque R 1234 bcd", "R 1234 bcd", categoria::kMatriculaEspecial, 1},
      {"Remolque R 1234 BcD", "R 1234 BcD", categoria::kMatriculaEspecial, -1},
      // A lone small letter opens a plate as its capital does; a word in small letters none.
      {"Remolque r 1234 bcd", "r 1234 bcd", categoria::kMatriculaEspecial, 1},
      {"Remolque rr 1234 bcd", "rr 1234 bcd", categoria::kMatriculaEspecial, -1},
      {"Remolque R1234KWH", "R1234KWH", categoria::kMatriculaEspecial, -1},
      {"Ciclomotor C1234.BCD", "C1234.BCD", categoria::kMatriculaEspecial, -1},
      {"Veh\xC3\xAD" "culo con matr\xC3\xAD" "cula M1234BCD", "M1234BCD", categoria::kMatriculaM, 1},
      {"Matr\xC3\xAD" "cula antigua M-1234-AB", "M-1234-AB", categoria::kMatricula, 2},
      {"Matr\xC3\xAD" "cula antigua GC 1234 A", "GC 1234 A", categoria::kMatricula, 2},
      {"Placa PM-1234-AB", "PM-1234-AB", categoria::kMatricula, 2},
      {"Matr\xC3\xAD" "cula antigua XX-1234-AB", "XX-1234-AB", categoria::kMatricula, -1},
      {"Matr\xC3\xAD" "cula antigua M-1234-ab", "M-1234-ab", categoria::kMatricula, -1},
      {"Dijo M-1234-AB", "M-1234-AB", categoria::kMatricula, -1},
  });
}

// ---- Only with the Spanish rules on ----

TEST_F(PaqueteEspanol, SoloConElPaqueteEspanol) {
  for (const std::string_view texto :
       {"Matr\xC3\xAD" "cula 1234 BCD", "CUPS ES0021000000000000RC", "Cuenta: 2100 0418 45 0200051332",
        "CSV: ABCD1234EFGH5678", "Matr\xC3\xAD" "cula antigua M-1234-AB", "Expediente 2023/AB-1234"}) {
    const std::vector<Tramo> con = correr(texto, kTodosLosPaquetes), sin = correr(texto, kSinEspanol);
    bool hay_con = false, hay_sin = false;
    const auto espanola = [](const Tramo& t) {
      return t.categoria <= categoria::kEsReferencia ||
             (t.categoria >= categoria::kCcc && t.categoria <= categoria::kMatriculaM);
    };
    for (const Tramo& t : con) hay_con = hay_con || espanola(t);
    for (const Tramo& t : sin) hay_sin = hay_sin || espanola(t);
    EXPECT_TRUE(hay_con) << texto << ": " << describir_tramos(texto, con);
    EXPECT_FALSE(hay_sin) << texto << ": " << describir_tramos(texto, sin);
  }
}

// ---- The Portuguese reference phrases read for the Portuguese identifiers ----

// The spans the Portuguese identifiers push over a run's words and shapes, as
// "[text]category/confidence"; with `tras_el_espanol`, after the Spanish pack ran over the
// same run, and then `leidas` counts the words whose reference phrases it kept.
std::string portugueses(std::string_view texto, bool tras_el_espanol, size_t* leidas = nullptr) {
  static const Perfil perfil = perfil_por_defecto();
  PasadaDeLasReglas pasada(texto, kTodosLosPaquetes, perfil, *perfil.catalogo, false, {}, false, apagadas_de_serie());
  pasada.palabras = palabras_del_texto(texto);
  pasada.formas = formas_de_las_palabras(texto, pasada.palabras);
  if (tras_el_espanol) buscar_en_el_paquete_espanol(pasada);
  if (leidas != nullptr) {
    *leidas = 0;
    for (const uint8_t r : pasada.frases_de_referencia_portuguesas)
      *leidas += (r & PasadaDeLasReglas::kReferenciaPortuguesaLeida) != 0;
  }
  const size_t antes = pasada.tramos.size();
  buscar_datos_portugueses(pasada);
  std::ostringstream r;
  for (size_t k = antes; k < pasada.tramos.size(); ++k) {
    const Tramo& t = pasada.tramos[k];
    r << "[" << texto.substr(t.inicio, t.fin - t.inicio) << "]" << int{t.categoria} << "/" << int{t.confianza} << " ";
  }
  return r.str();
}

// The Spanish pack reads the three Portuguese reference tables before each reference-like
// word but one that opens with "P/", and the Portuguese identifiers answer with what it read
// exactly as they answer alone: after each table, after none, after a window with accents,
// at the text's start and after the Spanish health-card phrase.
TEST(FrasesDeReferenciaPortuguesas, LasQueLeeElPaqueteEspanolDanLaMismaRespuesta) {
  const std::string referencia = std::to_string(int{categoria::kPtReferencia}) + "/1 ";
  const std::string documento = std::to_string(int{categoria::kPtRefDocumento}) + "/1 ";
  const std::string contrato = std::to_string(int{categoria::kPtNumContrato}) + "/1 ";
  const std::string proceso = std::to_string(int{categoria::kPtRefProceso}) + "/1 ";
  const struct {
    std::string_view texto;
    std::string esperado;
    size_t leidas;
  } casos[] = {
      {"Sua referencia AB-12345 enviada", "[AB-12345]" + referencia, 1},
      {"Numero do documento XY12345Z anexo", "[XY12345Z]" + documento, 1},
      {"Numero do contrato 2024-AB-77 assinado", "[2024-AB-77]" + contrato, 1},
      {"Recebemos AB-12345 ontem", "", 1},
      {"Cart\xC3\xA3o enviado, nossa refer\xC3\xAAncia: AB-12345", "[AB-12345]" + referencia, 1},
      {"AB-12345 chegou", "", 1},
      {"Tarjeta sanitaria AB-12345 e contrato CD-67890", "[CD-67890]" + contrato, 2},
      {"Processo P/1234/2020 e contrato P/12AB", "[P/1234/2020]" + proceso, 0},
  };
  for (const auto& c : casos) {
    size_t leidas = 0;
    EXPECT_EQ(portugueses(c.texto, true, &leidas), c.esperado) << c.texto;
    EXPECT_EQ(portugueses(c.texto, false), c.esperado) << c.texto;
    EXPECT_EQ(leidas, c.leidas) << c.texto;
  }
}

// ---- Through the entry point ----

TEST(PaqueteEspanolEnLaEntrada, MotorTaparCubreLaMatriculaYElCups) {
  prueba::en_un_hilo_nuevo([] {
    const std::string texto = "El coche con matr\xC3\xAD" "cula 1234 BCD y el CUPS ES0021000000000000RC son de Ana.";
    const std::string json = prueba::tomar(motor_tapar(prueba::bytes(texto), texto.size())).value_or("<null>");
    EXPECT_THAT(json, EndsWith(",\"output\":\"El coche con matr\xC3\xAD" "cula [ES_PLATE_1] y el CUPS [ES_CUPS_1] "
                               "son de [PERSON_1].\"}"));
  });
}

}  // namespace
}  // namespace motor
