// The head of the per-word loop through the rule orchestrator: e-mail addresses whole and
// broken, the display name before one, IBANs and ISINs in one word, users at IPv4
// addresses, dotted numbers and key-shaped tokens; and one text through motor_tapar.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "motor/nucleo/categorias.h"
#include "motor/reglas/etapas_de_las_reglas.h"
#include "motor/deteccion/orquestador.h"
#include "motor/texto/huellas.h"
#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/interfaz/motor.h"
#include "motor/nucleo/perfil.h"
#include "motor/interfaz/prueba_de_entradas.h"
#include "motor/reglas/independientes/direcciones_de_red.h"

namespace motor {
namespace {

using ::testing::EndsWith;

constexpr uint32_t kTodos = 0x3FF;

std::string describir(std::string_view texto, const std::vector<Tramo>& ts) {
  std::ostringstream s;
  for (const Tramo& x : ts)
    s << "[" << texto.substr(x.inicio, x.fin - x.inicio) << "]c" << int{x.categoria} << "/" << int{x.confianza} << " ";
  return s.str();
}

struct Caso {
  std::string_view texto;
  std::string_view valor;  // the span expected, or the candidate that must give nothing
  uint8_t categoria;
  int confianza;  // -1: no such span
  bool ocr = false;
};

class CabezaPorPalabra : public ::testing::Test {
 protected:
  // Every span the recognisers pushed, before the closing stage settles them: a run whose
  // closing table is empty hands the span list back as it is.
  std::vector<Tramo> correr(std::string_view texto, bool ocr = false, uint32_t mascara = kTodos) {
    const TablasDeEtapas t = tablas_de_etapas();
    return reconocer_con_etapas(texto, mascara, perfil_, false, {}, ocr, {t.etapas, t.por_palabra, {}}).tramos;
  }
  // The settled result of the whole orchestrator.
  std::vector<Tramo> resultado(std::string_view texto, bool ocr = false) {
    return reconocer_con_todas_las_etapas(texto, kTodos, perfil_, false, {}, ocr).tramos;
  }

  // The confidence of the span over exactly `valor` (its first occurrence) with `categoria`,
  // or -1 when there is none.
  int confianza(std::string_view texto, std::string_view valor, uint8_t categoria, bool ocr = false,
                uint32_t mascara = kTodos) {
    const size_t inicio = texto.find(valor);
    EXPECT_NE(inicio, std::string_view::npos) << valor;
    for (const Tramo& t : correr(texto, ocr, mascara))
      if (t.inicio == inicio && t.fin == inicio + valor.size() && t.categoria == categoria) return t.confianza;
    return -1;
  }

  // Whether a span of `categoria` touches any byte of `valor`.
  bool alguno_sobre(std::string_view texto, std::string_view valor, uint8_t categoria, bool ocr = false) {
    const size_t inicio = texto.find(valor);
    for (const Tramo& t : correr(texto, ocr))
      if (t.categoria == categoria && t.inicio < inicio + valor.size() && t.fin > inicio) return true;
    return false;
  }

  void comprobar(std::initializer_list<Caso> casos) {
    for (const Caso& c : casos) EXPECT_EQ(confianza(c.texto, c.valor, c.categoria, c.ocr), c.confianza) << c.texto;
  }

  Perfil perfil_ = perfil_por_defecto();
};

// ---- The address shapes ----

TEST(DireccionesDeRed, CorreoYDireccionIpv4) {
  EXPECT_TRUE(es_correo_electronico("ana@example.com"));
  EXPECT_TRUE(es_correo_electronico("a@b.\xC3\xA9\xC3\xA9"));  // a two-letter label of two-byte letters
  EXPECT_FALSE(es_correo_electronico("a@b.\xC3\xA9"));
  EXPECT_FALSE(es_correo_electronico("@example.com"));
  EXPECT_FALSE(es_correo_electronico("ana@example"));
  EXPECT_FALSE(es_correo_electronico("ana@example.c"));
  EXPECT_FALSE(es_correo_electronico("ana@b@example.com"));

  const auto ip = leer_ipv4("192.168.1.10");
  ASSERT_TRUE(ip);
  EXPECT_EQ(ip->valores[3], 10);
  EXPECT_EQ(ip->cifras[0], 3);
  for (const std::string_view malo : {"192.168.1.256", "1.2.3", "1.2.3.4.5", "1..2.3", "1.2.3.", "1234.1.1.1", "1.2.3.a"})
    EXPECT_FALSE(leer_ipv4(malo)) << malo;
}

// ---- E-mail addresses ----

TEST_F(CabezaPorPalabra, EnteroYPartido) {
  comprobar(
                  {
                      {"Escribe a ana.lopez@example.com hoy.", "ana.lopez@example.com", categoria::kCorreo, 2},
                      {"Escribe a ana@example.com.", "ana@example.com", categoria::kCorreo, 2},
                      {"Escribe a ana@example hoy.", "ana@example", categoria::kCorreo, -1},
                      // Text recognition put a space before the at sign.
                      {"Mail: ana.lopez @example.com", "ana.lopez @example.com", categoria::kCorreo, 2, true},
                      {"Mail: ana.lopez @example.com", "ana.lopez @example.com", categoria::kCorreo, -1, false},
                      {"Mail: ana_lopez @example.com", "ana_lopez @example.com", categoria::kCorreo, 2, true},
                      {"Mail: analopez @example.com", "analopez @example.com", categoria::kCorreo, -1, true},
                      // The domain cut at the end of a line.
                      {"Correo: ana@exam\nple.com gracias", "ana@exam\nple.com", categoria::kCorreo, 2},
                      {"Correo: ana@exam\r\nple.com gracias", "ana@exam\r\nple.com", categoria::kCorreo, 2},
                      {"Correo: ana@example\n.com gracias", "ana@example\n.com", categoria::kCorreo, 2},
                      {"Nombre\tCorreo: ana@example .com", "ana@example .com", categoria::kCorreo, 2},
                      {"Correo: ana@example .com", "ana@example .com", categoria::kCorreo, -1},
                      // Only a tab of the address's own line lays it out in columns.
                      {"Correo: ana@example .com\tTel.", "ana@example .com", categoria::kCorreo, 2},
                      {"Nombre\tCorreo\nana@example .com", "ana@example .com", categoria::kCorreo, -1},
                      {"Correo: ana@example .com\nNombre\tTel.", "ana@example .com", categoria::kCorreo, -1},
                      {"Correo: ana@exam\n\nple.com", "ana@exam\n\nple.com", categoria::kCorreo, -1},
                      // The at sign read in another code page.
                      {"Correo: ana\xC2\xBF" "example.com.", "ana\xC2\xBF" "example.com", categoria::kCorreo, 2},
                      {"Correo: ana\xC2\xBF example.com.", "ana\xC2\xBF example.com", categoria::kCorreo, 2},
                      {"Correo: ana\xC2\xBF\xC2\xBF" "example.com.", "ana\xC2\xBF\xC2\xBF" "example.com", categoria::kCorreo, 2},
                      // Gaps inside the domain.
                      {"Correo: ana@example. com y nada", "ana@example. com", categoria::kCorreo, 2},
                      {"Correo: ana@example,com y nada", "ana@example,com", categoria::kCorreo, 2},
                      {"Correo: ana@example:es y nada", "ana@example:es", categoria::kCorreo, 2},
                      {"Correo: ana@example. Com y nada", "ana@example. Com", categoria::kCorreo, -1},
                      {"Correo: ana@example. commerce y nada", "ana@example. commerce", categoria::kCorreo, -1},
                      {"Correo: ana@mi -empresa.es y nada", "ana@mi -empresa.es", categoria::kCorreo, 2},
                      {"Correo: ana@mi- empresa.es y nada", "ana@mi- empresa.es", categoria::kCorreo, 2},
                      {"Correo: ana@mi -empresa y nada", "ana@mi -empresa", categoria::kCorreo, -1},
                      {"Correo: ana@ example.com y nada", "ana@ example.com", categoria::kCorreo, 2},
                  });
}

// ---- The display name before an address ----

TEST_F(CabezaPorPalabra, NombreAnteLaDireccion) {
  comprobar(
                  {
                      {"De: Ana P\xC3\xA9rez <ana@example.com>", "Ana P\xC3\xA9rez", categoria::kPersona, 1},
                      {"De: Ana P\xC3\xA9rez (ana@example.com)", "Ana P\xC3\xA9rez", categoria::kPersona, 1},
                      {"De: \"Ana P\xC3\xA9rez\" <ana@example.com>", "Ana P\xC3\xA9rez", categoria::kPersona, 1},
                      {"De: Ana P\xC3\xA9rez, <ana@example.com>", "Ana P\xC3\xA9rez", categoria::kPersona, 1},
                      {"De: Ana P\xC3\xA9rez ana@example.com", "Ana P\xC3\xA9rez", categoria::kPersona, -1},
                      {"Dr. Ana P\xC3\xA9rez <ana@example.com>", "Ana P\xC3\xA9rez", categoria::kPersona, 1},
                      {"escribe a Ana P\xC3\xA9rez <ana@example.com>", "Ana P\xC3\xA9rez", categoria::kPersona, 1},
                      // A role word before the name is no part of it.
                      {"Cliente Ana P\xC3\xA9rez <ana@example.com>", "Ana P\xC3\xA9rez", categoria::kPersona, 1},
                      {"Uno Dos Tres Cuatro Cinco <ana@example.com>", "Dos Tres Cuatro Cinco", categoria::kPersona, 1},
                      {"Ana P\xC3\xA9rez [mailto:ana@example.com]", "Ana P\xC3\xA9rez", categoria::kPersona, 1},
                      {"Ana P\xC3\xA9rez <MAILTO:ana@example.com>", "Ana P\xC3\xA9rez", categoria::kPersona, 1},
                      {"Ana P\xC3\xA9rez [ana@example.com]", "Ana P\xC3\xA9rez", categoria::kPersona, -1},
                      {"Ana P\xC3\xA9rez2 <ana@example.com>", "Ana P\xC3\xA9rez2", categoria::kPersona, -1},
                      // Not after an address that is none.
                      {"De: Ana P\xC3\xA9rez <ana@example>", "Ana P\xC3\xA9rez", categoria::kPersona, -1},
                  });
  const std::string largo = "Maximiliano Bartolomeo Fernandezdelarosa Villanuevadelcastillo <ana@example.com>";
  EXPECT_FALSE(alguno_sobre(largo, "Villanuevadelcastillo", categoria::kPersona)) << describir(largo, correr(largo));
}

// ---- Account and security codes ----

TEST_F(CabezaPorPalabra, CuentasEnUnaPalabra) {
  comprobar(
                  {
                      {"Cuenta ES9121000418450200051332 hoy", "ES9121000418450200051332", categoria::kIban, 2},
                      {"Cuenta es9121000418450200051332 hoy", "es9121000418450200051332", categoria::kIban, 2},
                      {"Cuenta ES91-2100-0418-4502-0005-1332 hoy", "ES91-2100-0418-4502-0005-1332", categoria::kIban, 2},
                      {"Cuenta ES9121000418450200051333 hoy", "ES9121000418450200051333", categoria::kIban, -1},
                      {"Cuenta ES912100041845020005133 hoy", "ES912100041845020005133", categoria::kIban, -1},
                      {"Acciones US0378331005 compradas", "US0378331005", categoria::kIsin, 2},
                      {"Acciones US0378331006 compradas", "US0378331006", categoria::kIsin, -1},
                      {"Acciones XX0378331005 compradas", "XX0378331005", categoria::kIsin, -1},
                      {"Acceso root@192.168.1.10 por ssh", "root@192.168.1.10", categoria::kIdentificador, 2},
                      {"Acceso root@192.168.1.256 por ssh", "root@192.168.1.256", categoria::kIdentificador, -1},
                      {"Acceso 1root@192.168.1.10 por ssh", "1root@192.168.1.10", categoria::kIdentificador, -1},
                  });
}

// ---- Dotted numbers ----

TEST_F(CabezaPorPalabra, NumerosConPuntos) {
  comprobar(
                  {
                      {"IP 192.168.1.10", "192.168.1.10", categoria::kIdentificador, 2},
                      {"la ipv4: 192.168.1.10 del router", "192.168.1.10", categoria::kIdentificador, 2},
                      {"Servidor 192.168.1.10", "192.168.1.10", categoria::kIdentificador, 1},
                      {"192.168.1.10", "192.168.1.10", categoria::kIdentificador, 1},
                      {"la red 10.0.0.1/24 interna", "10.0.0.1/24", categoria::kIdentificador, 1},
                      {"la red 10.0.0.1/+8 interna", "10.0.0.1/+8", categoria::kIdentificador, 1},
                      {"Tel 91.234.56.78", "91.234.56.78", categoria::kTelefono, 1},
                      {"Red 99.234.56.78 interna", "99.234.56.78", categoria::kTelefono, 1},
                      {"Red 51.234.56.78 interna", "51.234.56.78", categoria::kIdentificador, 1},
                      {"Windows\n10.0.190.1", "10.0.190.1", categoria::kIdentificador, 1},
                  });
  for (const std::string_view nada : {"Red 192.168.1.300 interna", "la red 10.0.0.1/33 interna", "la red 10.0.0.1/-1 interna", "la red 10.0.0.1/2x interna", "Red 1.234.56.78 interna",
                                      "Windows 10.0.190.1", "version 12.34.56.78", "Art. 12.34.56.78 de la ley"}) {
    bool hay = false;
    for (const Tramo& t : correr(nada)) hay = hay || t.categoria == categoria::kIdentificador || t.categoria == categoria::kTelefono;
    EXPECT_FALSE(hay) << nada << ": " << describir(nada, correr(nada));
  }
  // The ip word counts only on the same line, and before an exclusion.
  EXPECT_EQ(confianza("IP\n192.168.1.10", "192.168.1.10", categoria::kIdentificador), 1);
  EXPECT_EQ(confianza("IP version 192.168.1.10", "192.168.1.10", categoria::kIdentificador), 2);
}

// ---- Key-shaped tokens ----

TEST_F(CabezaPorPalabra, ClavesConPrefijoYPorEntropia) {
  comprobar(
                  {
                      {"key AKIAIOSFODNN7EXAMPLE ok", "AKIAIOSFODNN7EXAMPLE", categoria::kClave, 2},
                      {"token ghp_a1B2c3D4e5F6g7H8 ok", "ghp_a1B2c3D4e5F6g7H8", categoria::kClave, 2},
                      {"bot xoxb-1234567890-abc ok", "xoxb-1234567890-abc", categoria::kClave, 2},
                      // Eight bytes after the prefix are not enough.
                      {"token ghp_a1B2c3D4 ok", "ghp_a1B2c3D4", categoria::kClave, -1},
                      {"secreto aB3dE5fG7hJ9kL2mN4pQ6rS8tU1vW0xY listo", "aB3dE5fG7hJ9kL2mN4pQ6rS8tU1vW0xY", categoria::kClave, 1},
                      {"secreto aB3dE5fG7hJ9kL2mN4pQ6rS listo", "aB3dE5fG7hJ9kL2mN4pQ6rS", categoria::kClave, -1},  // 23 bytes
                      {"secreto aB3dE5fG7hJ9kL2mN4pQ6rS8tU1vW0x\xC3\xA9 listo", "aB3dE5fG7hJ9kL2mN4pQ6rS8tU1vW0x\xC3\xA9", categoria::kClave,
                       -1},
                      {"secreto aaaaBBBB1111aaaaBBBB1111aaaaBBBB listo", "aaaaBBBB1111aaaaBBBB1111aaaaBBBB", categoria::kClave, -1},
                      {"secreto aB3dE5fG7hJ9kL2mN4pQ6rS8tU1vW0xY.pdf listo", "aB3dE5fG7hJ9kL2mN4pQ6rS8tU1vW0xY.pdf", categoria::kClave,
                       -1},
                      {"ruta aB3dE5fG7hJ9/kL2mN4pQ6r/S8tU1vW0xY listo", "aB3dE5fG7hJ9/kL2mN4pQ6r/S8tU1vW0xY", categoria::kClave, -1},
                      {"nombre configurationManagerForApplicationsV2 listo", "configurationManagerForApplicationsV2", categoria::kClave, -1},
                  });

  // Dot-joined pure segments: refused as an id value or a tag attribute, taken elsewhere.
  const std::string_view token = "ABCDEFGHJKLMNP.0123456789.qrstuvwxyz";
  EXPECT_EQ(confianza(std::string("valor ") + std::string(token) + " listo", token, categoria::kClave), 1);
  EXPECT_EQ(confianza(std::string("{\"id\": \"") + std::string(token) + "\"}", token, categoria::kClave), -1);
  EXPECT_EQ(confianza(std::string("{\\\"id\\\": \\\"") + std::string(token) + "\\\"}", token, categoria::kClave), -1);
  EXPECT_EQ(confianza(std::string("<div data-ref=\"") + std::string(token) + "\">", token, categoria::kClave), -1);
  EXPECT_EQ(confianza(std::string("x > data-ref=\"") + std::string(token) + "\"", token, categoria::kClave), 1);
  EXPECT_EQ(confianza(std::string("urn:uuid:") + std::string(token), token, categoria::kClave), -1);
  // A mixed segment is a key whatever stands before it.
  const std::string_view mezclado = "AbC123dEf456GhI789jKl012";
  EXPECT_EQ(confianza(std::string("{\"id\": \"") + std::string(mezclado) + "\"}", mezclado, categoria::kClave), 1);
}

// What the closing stage keeps of them.
TEST_F(CabezaPorPalabra, SobrevivenAlCierre) {
  const auto hay = [&](std::string_view texto, std::string_view valor, uint8_t categoria, uint8_t conf) {
    const size_t inicio = texto.find(valor);
    for (const Tramo& t : resultado(texto))
      if (t.inicio == inicio && t.fin == inicio + valor.size() && t.categoria == categoria && t.confianza == conf)
        return true;
    return false;
  };
  EXPECT_TRUE(hay("ana@example.com", "ana@example.com", categoria::kCorreo, 2));
  EXPECT_TRUE(hay("IP 192.168.1.10", "192.168.1.10", categoria::kIdentificador, 2));
  EXPECT_TRUE(hay("secreto aB3dE5fG7hJ9kL2mN4pQ6rS8tU1vW0xY listo", "aB3dE5fG7hJ9kL2mN4pQ6rS8tU1vW0xY", categoria::kClave, 1));
  EXPECT_TRUE(hay("Acciones US0378331005 compradas", "US0378331005", categoria::kIsin, 2));
  EXPECT_TRUE(resultado("Acciones US0378331006 compradas").empty());
  EXPECT_TRUE(resultado("Red 192.168.1.300 interna").empty());
}

TEST_F(CabezaPorPalabra, CadaLargoDeLosPrefijosIncorporadosSeEncuentra) {
  // One prefix of every length the built-in table holds, from the shortest to the longest,
  // each with just nine bytes after it, and the longest with one byte too few.
  comprobar(
                  {
                      {"a sk-123456789 b", "sk-123456789", categoria::kClave, 2},
                      {"a AIza123456789 b", "AIza123456789", categoria::kClave, 2},
                      {"a ATATT123456789 b", "ATATT123456789", categoria::kClave, 2},
                      {"a glpat-123456789 b", "glpat-123456789", categoria::kClave, 2},
                      {"a GOCSPX-123456789 b", "GOCSPX-123456789", categoria::kClave, 2},
                      {"a rk_live_123456789 b", "rk_live_123456789", categoria::kClave, 2},
                      {"a GR1348941123456789 b", "GR1348941123456789", categoria::kClave, 2},
                      {"a github_pat_123456789 b", "github_pat_123456789", categoria::kClave, 2},
                      {"a AGE-SECRET-KEY-1123456789 b", "AGE-SECRET-KEY-1123456789", categoria::kClave, 2},
                      {"a AGE-SECRET-KEY-112345678 b", "AGE-SECRET-KEY-112345678", categoria::kClave, -1},
                  });
}

TEST_F(CabezaPorPalabra, UnPrefijoQueAcabaDentroDeUnCaracterNoCuenta) {
  // A catalogue of two prefixes: "caf" and the first byte of "é", and the ASCII "cafe".
  static constexpr uint64_t kSemilla = 0x1234;
  static const uint8_t largos[] = {4};
  static const uint32_t cortes[] = {0, 2};
  static const uint64_t huellas[] = {
      std::min(huella_sembrada(kSemilla, "caf\xC3"), huella_sembrada(kSemilla, "cafe")),
      std::max(huella_sembrada(kSemilla, "caf\xC3"), huella_sembrada(kSemilla, "cafe"))};
  auto catalogo = std::make_shared<CatalogoDeReglas>();
  catalogo->prefijos_de_clave.largos = {kPrestada, largos, 1};
  catalogo->prefijos_de_clave.cortes = {kPrestada, cortes, 2};
  catalogo->prefijos_de_clave.huellas = {kPrestada, huellas, 2};
  catalogo->prefijos_de_clave.semilla = kSemilla;
  perfil_.catalogo = catalogo;
  EXPECT_EQ(confianza("x cafe123456789 y", "cafe123456789", categoria::kClave), 2);
  EXPECT_EQ(confianza("x cafe12345678 y", "cafe12345678", categoria::kClave), -1);  // eight bytes after it
  EXPECT_EQ(confianza("x caf\xC3\xA9" "123456789 y", "caf\xC3\xA9" "123456789", categoria::kClave), -1);
}

TEST_F(CabezaPorPalabra, CadaLargoDePrefijoSeBuscaMientrasDejeMasDeOchoBytesDetras) {
  // Two prefixes of different lengths, "ab_" and "tok_ab": a word is asked for each length
  // in turn, the longer only while more than eight bytes stay after it.
  static constexpr uint64_t kSemilla = 0x4321;
  static const uint8_t largos[] = {3, 6};
  static const uint32_t cortes[] = {0, 1, 2};
  static const uint64_t huellas[] = {huella_sembrada(kSemilla, "ab_"), huella_sembrada(kSemilla, "tok_ab")};
  auto catalogo = std::make_shared<CatalogoDeReglas>();
  catalogo->prefijos_de_clave.largos = {kPrestada, largos, 2};
  catalogo->prefijos_de_clave.cortes = {kPrestada, cortes, 3};
  catalogo->prefijos_de_clave.huellas = {kPrestada, huellas, 2};
  catalogo->prefijos_de_clave.semilla = kSemilla;
  perfil_.catalogo = catalogo;
  struct Caso {
    std::string_view texto, valor;
    int confianza;
  };
  constexpr Caso casos[] = {
      {"x ab_123456789 y", "ab_123456789", 2},
      {"x ab_12345678 y", "ab_12345678", -1},
      {"x tok_ab123456789 y", "tok_ab123456789", 2},  // its first three bytes are no prefix
      {"x tok_ab12345678 y", "tok_ab12345678", -1},
      {"x tok_ac123456789 y", "tok_ac123456789", -1},
  };
  for (const Caso& c : casos) EXPECT_EQ(confianza(c.texto, c.valor, categoria::kClave), c.confianza) << c.texto;
}

// ---- Through the entry point ----

TEST(CabezaPorPalabraEnLaEntrada, MotorTaparCubreElIbanYElCorreo) {
  struct Caso {
    std::string_view texto, salida;
  };
  constexpr Caso casos[] = {
      {"IBAN ES91 2100 0418 4502 0005 1332, correo ana@example.com", "IBAN [IBAN_1], correo [EMAIL_1]"},
      // An IBAN written as one word is this loop's own find.
      {"IBAN ES9121000418450200051332, gracias", "IBAN [IBAN_1], gracias"},
  };
  for (const Caso& c : casos)
    prueba::en_un_hilo_nuevo([&] {
      const std::string json = prueba::tomar(motor_tapar(prueba::bytes(c.texto), c.texto.size())).value_or("<null>");
      EXPECT_THAT(json, EndsWith(",\"output\":\"" + std::string(c.salida) + "\"}"));
    });
}

}  // namespace
}  // namespace motor
