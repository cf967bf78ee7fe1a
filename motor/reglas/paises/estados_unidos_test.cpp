// The United States stages through the rule orchestrator: the numbers the classifier tells
// apart with their labels, A-numbers, receipt numbers, references, bank accounts beside a
// routing number, federal case numbers, labelled code groups, city-state-ZIP lines, and
// the per-word block; one text through motor_tapar.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "motor/nucleo/categorias.h"
#include "motor/reglas/etapas_de_las_reglas.h"
#include "motor/deteccion/orquestador.h"
#include "motor/interfaz/motor.h"
#include "motor/nucleo/perfil.h"
#include "motor/interfaz/prueba_de_entradas.h"
#include "motor/reglas/paises/casos_de_las_reglas.h"
#include "motor/reglas/paises/clasificador_de_numeros_eeuu.h"
#include "motor/reglas/paises/estados_unidos.h"

namespace motor {
namespace {

using ::testing::EndsWith;

struct Caso {
  std::string_view texto;
  std::string_view valor;  // the span expected, or the candidate that must give nothing
  uint8_t categoria;
  bool hay;
};

class EstadosUnidos : public CasosDeLasReglas {
 protected:
  // The spans the United States stages push: the run walks the word list and these stages
  // alone, so no other recogniser's span stands in.
  std::vector<Tramo> correr(std::string_view texto, uint32_t mascara = kTodosLosPaquetes) override {
    const std::vector<EtapaDeLasReglas> etapas = etapas_elegidas([](std::string_view n) {
      return n == "word list" || n.starts_with("United States") || n == "per-word loop";
    });
    const std::vector<EtapaPorPalabra> por_palabra =
        bloques_elegidos([](std::string_view n) { return n == "United States labelled four-digit numbers and dashed telephone numbers"; });
    // The loop's stage walks the run's own tables.
    return tramos_de_las_etapas(texto, mascara, perfil_, etapas, por_palabra);
  }
  // The settled result of the whole orchestrator.
  std::vector<Tramo> resultado(std::string_view texto) {
    return reconocer_con_todas_las_etapas(texto, kTodosLosPaquetes, perfil_, false, {}, false).tramos;
  }

  // Whether a span of exactly `valor` (its first occurrence) with `categoria` was pushed.
  bool hay(std::string_view texto, std::string_view valor, uint8_t categoria, uint32_t mascara = kTodosLosPaquetes) {
    return primera_confianza(correr(texto, mascara), texto, valor, categoria) >= 0;
  }

  // Whether any span of one of the categories touches `valor`.
  bool alguno_sobre(std::string_view texto, std::string_view valor, std::initializer_list<uint8_t> categorias) {
    const size_t inicio = texto.find(valor);
    for (const Tramo& t : correr(texto))
      for (const uint8_t c : categorias)
        if (t.categoria == c && t.inicio < inicio + valor.size() && t.fin > inicio) return true;
    return false;
  }

  void comprobar(std::initializer_list<Caso> casos) {
    for (const Caso& c : casos) EXPECT_EQ(hay(c.texto, c.valor, c.categoria), c.hay) << c.texto << "\n  " << describir_tramos(c.texto, correr(c.texto));
  }

  // The British and United States reference codes the chosen stages push, as "GB code" or
  // "US code", in their order.
  std::vector<std::string> referencias_inglesas(const std::string& texto, uint32_t mascara,
                                                const std::vector<EtapaDeLasReglas>& etapas) {
    std::vector<std::string> r;
    for (const Tramo& t : tramos_de_las_etapas(texto, mascara, perfil_, etapas, {}))
      if (t.categoria == categoria::kGbReference || t.categoria == categoria::kUsReference)
        r.push_back((t.categoria == categoria::kGbReference ? "GB " : "US ") + texto.substr(t.inicio, t.fin - t.inicio));
    return r;
  }
};

// ---- The classifier ----

TEST(ClasificadorDeNumerosEeuu, ClasesYDetalles) {
  struct Esperado {
    std::string_view ficha;
    ClaseDeNumeroEeuu clase;
    VeredictoSsn ssn;
  };
  using C = ClaseDeNumeroEeuu;
  using V = VeredictoSsn;
  for (const Esperado& e : std::initializer_list<Esperado>{
           {"123-45-6789", C::SeguroSocial, V::Ssn},
           {"912-34-5678", C::SeguroSocial, V::Itin},
           {"666-12-3456", C::Ninguna, V::NoValido},
           {"123-00-4567", C::Ninguna, V::NoValido},
           {"000-12-3456", C::Ninguna, V::NoValido},
           {"123-45-0000", C::Ninguna, V::NoValido},
           {"12-3456789", C::Ein, V::NoValido},
           {"07-1234567", C::Ninguna, V::NoValido},
           {"1EG4-TE5-MK73", C::Medicare, V::NoValido},
           {"1eg4te5mk73", C::Medicare, V::NoValido},
           {"1SG4-TE5-MK73", C::Ninguna, V::NoValido},
           {"A12345678", C::LetraYCifras, V::NoValido},
           {"A1234567", C::LetraYCifras, V::NoValido},
           {"A123456", C::Ninguna, V::NoValido},
           {"123456789", C::NueveCifrasConEin, V::Ssn},   // 12 is an EIN prefix
           {"913456789", C::NueveCifrasConEin, V::Itin},  // so is 91
           {"666123456", C::NueveCifrasConEin, V::NoValido},
           {"701234567", C::NueveCifras, V::Ssn},        // 70 is none
           {"021000021", C::NueveCifrasConEin, V::NoValido},  // group 00: no SSN
           {"000000000", C::NueveCifras, V::NoValido},  // no SSN, no EIN prefix, but the checksum holds
           {"090000001", C::Ninguna, V::NoValido},      // no SSN (serial 0000 aside), 09 no prefix, checksum fails
           {"123-456-789", C::Ninguna, V::NoValido},
       }) {
    const auto g = grupos_de_un_numero(e.ficha);
    ASSERT_TRUE(g) << e.ficha;
    const ClasificacionEeuu k = clasificar_numero_de_eeuu(*g);
    EXPECT_EQ(k.clase, e.clase) << e.ficha;
    // Straight from the token, cut on the stack, the answer is the same.
    const auto directa = clasificar_ficha_de_eeuu(e.ficha);
    ASSERT_TRUE(directa) << e.ficha;
    EXPECT_EQ(directa->clase, k.clase) << e.ficha;
    EXPECT_EQ(directa->ssn, k.ssn) << e.ficha;
    EXPECT_EQ(directa->aba, k.aba) << e.ficha;
    if (k.clase != C::Ninguna && k.clase != C::Medicare && k.clase != C::Ein && k.clase != C::LetraYCifras) {
      EXPECT_EQ(k.ssn, e.ssn) << e.ficha;
    }
  }
  for (const std::string_view mala : {"", "123-45-", "-123", "123--45-6789", "123_45_6789", "12 345 6789 ", "12.3456789"}) {
    EXPECT_FALSE(grupos_de_un_numero(mala)) << mala;
    EXPECT_FALSE(clasificar_ficha_de_eeuu(mala)) << mala;
  }
  // The longest token cut on the stack, with the most groups it can hold, and one too long
  // for it, read as any other.
  for (const std::string_view larga : {"12-3-4-5-6-7-8-9-1-2-3-4-5-6-7-8", "1-2-3-4-5-6-7-8-9-1-2-3-4-5-6-7-8-9"}) {
    ASSERT_TRUE(clasificar_ficha_de_eeuu(larga)) << larga;
    EXPECT_EQ(clasificar_ficha_de_eeuu(larga)->clase, clasificar_numero_de_eeuu(*grupos_de_un_numero(larga)).clase);
  }
  const auto g = grupos_de_un_numero("1eg4 te5-mk73");
  ASSERT_TRUE(g);
  EXPECT_EQ(g->compacto, "1EG4TE5MK73");
  EXPECT_EQ(g->grupos, (std::vector<uint8_t>{4, 3, 4}));
}

TEST(ClasificadorDeNumerosEeuu, RutaBancaria) {
  EXPECT_TRUE(es_numero_de_ruta_aba("021000021"));
  EXPECT_TRUE(es_numero_de_ruta_aba("011000015"));
  // Every single changed digit breaks the weighted sum.
  const std::string bueno = "021000021";
  for (size_t k = 0; k < bueno.size(); ++k) {
    std::string malo = bueno;
    malo[k] = malo[k] == '9' ? '0' : static_cast<char>(malo[k] + 1);
    EXPECT_FALSE(es_numero_de_ruta_aba(malo)) << malo;
  }
  EXPECT_FALSE(es_numero_de_ruta_aba("131000021"));  // 13 opens no routing number
  EXPECT_FALSE(es_numero_de_ruta_aba("02100002"));
  EXPECT_FALSE(es_numero_de_ruta_aba("02100002a"));
  const auto k = clasificar_numero_de_eeuu(*grupos_de_un_numero("021000021"));
  EXPECT_TRUE(k.aba);
  EXPECT_FALSE(clasificar_numero_de_eeuu(*grupos_de_un_numero("021000022")).aba);
}

TEST(ClasificadorDeNumerosEeuu, ZipDelEstado) {
  EXPECT_EQ(zip_del_estado("IL", 627), true);
  EXPECT_EQ(zip_del_estado("IL", 621), false);
  EXPECT_EQ(zip_del_estado("CA", 750), false);
  EXPECT_EQ(zip_del_estado("TX", 750), true);
  EXPECT_EQ(zip_del_estado("NY", 5), true);
  EXPECT_EQ(zip_del_estado("AE", 90), true);
  EXPECT_EQ(zip_del_estado("XX", 100), std::nullopt);
  EXPECT_EQ(zip_del_estado("il", 627), std::nullopt);
  // The list's first and last states, and codes that are not two capitals.
  EXPECT_EQ(zip_del_estado("AL", 350), true);
  EXPECT_EQ(zip_del_estado("AP", 962), true);
  EXPECT_EQ(zip_del_estado("AP", 967), false);
  for (const std::string_view codigo : {"I", "ILL", "", "I[", "@L", "Il", "1L"})
    EXPECT_EQ(zip_del_estado(codigo, 627), std::nullopt) << codigo;
}

// ---- The identifier walk ----

TEST_F(EstadosUnidos, NumerosDelClasificadorConSuContexto) {
  comprobar({
      {"SSN: 123-45-6789", "123-45-6789", categoria::kUsSsn, true},
      {"Social Security No. 123-45-6789", "123-45-6789", categoria::kUsSsn, true},
      {"SSN: 912-34-5678", "912-34-5678", categoria::kUsItin, true},
      {"SSN: 912-34-5678", "912-34-5678", categoria::kUsSsn, false},
      {"ITIN 123-45-6789", "123-45-6789", categoria::kUsSsn, true},
      {"Code 123-45-6789 today", "123-45-6789", categoria::kUsSsn, false},
      {"Code 123-45-6789 today", "123-45-6789", categoria::kIdentificador, false},
      {"Member ID 123-45-6789", "123-45-6789", categoria::kIdentificador, true},
      {"SSN: 666-12-3456", "666-12-3456", categoria::kUsSsn, false},
      {"EIN: 12-3456789", "12-3456789", categoria::kUsEin, true},
      {"EIN: 07-1234567", "07-1234567", categoria::kUsEin, false},
      {"SSN 123456789", "123456789", categoria::kUsSsn, true},
      {"EIN 123456789", "123456789", categoria::kUsEin, true},
      {"EIN 123456789", "123456789", categoria::kUsSsn, false},
      {"EIN 666123456", "666123456", categoria::kUsEin, true},
      {"ID number 666123456", "666123456", categoria::kIdentificador, false},  // EIN-prefixed, no SSN, no routing checksum
      {"Member ID 123456789", "123456789", categoria::kIdentificador, true},   // an SSN that no tax label claims
      {"ID number 021000021", "021000021", categoria::kIdentificador, true},   // no SSN, but the routing checksum holds
      {"SSN 701234567", "701234567", categoria::kUsSsn, true},
      {"EIN 701234567", "701234567", categoria::kUsEin, false},  // 70 is no EIN prefix
      {"Medicare number 1EG4-TE5-MK73", "1EG4-TE5-MK73", categoria::kUsMbi, true},
      {"Medicare number 1SG4-TE5-MK73", "1SG4-TE5-MK73", categoria::kUsMbi, false},
      {"Member ID A12345678", "A12345678", categoria::kIdentificador, true},
      {"Member ID a12345678", "a12345678", categoria::kIdentificador, true},  // the letter is read in capitals
      {"Medicare number 1eg4-te5-mk73", "1eg4-te5-mk73", categoria::kUsMbi, true},
      {"SSN 12-34-5678", "12-34-5678", categoria::kUsSsn, false},  // eight digits tell nothing apart
      {"SSN 1234-56789", "1234-56789", categoria::kUsSsn, false},  // nor nine in another grouping
  });
  // At most one of the number spans for one word.
  const std::string_view texto = "SSN and EIN 123456789";
  int cuantos = 0;
  for (const Tramo& t : correr(texto)) cuantos += t.categoria == categoria::kUsSsn || t.categoria == categoria::kUsItin || t.categoria == categoria::kUsEin || t.categoria == categoria::kIdentificador;
  EXPECT_EQ(cuantos, 1) << describir_tramos(texto, correr(texto));
}

TEST_F(EstadosUnidos, NumerosA_RecibosYReferencias) {
  comprobar({
      {"A-Number: A123456789", "A123456789", categoria::kUsANumber, true},
      {"A-Number: A-123-456-789", "A-123-456-789", categoria::kUsANumber, true},
      {"Alien No. A12345678", "A12345678", categoria::kUsANumber, true},
      {"Alien registration number 123456789", "123456789", categoria::kUsANumber, true},
      {"Alien registration number 123-456-789", "123-456-789", categoria::kUsANumber, true},
      {"Alien registration number 12-345-6789", "12-345-6789", categoria::kUsANumber, false},
      {"Immigration file A1234567", "A1234567", categoria::kUsANumber, true},
      {"Immigration file 123456789", "123456789", categoria::kUsANumber, false},  // the weaker list needs the letter
      {"Order A123456789", "A123456789", categoria::kUsANumber, false},
      {"USCIS receipt number: EAC2190012345", "EAC2190012345", categoria::kUsUscisReceipt, true},
      {"USCIS receipt number: eac2190012345", "eac2190012345", categoria::kUsUscisReceipt, true},
      {"USCIS receipt number: XYZ2190012345", "XYZ2190012345", categoria::kUsUscisReceipt, false},
      {"Our order EAC2190012345", "EAC2190012345", categoria::kUsUscisReceipt, false},
      {"Letter from the Internal Revenue Service. Reference number: W2-88413 applies", "W2-88413", categoria::kUsReference, true},
      {"Letter from the bakery. Reference number: W2-88413 applies", "W2-88413", categoria::kUsReference, false},
      {"Social Security Administration, reference 1EG4TE5MK73", "1EG4TE5MK73", categoria::kUsReference, false},
  });
}

// The agency words count within 200 characters of the code on either side, a word cut by
// that reach reading as its part inside it; and each code of a text reads its own
// surroundings, whichever codes were read before it.
TEST_F(EstadosUnidos, LasReferenciasLeenDoscientosCaracteresAlrededor) {
  const std::string codigo = "Reference number: W2-88413";
  const std::string agencia = "the Internal Revenue Service";
  const auto relleno = [](size_t n) { return std::string(n, ' '); };
  // After the code: "Service" ends 200 characters after the code, or one further.
  const std::string despues = codigo + relleno(200 - agencia.size()) + agencia + ".";
  const std::string cortada_despues = codigo + relleno(201 - agencia.size()) + agencia + ".";
  // Before it: the window starts 200 characters before "W2-88413", at the "I" of "Internal" or one after it.
  const std::string antes = agencia + relleno(200 - (agencia.size() - 4) - 18) + codigo;
  const std::string cortada_antes = agencia + relleno(201 - (agencia.size() - 4) - 18) + codigo;
  // A word cut by the window's start, after an earlier code's window has read it whole, that
  // holds a character of two bytes: its part inside the window is read by characters, not by
  // bytes. The window starts at "I", or one character sooner at the "\u00DC".
  const std::string con_u = "Reference number: W2-88412. Letter from the \u00DC" + agencia.substr(4);
  const std::string antes_con_u = con_u + relleno(200 - (agencia.size() - 4) - 18) + codigo;
  const std::string entera_con_u = con_u + relleno(199 - (agencia.size() - 4) - 18) + codigo;
  const std::string lejos = "From the bakery. " + codigo + " applies" + relleno(450);
  const std::string cerca = "Letter from the Internal Revenue Service. Reference number: W2-88414 applies";
  const std::string lejos_y_cerca = lejos + cerca, cerca_y_lejos = cerca + relleno(450) + lejos,
                    seguidas = cerca + " " + lejos;
  const std::vector<Caso> casos = {
      {despues, "W2-88413", categoria::kUsReference, true},
      {cortada_despues, "W2-88413", categoria::kUsReference, false},
      {antes, "W2-88413", categoria::kUsReference, true},
      {cortada_antes, "W2-88413", categoria::kUsReference, false},
      {antes_con_u, "W2-88413", categoria::kUsReference, true},
      {entera_con_u, "W2-88413", categoria::kUsReference, false},
      {lejos_y_cerca, "W2-88413", categoria::kUsReference, false},
      {lejos_y_cerca, "W2-88414", categoria::kUsReference, true},
      {cerca_y_lejos, "W2-88414", categoria::kUsReference, true},
      {cerca_y_lejos, "W2-88413", categoria::kUsReference, false},
      {seguidas, "W2-88413", categoria::kUsReference, true},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(hay(c.texto, c.valor, c.categoria), c.hay) << c.texto << "\n" << describir_tramos(c.texto, correr(c.texto));
}

// The agency's words are read as folded words whatever their case and whatever stands
// between them: any byte but an ASCII letter or digit ends a word, a long word or a run of
// capitals included.
TEST_F(EstadosUnidos, LasPalabrasDeLaAgenciaSeLeenPlegadas) {
  for (const std::string_view agencia :
       {"the INTERNAL REVENUE SERVICE", "the iNtErNaL rEvEnUe SeRvIcE", "the Internal@Revenue[Service",
        "the Internal`Revenue{Service", "the Internal/Revenue:Service", "the Internal\u00A0Revenue\u2014Service",
        "Internationalisation123 and the Internal Revenue Service", "the Internal Revenue Service, Überprüfung",
        "Ab12Cd34Ef56Gh78 the Internal Revenue Service"}) {
    const std::string texto = "Letter from " + std::string(agencia) + ". Reference number: W2-88413 applies";
    EXPECT_TRUE(hay(texto, "W2-88413", categoria::kUsReference)) << texto << "\n" << describir_tramos(texto, correr(texto));
  }
}

// The text around a code is folded 64 bytes at a time where they are all ASCII, and byte by
// byte where they are not: wherever those blocks fall, a word cut by a block's edge, or one
// with a character of two bytes that goes on into the next block, reads as the same folded
// word, and a word that only starts like a phrase's is none.
TEST_F(EstadosUnidos, LasPalabrasDeLaAgenciaSeLeenEnterasDondeCaigaElBloque) {
  const std::vector<std::pair<std::string_view, bool>> agencias = {
      {"Internal Revenue Service", true}, {"INTERNAL REVENUE SERVICE", true},
      {"Internal Revenue Serv\u00EDce", true}, {"Internal Revenue Serviced", false},
      {"Internal Revenue Serv\u00EDced", false}};
  for (const auto& [agencia, esperada] : agencias)
    for (size_t n = 0; n <= 70; ++n) {
      const std::string texto = "Letter from the" + std::string(n, ' ') + " " + std::string(agencia) +
                                ". Reference number: W2-88413 applies." + std::string(100, ' ');
      EXPECT_EQ(hay(texto, "W2-88413", categoria::kUsReference), esperada) << texto;
    }
}

// The British and the United States reference rules read their phrases before the same
// words in one walk: each code gets the rule of the phrase that stands before it, and only
// that one, whichever pack asks first and whether the other pack is on or not.
TEST_F(EstadosUnidos, LasReferenciasBritanicasYEstadounidensesLeenCadaUnaSuFrase) {
  const std::vector<EtapaDeLasReglas> etapas = etapas_elegidas([](std::string_view n) {
    return n == "word list" || n.starts_with("United States") || n == "British identifiers";
  });
  // The national insurance numbers' walk reads both reference tables too.
  for (const std::string& texto :
       {std::string("Letter from the Internal Revenue Service. Please quote W2-88413; docket number W2-88414 applies."),
        std::string("Letter from the Internal Revenue Service. Please quote AB123456C; docket number AB123456D applies.")}) {
  const std::string a = texto.find("W2-") != std::string::npos ? "W2-88413" : "AB123456C";
  const std::string b = texto.find("W2-") != std::string::npos ? "W2-88414" : "AB123456D";
  const auto referencias = [&](uint32_t mascara) { return referencias_inglesas(texto, mascara, etapas); };
  using V = std::vector<std::string>;
  EXPECT_EQ(referencias(kTodosLosPaquetes), (V{"GB " + a, "US " + b})) << texto;
  EXPECT_EQ(referencias(kPaqueteBritanico), (V{"GB " + a})) << texto;
  EXPECT_EQ(referencias(kTodosLosPaquetes & ~uint32_t{kPaqueteBritanico}), (V{"US " + b})) << texto;
  }
}

// The Australian reference walk, which runs first, takes both reference tables along after
// a label word ("number") and keeps their answers for the British and United States rules:
// those still give each code the rule of its own phrase, under every mix of the packs.
TEST_F(EstadosUnidos, LasReferenciasLeidasPorLaPasadaAustralianaSonLasMismas) {
  const std::vector<EtapaDeLasReglas> etapas = etapas_elegidas([](std::string_view n) {
    return n == "word list" || n == "Australian identifiers" || n.starts_with("United States") ||
           n == "British identifiers";
  });
  const std::string texto =
      "Letter from the Internal Revenue Service. Please quote number W2-88413; docket number W2-88414 applies. "
      "Reference number W2-88415 and number W2-88416.";
  const auto referencias = [&](uint32_t mascara) { return referencias_inglesas(texto, mascara, etapas); };
  const uint32_t sin_australia = kTodosLosPaquetes & ~uint32_t{kPaqueteAustraliano};
  for (const uint32_t otros : {uint32_t{kPaqueteBritanico}, uint32_t{kPaqueteEstadounidense},
                               uint32_t{kPaqueteBritanico | kPaqueteEstadounidense}}) {
    const uint32_t mascara = (sin_australia & ~uint32_t{kPaqueteBritanico | kPaqueteEstadounidense}) | otros;
    EXPECT_EQ(referencias(mascara | kPaqueteAustraliano), referencias(mascara)) << mascara;
  }
  EXPECT_EQ(referencias(kTodosLosPaquetes),
            (std::vector<std::string>{"GB W2-88413", "GB W2-88415", "US W2-88414", "US W2-88415"}));
}

TEST_F(EstadosUnidos, CuentaJuntoAlNumeroDeRuta) {
  comprobar({
      {"Routing number 021000021, account number 123456789012", "123456789012", categoria::kUsCuentaBancaria, true},
      {"ABA 021000021 account no. 4455667788", "4455667788", categoria::kUsCuentaBancaria, true},
      {"ABA 021000022 account no. 4455667788", "4455667788", categoria::kUsCuentaBancaria, false},  // one digit changed
      {"Account number 123456789012, routing number 021000021", "123456789012", categoria::kUsCuentaBancaria, true},
      {"Routing number 021000021, number 123456789012", "123456789012", categoria::kUsCuentaBancaria, false},
      {"Number 021000021, account number 123456789012", "123456789012", categoria::kUsCuentaBancaria, false},
      {"\xE2\x91\x86" "021000021" "\xE2\x91\x86" " 123456789" "\xE2\x91\x88" " 0101", "123456789", categoria::kUsCuentaBancaria, true},
  });
  // 121 bytes between the two numbers: the routing number is not looked at; 120 are near.
  const std::string lejos = "Routing number 021000021" + std::string(106, ' ') + "account number 12345678";
  EXPECT_FALSE(alguno_sobre(lejos, "12345678", {categoria::kUsCuentaBancaria}));
  const std::string cerca = "Routing number 021000021" + std::string(105, ' ') + "account number 12345678";
  EXPECT_TRUE(alguno_sobre(cerca, "12345678", {categoria::kUsCuentaBancaria}));
}

TEST_F(EstadosUnidos, CausasFederales) {
  comprobar({
      {"Case 1:23-cv-04567-ABC", "1:23-cv-04567-ABC", categoria::kUsExpedienteJudicial, true},
      {"Case 1:23-cv-04567", "1:23-cv-04567", categoria::kUsExpedienteJudicial, true},
      {"Case 2:19cr01234", "2:19cr01234", categoria::kUsExpedienteJudicial, true},
      {"Case 1:23-CV-04567-ABC-DEF", "1:23-CV-04567-ABC-DEF", categoria::kUsExpedienteJudicial, true},
      {"Case 1:23-cv-04567-ABCDE", "1:23-cv-04567-ABCDE", categoria::kUsExpedienteJudicial, false},
      {"Case 1:23-cv-04567--AB", "1:23-cv-04567--AB", categoria::kUsExpedienteJudicial, false},
      {"Case 1:23-cv-045678", "1:23-cv-045678", categoria::kUsExpedienteJudicial, false},
      {"Case 1:23-zz-04567", "1:23-zz-04567", categoria::kUsExpedienteJudicial, false},
      {"Case 1:23-cv04567", "1:23-cv04567", categoria::kUsExpedienteJudicial, false},
      {"Case x1:23-cv-04567", "1:23-cv-04567", categoria::kUsExpedienteJudicial, false},
  });
}

TEST_F(EstadosUnidos, GruposRotulados) {
  comprobar({
      {"Policy No: AB 12345", "AB 12345", categoria::kIdentificador, true},
      {"Policy No.: AB 12345", "AB 12345", categoria::kIdentificador, true},
      {"Policy #: AB-12345", "AB-12345", categoria::kIdentificador, true},
      {"Your policy number: AB 12345", "AB 12345", categoria::kIdentificador, true},
      {"NY license no AB 12345", "AB 12345", categoria::kIdentificador, true},
      {"Driver's license no: AB 12345", "AB 12345", categoria::kIdentificador, true},
      {"Policy No: ABCD 1234", "ABCD 1234", categoria::kIdentificador, false},
      {"Big policy No: AB 12345", "AB 12345", categoria::kIdentificador, false},
      {"Policy Code: AB 12345", "AB 12345", categoria::kIdentificador, true},
      {"Weather No: AB 12345", "AB 12345", categoria::kIdentificador, false},
      // The final word in any case, and words that open as one does but are none.
      {"Policy NUMBER: AB 12345", "AB 12345", categoria::kIdentificador, true},
      {"Policy NO AB 12345", "AB 12345", categoria::kIdentificador, true},
      {"Policy nr AB 12345", "AB 12345", categoria::kIdentificador, true},
      {"Policy id: AB 12345", "AB 12345", categoria::kIdentificador, true},
      {"Policy Numbers: AB 12345", "AB 12345", categoria::kIdentificador, false},
      {"Policy Nox: AB 12345", "AB 12345", categoria::kIdentificador, false},
      {"Policy N: AB 12345", "AB 12345", categoria::kIdentificador, false},
      // One space after the word before the group, which is then the final word read by its
      // shape: one that is none, and one whose name word is none.
      {"Policy Nox AB 12345", "AB 12345", categoria::kIdentificador, false},
      {"Weather No AB 12345", "AB 12345", categoria::kIdentificador, false},
      {"Policy No AB 12345 x", "AB 12345", categoria::kIdentificador, true},
      // The name word before the final one: read from the bytes where the word of the text
      // holds more than it, after blanks of any kind, and missing at the text's start.
      {"Auto-policy No: AB 12345", "AB 12345", categoria::kIdentificador, true},
      {"Policy\t No: AB 12345", "AB 12345", categoria::kIdentificador, true},
      {"No: AB 12345", "AB 12345", categoria::kIdentificador, false},
      // A tab before the group, as in a table's row, after a label or after a number.
      {"Policy No:\tAB 12345", "AB 12345", categoria::kIdentificador, true},
      {"Policy No 5\tAB 12345", "AB 12345", categoria::kIdentificador, false},
      // A final word with a byte that is no ASCII is read by its fold, which opens with its
      // first letters, wherever the other byte stands.
      {"Policy Numbér: AB 12345", "AB 12345", categoria::kIdentificador, true},
      {"Policy Nó: AB 12345", "AB 12345", categoria::kIdentificador, true},
      {"Policy Weathér: AB 12345", "AB 12345", categoria::kIdentificador, false},
      // After a run of capitals without digits, the group that opens five words before its digits.
      {"ZZ YY XX WW VV UU TT Policy No: AB CD EF GH IJ 12345", "AB CD EF GH IJ 12345", categoria::kIdentificador, true},
  });
  // Growth stops before the 17th letter or digit.
  const std::string_view largo = "Policy No: ABCDEFGH 12345678 9";
  EXPECT_TRUE(hay(largo, "ABCDEFGH 12345678", categoria::kIdentificador)) << describir_tramos(largo, correr(largo));
  EXPECT_FALSE(hay(largo, "ABCDEFGH 12345678 9", categoria::kIdentificador));
}

TEST_F(EstadosUnidos, CiudadEstadoYZip) {
  comprobar({
      {"Springfield IL 62704", "Springfield IL 62704", categoria::kDireccion, true},
      {"Springfield IL 62704-1234", "Springfield IL 62704-1234", categoria::kDireccion, true},
      {"Springfield IL 627041", "Springfield IL 627041", categoria::kDireccion, false},
      {"Springfield il 62704", "Springfield il 62704", categoria::kDireccion, false},
      {"Springfield, IL 62704", "Springfield, IL 62704", categoria::kDireccion, false},
      {"1 Main St, Springfield, IL 62704", "Springfield, IL 62704", categoria::kDireccion, true},
      {"1 Main St,  Springfield, IL 62704", "Springfield, IL 62704", categoria::kDireccion, false},
      {"Salt Lake City UT 84101", "Salt Lake City UT 84101", categoria::kDireccion, true},
      {"Austin CA 78701", "Austin CA 78701", categoria::kDireccion, false},  // a Texas ZIP after CA
      {"Austin TX 78701", "Austin TX 78701", categoria::kDireccion, true},
      {"Springfield\nIL 62704", "Springfield\nIL 62704", categoria::kDireccion, true},
      {"SPRINGFIELD IL 62704\nnext", "SPRINGFIELD IL 62704", categoria::kDireccion, true},
      {"SPRINGFIELD IL 62704 thanks", "SPRINGFIELD IL 62704", categoria::kDireccion, false},
      {"see: SPRINGFIELD IL 62704", "SPRINGFIELD IL 62704", categoria::kDireccion, false},
  });
  EXPECT_FALSE(alguno_sobre("IL 62704", "IL", {categoria::kDireccion}));  // a state code as the first word
  // Off without the United States pack.
  EXPECT_FALSE(hay("Springfield IL 62704", "Springfield IL 62704", categoria::kDireccion, kTodosLosPaquetes & ~0x010u));
}

// ---- The per-word block ----

TEST_F(EstadosUnidos, CuatroCifrasRotuladas) {
  comprobar({
      {"SSN last 4: 6789", "6789", categoria::kIdentificador, true},
      {"Card ending in 4821.", "4821", categoria::kIdentificador, true},
      {"PIN 4821", "4821", categoria::kIdentificador, true},
      {"PIN: 4821", "4821", categoria::kIdentificador, true},  // punctuation after the label folds away
      {"SSN: ***-**-6789", "6789", categoria::kIdentificador, true},  // the masked part folds away too
      {"SPIN 4821", "4821", categoria::kIdentificador, false},
      {"PIN: room 4821", "4821", categoria::kIdentificador, false},
      {"PIN\n4821", "4821", categoria::kIdentificador, false},
      {"Room 4821", "4821", categoria::kIdentificador, false},
      // The last word before the digits, in any case, or ending in a letter that folds.
      {"pin 4821", "4821", categoria::kIdentificador, true},
      {"P\xC3\xADN 4821", "4821", categoria::kIdentificador, true},
      {"PIN #, 4821", "4821", categoria::kIdentificador, true},
      // Read by characters where one outside ASCII ends the word, stands in the gap or is a
      // mark of its own; a word of them that folds to no label's last word gives nothing.
      {"Passcod\xC3\xA9 4821", "4821", categoria::kIdentificador, true},
      {"PI\xCC\x81N 4821", "4821", categoria::kIdentificador, true},
      {"PIN \xE2\x80\x93 4821", "4821", categoria::kIdentificador, true},
      {"\xC3\x9Altimo n\xC3\xBAmero 4821", "4821", categoria::kIdentificador, false},
      {"PIN c\xC3\xB3" "digo 4821", "4821", categoria::kIdentificador, false},
  });
  // A label outside ASCII near the window's start still counts.
  const std::string acentuada = "P\xC3\xADN" + std::string(34, ' ') + "4821";
  EXPECT_TRUE(hay(acentuada, "4821", categoria::kIdentificador)) << describir_tramos(acentuada, correr(acentuada));
  // A label well inside the window counts however far it stands; one past it does not.
  const std::string lejos = "PIN" + std::string(30, ' ') + "4821";
  EXPECT_TRUE(hay(lejos, "4821", categoria::kIdentificador)) << describir_tramos(lejos, correr(lejos));
  const std::string fuera = "PIN" + std::string(41, ' ') + "4821";
  EXPECT_FALSE(hay(fuera, "4821", categoria::kIdentificador));
  // A label cut off by the 40-character window is the end of a longer word, not the label.
  const std::string cortada = "Aspin" + std::string(37, ' ') + "4821";
  EXPECT_FALSE(hay(cortada, "4821", categoria::kIdentificador));
  const std::string entera = "A pin" + std::string(37, ' ') + "4821";
  EXPECT_TRUE(hay(entera, "4821", categoria::kIdentificador)) << describir_tramos(entera, correr(entera));
}

TEST_F(EstadosUnidos, TelefonoConRayas) {
  const std::string corta = "\xE2\x80\x93", larga = "\xE2\x80\x94";
  const auto tel = [&](std::string_view a, std::string_view r1, std::string_view b, std::string_view r2,
                       std::string_view c) { return std::string(a) + std::string(r1) + std::string(b) + std::string(r2) + std::string(c); };
  const std::string bueno = tel("212", corta, "555", corta, "0134");
  EXPECT_TRUE(hay("Call " + bueno + " now", bueno, categoria::kTelefono));
  const std::string largo = tel("212", larga, "555", larga, "0134");
  EXPECT_TRUE(hay("Call " + largo + ".", largo, categoria::kTelefono));
  for (const std::string& malo : {tel("212", corta, "555", larga, "0134"), tel("212 ", corta, " 555 ", corta, " 0134"),
                                  tel("112", corta, "555", corta, "0134"), tel("212", corta, "155", corta, "0134"),
                                  tel("212", corta, "555", corta, "0134") + corta + "9",
                                  tel("212", corta, "555", corta, "0134") + "x", tel("9212", corta, "555", corta, "0134"),
                                  tel("\xE2\x80\x93" "212", corta, "555", corta, "0134")}) {
    const std::string texto = "Call " + malo + " now";
    bool alguno = false;
    for (const Tramo& t : correr(texto)) alguno = alguno || (t.categoria == categoria::kTelefono && texto.substr(t.inicio, 3) == "212");
    EXPECT_FALSE(alguno) << texto << ": " << describir_tramos(texto, correr(texto));
  }
}

// What the whole orchestrator keeps of them.
TEST_F(EstadosUnidos, SobrevivenAlCierre) {
  const auto queda = [&](std::string_view texto, std::string_view valor, uint8_t categoria) {
    const size_t inicio = texto.find(valor);
    for (const Tramo& t : resultado(texto))
      if (t.inicio == inicio && t.fin == inicio + valor.size() && t.categoria == categoria) return true;
    return false;
  };
  EXPECT_TRUE(queda("SSN: 123-45-6789", "123-45-6789", categoria::kUsSsn));
  EXPECT_TRUE(queda("SSN: 912-34-5678", "912-34-5678", categoria::kUsItin));
  EXPECT_TRUE(queda("Case 1:23-cv-04567-ABC", "1:23-cv-04567-ABC", categoria::kUsExpedienteJudicial));
  EXPECT_TRUE(queda("Springfield IL 62704", "Springfield IL 62704", categoria::kDireccion));
  EXPECT_TRUE(queda("ABA 021000021 account no. 4455667788", "4455667788", categoria::kUsCuentaBancaria));
}

// ---- Through the entry point ----

TEST(EstadosUnidosEnLaEntrada, MotorTaparCubreElSsnYLaCausa) {
  struct Caso {
    std::string_view texto, salida;
  };
  constexpr Caso casos[] = {
      {"SSN: 123-45-6789. Case 1:23-cv-04567-ABC. Mail to 1 Main St, Springfield, IL 62704",
       "SSN: [US_SSN_1]. Case [US_COURT_CASE_1]. Mail to [ADDRESS_1]"},
      // The other finds of the walk and of the word loop, one text each way to the answer.
      {"EIN 12-3456789, Medicare number 1EG4-TE5-MK73, A-Number: A123456789, USCIS receipt number "
       "EAC2190012345, routing number 021000021 account number 4455667788, Policy No: AB 12345, "
       "SSN last 4: 6789, call 212\xE2\x80\x93" "555\xE2\x80\x93" "0134.",
       "EIN [US_EIN_1], Medicare number [US_MBI_1], A-Number: [US_A_NUMBER_1], USCIS receipt number "
       "[US_USCIS_RECEIPT_1], routing number 021000021 account number [US_BANK_ACCOUNT_1], "
       "Policy No: [ID_NUMBER_1], SSN last 4: [ID_NUMBER_2], call [PHONE_1]."},
  };
  for (const Caso& c : casos)
    prueba::en_un_hilo_nuevo([&] {
      const std::string json = prueba::tomar(motor_tapar(prueba::bytes(c.texto), c.texto.size())).value_or("<null>");
      EXPECT_THAT(json, EndsWith(",\"output\":\"" + std::string(c.salida) + "\"}"));
    });
}

}  // namespace
}  // namespace motor
