// The session memory file: dates and the marker grammar as tables; the writer and reader
// through the two public entry points, each test on a thread of its own; hand-built files
// for the checks a writer never trips; and a good file damaged one byte at a time.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "motor/nucleo/categorias.h"
#include "motor/nucleo/conversacion.h"
#include "motor/nucleo/marcadores.h"
#include "motor/interfaz/estado_de_la_conversacion.h"
#include "motor/interfaz/estado_del_motor.h"
#include "motor/interfaz/memoria_de_sesion.h"
#include "motor/interfaz/motor.h"
#include "motor/interfaz/prueba_de_entradas.h"

namespace motor {
namespace {

using prueba::bytes;
using prueba::en_un_hilo_nuevo;

// Files are dated and read with this same date unless a test says otherwise, so the reported age
// is 0 days.
constexpr uint32_t kHoy = 20240315;
// A person and an organisation given as outside spans, so the text gives markers whatever
// the rules find.
constexpr std::string_view kTexto = "Hola Ana Ruiz y Aldama SL";
// Offsets are bytes with an exclusive end: "Hola " takes 0-4, "Ana Ruiz" 5-12, " y " 13-15 and
// "Aldama SL" 16-24. Changing kTexto means recounting both spans, because a span outside the text
// makes the whole call answer an error instead of markers.
constexpr std::string_view kTramos =
    R"([{"start":5,"end":13,"cat":"person","conf":"medium"},{"start":16,"end":25,"cat":"org","conf":"medium"}])";

// The raw export answer: status byte and payload; "<null>" for a null block.
std::string exportar(uint32_t fecha) { return prueba::tomar(motor_exportar_conversacion(fecha)).value_or("<null>"); }

// The file of a successful export (the test fails otherwise).
std::string archivo(uint32_t fecha) {
  // The first byte is the status, 0 for success, and the rest is the file. EXPECT is used because
  // ASSERT cannot return from a function with a result, so an empty answer needs its own guard
  // before substr(1).
  const std::string r = exportar(fecha);
  EXPECT_TRUE(!r.empty() && r[0] == '\0') << r;
  return r.empty() ? std::string() : r.substr(1);
}

std::string importar(std::string_view f, uint32_t hoy) {
  return prueba::tomar(motor_importar_conversacion(bytes(f), f.size(), hoy)).value_or("<null>");
}

// Builds the complete failure answer, so comparing against it also proves that no other key is
// present.
std::string error(const std::string& nombre) { return R"({"ok":false,"error":")" + nombre + "\"}"; }

std::string tapar(std::string_view t, std::string_view tramos = kTramos) {
  return prueba::tomar(motor_tapar_con_tramos(bytes(t), t.size(), bytes(tramos), tramos.size())).value_or("<null>");
}

// The markers of an analysis answer's "output", in order.
std::vector<std::string> marcadores(const std::string& json) {
  std::vector<std::string> r;
  // "output" is the last key of the answer, so starting there skips the brackets of "counts",
  // "suggestions" and "staleMarkers". If the key is missing, as in an error answer, both searches
  // give npos and the list comes back empty. Any bracket in the text itself would be taken for a
  // marker, so the test texts hold none.
  const size_t salida = json.find("\"output\":");
  for (size_t i = json.find('[', salida); i != std::string::npos; i = json.find('[', i + 1)) {
    const size_t fin = json.find(']', i);
    if (fin == std::string::npos) break;
    r.push_back(json.substr(i, fin - i + 1));
  }
  return r;
}

// The sum sits at offset 16, after magic 4, version 2, reserved 2, date 4, language 1 and three
// zero bytes. It is defined over the file with its own eight bytes zero, so they are cleared
// before it is computed; otherwise stamping a file twice would give two different sums. It is
// written low byte first. The string must already hold the 24-byte header.
void poner_suma(std::string& f) {
  std::memset(f.data() + 16, 0, 8);
  uint64_t s = suma_fnv_de_secciones({f});
  for (int i = 0; i < 8; ++i, s >>= 8) f[16 + i] = char(s & 0xFF);
}

// A file built by hand, field by field; `cerrar` stamps the sum.
struct Archivo {
  std::string b;
  // Writes the whole 24-byte header: 4 + 2 + 2 + 4 + 1 bytes of fields, then 11 zeros that are the
  // three reserved bytes and the eight of the sum. The sections must then be appended in file
  // order, since nothing here checks it.
  explicit Archivo(uint32_t fecha = kHoy, uint8_t idioma = 0) {
    b = "OSM1";
    u16(1).u16(0).u32(fecha);
    b.push_back(char(idioma));
    b.append(11, '\0');
  }
  Archivo& u16(uint16_t v) {
    b.push_back(char(v & 0xFF));
    b.push_back(char(v >> 8));
    return *this;
  }
  Archivo& u32(uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(char((v >> (8 * i)) & 0xFF));
    return *this;
  }
  // The length is cut to 16 bits, so a text above 65535 bytes would get a wrong prefix. The
  // longest one used here has 1025.
  Archivo& corto(std::string_view t) {
    u16(uint16_t(t.size()));
    b.append(t);
    return *this;
  }
  // The marker has a 16-bit length but the value a 32-bit one, which lets a test write a value of
  // 65537 bytes.
  Archivo& valor(std::string_view marcador, std::string_view v) {
    corto(marcador).u32(uint32_t(v.size()));
    b.append(v);
    return *this;
  }
  // Three zero counts, for the remembered, learned and forgotten names, which end a complete file.
  Archivo& sin_nombres() { return u32(0).u32(0).u32(0); }
  // Must be the last call: bytes appended afterwards are not covered by the sum. The returned copy
  // is independent of the builder.
  std::string cerrar() {
    poner_suma(b);
    return b;
  }
};

// A text and a number after it (without the literal-plus-temporary form g++ 12 warns on).
std::string con_numero(std::string_view t, int n) { return std::string(t).append(std::to_string(n)); }

std::string etiqueta(uint8_t c, uint8_t idioma = 0) { return std::string(etiqueta_de_categoria(c, idioma)); }

// Imports into a fresh conversation of language `idioma` on this thread.
std::string importar_en_nueva(std::string_view f, uint8_t idioma = 0, uint32_t hoy = kHoy) {
  // Import refuses a conversation that already holds anything, so starting a new one first lets
  // many cases run one after another on the same thread without affecting each other.
  motor_nueva_conversacion(idioma);
  return importar(f, hoy);
}

// The century years separate the leap rules: 2000 divides by 400 and has a 29 February, 2100 does
// not. The range ends are tested on both sides of 19700101 and at 99991231.
TEST(MemoriaDeSesion, FechasDelMotor) {
  struct Caso {
    uint32_t fecha;
    bool valida;
  };
  for (const Caso c : {Caso{0, false}, {20230229, false}, {20240229, true}, {20000229, true}, {21000229, false},
                       {19691231, false}, {19700101, true}, {99991231, true}, {20241301, false}, {20240100, false},
                       {20240431, false}, {20240430, true}})
    EXPECT_EQ(es_fecha_del_motor_valida(c.fecha), c.valida) << c.fecha;
  struct Dias {
    uint32_t a, b;
    int64_t dias;
  };
  // The difference is signed, second date minus first. From 20231215 to 20240301 there are 16 days
  // left in December, 31 in January, 29 in the leap February and 1 in March, which makes 77.
  for (const Dias d : {Dias{20240101, 20240131, 30}, {20240131, 20240101, -30}, {20231215, 20240301, 77},
                       {20240101, 20230101, -365}, {19700101, 99991231, 2932896}})
    EXPECT_EQ(dias_entre_fechas(d.a, d.b), d.dias) << d.a << " " << d.b;
  // An impossible date on either side gives no day count, so it cannot pass for a difference of
  // some days.
  EXPECT_FALSE(dias_entre_fechas(20240101, 0));
  EXPECT_FALSE(dias_entre_fechas(20230229, 20240101));
}

TEST(MemoriaDeSesion, GramaticaDelMarcador) {
  // The number is what follows the last underscore, so a label may hold underscores itself.
  const auto p = partir_marcador("[A_B_7]");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->etiqueta, "A_B");
  EXPECT_EQ(p->numero, 7u);
  // The grammar alone accepts an empty label, and numbers up to the largest 32-bit value. One
  // more, 4294967296, is among the rejected forms below, as are zero and leading zeros.
  EXPECT_EQ(partir_marcador("[_4294967295]")->numero, 4294967295u);
  for (const std::string_view no : {"[A_07]", "[A_0]", "[A_]", "[A7]", "A_7", "[A_4294967296]", "[A_1x]", "[]", "["})
    EXPECT_FALSE(partir_marcador(no)) << no;
}

// The 42 bytes are the 24-byte header, a 2-byte counter count, a 4-byte value count and three
// 4-byte name counts.
TEST(MemoriaDeSesion, UnaConversacionVaciaDa42Bytes) {
  en_un_hilo_nuevo([] {
    EXPECT_EQ(exportar(kHoy), "\x01SinConversacion");
    EXPECT_EQ(importar("", kHoy), error("SinConversacion"));
    motor_nueva_conversacion(2);
    const std::string f = archivo(kHoy);
    ASSERT_EQ(f.size(), 42u);
    // The explicit length 6 is needed because the expected bytes end in a zero, where a plain
    // literal would stop.
    EXPECT_EQ(f.substr(0, 6), std::string("OSM1\x01\x00", 6));
    // Offset 12 is the language byte, after the magic, version, reserved field and date.
    EXPECT_EQ(f[12], 2);
    EXPECT_EQ(importar_en_nueva(f, 2),
              R"({"ok":true,"fecha":20240315,"dias":0,"caducidad_comprobada":true,"valores":0,"recordados":0,)"
              R"("aprendidos":0,"olvidados":0,"contadores":{},"contadores_opacos":{}})");
  });
}

TEST(MemoriaDeSesion, LaExportacionRechazaFechasImposibles) {
  en_un_hilo_nuevo([] {
    motor_nueva_conversacion(0);
    // 100000000 has nine digits and lies above the last accepted date. The expected literal is
    // split in two because the F of the name is a hexadecimal digit and would otherwise be read as
    // part of the \x01 escape.
    for (const uint32_t mala : {0u, 20230229u, 21000229u, 19691231u, 100000000u})
      EXPECT_EQ(exportar(mala), "\x01" "FechaDelLlamanteInvalida") << mala;
    for (const uint32_t buena : {20240229u, 20000229u, 19700101u, 99991231u}) EXPECT_EQ(archivo(buena).size(), 42u);
  });
}

TEST(MemoriaDeSesion, CaducaALos31Dias) {
  en_un_hilo_nuevo([] {
    motor_nueva_conversacion(0);
    const std::string f = archivo(20240101);
    struct Caso {
      uint32_t hoy;
      std::string prefijo;
    };
    // Day 30 is still accepted and day 31 refused. A file dated after the caller's today is
    // accepted too, with a negative age. The expected text is compared as a prefix, so accepted
    // cases name only the fields that matter here.
    for (const Caso& c : {Caso{20240131, R"({"ok":true,"fecha":20240101,"dias":30,)"},
                          Caso{20240201, error("Caducada")},
                          Caso{20231231, R"({"ok":true,"fecha":20240101,"dias":-1,)"},
                          Caso{0, error("FechaDelLlamanteInvalida")},
                          Caso{20240230, error("FechaDelLlamanteInvalida")}})
      EXPECT_EQ(importar_en_nueva(f, 0, c.hoy).substr(0, c.prefijo.size()), c.prefijo) << c.hoy;
  });
}

// Round trip: the restored conversation gives a known value its marker again and a new
// value the next number of its category.
TEST(MemoriaDeSesion, IdaYVueltaConservaMarcadoresYContadores) {
  en_un_hilo_nuevo([] {
    motor_nueva_conversacion(1);
    const std::string antes = tapar(kTexto);
    const std::vector<std::string> dados = marcadores(antes);
    // At least two, not exactly two, because the rules may find values beyond the given spans. A
    // failed ASSERT leaves only this lambda.
    ASSERT_GE(dados.size(), 2u) << antes;
    const std::string f = archivo(kHoy);
    const std::string resumen = importar_en_nueva(f, 1);
    // The first 49 characters stop inside the key "caducidad_comprobada", just past the date and
    // the age.
    EXPECT_EQ(resumen.substr(0, 49), R"({"ok":true,"fecha":20240315,"dias":0,"caducidad_c)");
    // The comma closes the number, so an expected 2 does not match 20.
    EXPECT_NE(resumen.find("\"valores\":" + std::to_string(dados.size()) + ","), std::string::npos) << resumen;
    // Cuts the counters object, up to its first closing brace, out of the analysis made before the
    // export. The import summary must contain the same text, so labels, order and last numbers all
    // survived.
    const std::string contadores = antes.substr(antes.find("\"contadores\":"));
    EXPECT_NE(resumen.find(contadores.substr(0, contadores.find('}') + 1)), std::string::npos) << resumen;
    EXPECT_EQ(marcadores(tapar(kTexto)), dados);
    // Drops the number and the closing bracket: "[X_1]" becomes "[X". Ana Ruiz took number 1, so
    // the unseen Luis Mora must get "_2]".
    const std::string de_persona = dados[0].substr(0, dados[0].rfind('_'));
    EXPECT_EQ(marcadores(tapar("Luis Mora", R"([{"start":0,"end":9,"cat":"person","conf":"medium"}])")),
              std::vector<std::string>{de_persona + "_2]"});
    // The restored conversation now holds markers, so even the file it came from is refused.
    EXPECT_EQ(importar(f, kHoy), error("SesionNoVacia"));
  });
}

TEST(MemoriaDeSesion, UnaConversacionConMarcadoresNoSeLlena) {
  en_un_hilo_nuevo([] {
    motor_nueva_conversacion(0);
    // Exported before anything is covered, so this is a sound file that would load into a fresh
    // conversation. Together with the garbage and the empty input it shows that the state of the
    // conversation is checked before the file is looked at.
    const std::string vacio = archivo(kHoy);
    tapar(kTexto);
    for (const std::string& f : {vacio, std::string("basura"), std::string()})
      EXPECT_EQ(importar(f, kHoy), error("SesionNoVacia"));
  });
}

TEST(MemoriaDeSesion, OtroIdiomaSoloTrasLasComprobacionesDelArchivo) {
  en_un_hilo_nuevo([] {
    motor_nueva_conversacion(0);
    tapar(kTexto);
    std::string f = archivo(kHoy);
    EXPECT_EQ(importar_en_nueva(f, 3), error("IdiomaDiscrepante"));
    // kHoy + 100 is 20240415, which is 31 days after 20240315 and so one day too old.
    EXPECT_EQ(importar_en_nueva(f, 0, kHoy + 100), error("Caducada"));
    // The extra byte is covered by a new sum, so the file gets past the sum check and fails on its
    // length. Language 3 is also wrong here, and the answer shows that the language is compared
    // later.
    f.push_back('x');
    poner_suma(f);
    EXPECT_EQ(importar_en_nueva(f, 3), error("BytesSobrantes"));
  });
}

// Every byte of a real file changed in turn: the header fields report their own error
// before the sum is looked at; any other change is caught by the sum.
TEST(MemoriaDeSesion, UnByteCambiadoCualquieraSeDetecta) {
  en_un_hilo_nuevo([] {
    motor_nueva_conversacion(4);
    tapar(kTexto);
    const std::string bueno = archivo(kHoy);
    // Makes sure the file has entries after the fixed 42 bytes, so that the loop also damages
    // labels, markers and values.
    ASSERT_GT(bueno.size(), 42u);
    for (size_t i = 0; i < bueno.size(); ++i) {
      std::string f = bueno;
      // XOR with a nonzero constant changes every byte whatever it held. The language byte 4
      // becomes 161, far outside 0-5. Bytes 8-11, the date, are expected to fail on the sum
      // because the date is judged only after it, and bytes 16-23 are the sum itself.
      f[i] = char(f[i] ^ 0xA5);
      std::string esperado = "SumaIncorrecta";
      if (i < 4) esperado = "MagicIncorrecto";
      else if (i < 6) esperado = "FormatoDesconocido";
      else if (i == 12) esperado = "IdiomaDesconocido";
      else if (i == 6 || i == 7 || (i >= 13 && i < 16)) esperado = "ReservadoNoCero";
      EXPECT_EQ(importar_en_nueva(f, 4), error(esperado)) << "byte " << i;
    }
    EXPECT_EQ(importar_en_nueva(bueno + "x", 4), error("SumaIncorrecta"));
    // The same shortened file is tried twice: with the old sum it fails on the sum, and with a
    // fresh one the reader gets as far as the missing byte.
    std::string corto = bueno.substr(0, bueno.size() - 1);
    EXPECT_EQ(importar_en_nueva(corto, 4), error("SumaIncorrecta"));
    poner_suma(corto);
    EXPECT_EQ(importar_en_nueva(corto, 4), error("Truncado"));
    // All these lengths are below the 24 header bytes, and a short header is reported before its
    // magic is read, even at length 0.
    for (size_t largo : {0, 3, 5, 7, 11, 12, 13, 15, 23})
      EXPECT_EQ(importar_en_nueva(bueno.substr(0, largo), 4), error("Truncado")) << largo;
    EXPECT_EQ(importar_en_nueva(bueno, 4).substr(0, 10), R"({"ok":true)");
  });
}

// Files no writer makes: each check of the sections by a file that trips it alone.
TEST(MemoriaDeSesion, ComprobacionesDeLasSecciones) {
  // Despite the variable's name, this is the language 0 label of kDni. The cases need only a label
  // known in the file's language.
  const std::string email = etiqueta(categoria::kDni);
  // An empty `esperado` means that the file must load; otherwise it is the error name.
  struct Caso {
    std::string nombre;
    std::string archivo;
    std::string esperado;
  };
  // Number 3 is compared with the counters below: a counter of 3 covers it, while 2, or no counter
  // at all, is too low.
  const std::string ma = "[" + email + "_3]";
  // Several files stop right after the bad field, with later sections missing. They still give the
  // field's own error, so lengths and counts are checked as they are read; 1025 counters are
  // refused without a single one following. Oversized cases are one above the limit: 1025 against
  // 1024, 65537 against 65536, 32769 against 32768. The file above 16 MiB is all 'x', so its size
  // is judged before its magic. The "?" stands in when the labels of languages 0 and 1 coincide,
  // as a shared label would be known.
  std::vector<Caso> casos = {
      {"etiqueta opaca con rayas", Archivo().u16(1).corto("A_B").u32(7).u32(1).valor("[A_B_7]", "x1").sin_nombres().cerrar(), ""},
      {"contador igual al mayor", Archivo().u16(1).corto(email).u32(3).u32(1).valor(ma, "v1").sin_nombres().cerrar(), ""},
      {"contador por debajo", Archivo().u16(1).corto(email).u32(2).u32(1).valor(ma, "v1").sin_nombres().cerrar(), "ContadorPorDebajo"},
      {"sin contador", Archivo().u16(0).u32(1).valor(ma, "v1").sin_nombres().cerrar(), "ContadorPorDebajo"},
      {"opaco por debajo", Archivo().u16(1).corto("A_B").u32(6).u32(1).valor("[A_B_7]", "x1").sin_nombres().cerrar(), "ContadorOpacoPorDebajo"},
      {"valor repetido", Archivo().u16(1).corto(email).u32(3).u32(2).valor(ma, "v1").valor("[" + email + "_1]", "v1").sin_nombres().cerrar(), "Duplicada"},
      {"marcador repetido", Archivo().u16(1).corto(email).u32(3).u32(2).valor(ma, "v1").valor(ma, "v2").sin_nombres().cerrar(), "Duplicada"},
      {"contador repetido", Archivo().u16(2).corto(email).u32(3).corto(email).u32(3).u32(0).sin_nombres().cerrar(), "Duplicada"},
      {"etiqueta de otro idioma", Archivo().u16(1).corto(etiqueta(categoria::kDni, 1) == email ? "?" : etiqueta(categoria::kDni, 1)).u32(1).u32(0).sin_nombres().cerrar(), "CategoriaDesconocida"},
      {"contador en minusculas", Archivo().u16(1).corto("abc").u32(1).u32(0).sin_nombres().cerrar(), "CategoriaDesconocida"},
      {"contador vacio", Archivo().u16(1).corto("").u32(1).cerrar(), "EntradaVacia"},
      {"contador largo", Archivo().u16(1).corto(std::string(1025, 'A')).u32(1).cerrar(), "EntradaDemasiadoLarga"},
      {"valor vacio", Archivo().u16(0).u32(1).valor("[A_1]", "").cerrar(), "EntradaVacia"},
      {"valor largo", Archivo().u16(1).corto("A").u32(1).u32(1).valor("[A_1]", std::string(65537, 'v')).cerrar(), "EntradaDemasiadoLarga"},
      {"valor no utf8", Archivo().u16(1).corto("A").u32(1).u32(1).valor("[A_1]", "\xC3(").cerrar(), "Utf8Invalido"},
      {"demasiados contadores", Archivo().u16(1025).cerrar(), "DemasiadasEntradas"},
      {"demasiados valores", Archivo().u16(0).u32(32769).cerrar(), "DemasiadasEntradas"},
      {"recordado sin aprender", Archivo().u16(0).u32(0).u32(1).corto("Ana").u32(0).u32(0).cerrar(), "Incoherente"},
      {"aprendido y olvidado", Archivo().u16(0).u32(0).u32(0).u32(1).corto("Ana").u32(1).corto("Ana").cerrar(), "Incoherente"},
      {"nombre repetido", Archivo().u16(0).u32(0).u32(0).u32(2).corto("Ana").corto("Ana").u32(0).cerrar(), "Duplicada"},
      {"version 2", [] { Archivo a; a.b[4] = 2; a.u16(0).u32(0).sin_nombres(); return a.cerrar(); }(), "FormatoDesconocido"},
      {"fecha imposible", Archivo(20230229).u16(0).u32(0).sin_nombres().cerrar(), "FechaInvalida"},
      {"mas de 16 MiB", std::string(kTamanoMaximoDeMemoria + 1, 'x'), "DemasiadoGrande"},
      {"seccion cortada", Archivo().u16(0).u32(0).u32(0).cerrar(), "Truncado"},
  };
  // The counter of 9 keeps an ordinary marker number from being above its counter, so the marker's
  // form is what fails. "[a_1]" is added to the forms of the grammar test because the import also
  // refuses lower-case labels.
  for (const std::string_view no : {"[A_07]", "[A_0]", "[A_]", "[A7]", "A_7", "[A_4294967296]", "[a_1]"})
    casos.push_back({std::string(no), Archivo().u16(1).corto("A").u32(9).u32(1).valor(no, "v1").sin_nombres().cerrar(), "EtiquetaInvalida"});
  // A label of another language fails as EtiquetaInvalida inside a marker, but as
  // CategoriaDesconocida when it names a counter.
  casos.push_back({"etiqueta de otro idioma en un marcador",
                   Archivo().u16(0).u32(1).valor("[" + etiqueta(categoria::kPersona, 1) + "_1]", "v1").sin_nombres().cerrar(), "EtiquetaInvalida"});
  // One name above the limit of 2048. The names are all different, so repetition cannot be the
  // cause, and none is among the learned terms, which would be Incoherente had the count not been
  // checked first.
  Archivo muchos;
  muchos.u16(0).u32(0).u32(2049);
  for (int i = 0; i < 2049; ++i) muchos.corto(con_numero("n", i));
  casos.push_back({"2049 recordados", muchos.u32(0).u32(0).cerrar(), "DemasiadasEntradas"});
  en_un_hilo_nuevo([&] {
    for (const Caso& c : casos) {
      const std::string r = importar_en_nueva(c.archivo);
      if (c.esperado.empty()) EXPECT_EQ(r.substr(0, 10), R"({"ok":true)") << c.nombre << ": " << r;
      else EXPECT_EQ(r, error(c.esperado)) << c.nombre;
    }
  });
}

TEST(MemoriaDeSesion, LaClaveValeComoEtiquetaDondeElIdiomaLaAdmite) {
  // Code 4 is marked for French; its key differs from its French label.
  ASSERT_NE(etiqueta(4, 3), etiqueta(4, 0));
  // In language 3 both the key and the label of that language lead to code 4. In language 0 the
  // French label is unknown, which is answered with 255.
  EXPECT_EQ(categoria_de_la_etiqueta(etiqueta(4, 0), 3), 4);
  EXPECT_EQ(categoria_de_la_etiqueta(etiqueta(4, 3), 3), 4);
  EXPECT_EQ(categoria_de_la_etiqueta(etiqueta(4, 3), 0), 255);
  en_un_hilo_nuevo([] {
    // The counter is stored under the key, yet the summary lists it under the French label: the
    // import resolves it to the category instead of keeping it as an opaque label.
    const std::string r = importar_en_nueva(Archivo(kHoy, 3).u16(1).corto(etiqueta(4, 0)).u32(5).u32(0).sin_nombres().cerrar(), 3);
    EXPECT_NE(r.find("\"contadores\":{\"" + etiqueta(4, 3) + "\":5}"), std::string::npos) << r;
  });
}

// A store whose name lists outgrew the reader's limits still exports to a file that loads:
// the oldest names go, and a remembered name whose learned term went goes with it.
TEST(MemoriaDeSesion, LaExportacionAcotaLasListasDeNombres) {
  en_un_hilo_nuevo([] {
    motor_nueva_conversacion(0);
    {
      // The enclosing block ends this handle before the export enters the engine on the same
      // thread.
      auto del_hilo = ParteDelHilo<ConversacionDelHilo>::cambiar();
      AlmacenDeMarcadores& a = del_hilo->conversacion->almacen;
      for (int i = 0; i < 2100; ++i) {
        a.aprendidos.push_back(con_numero("termino ", i));
        a.recordados.push_back(con_numero("termino ", i));
      }
      // This name is both learned and forgotten, which the reader would refuse as Incoherente, so
      // the export has to leave it out of the learned terms.
      a.aprendidos.push_back("olvidado");
      for (int i = 0; i < 33000; ++i) a.olvidados.insert(con_numero("o", i));
      a.olvidados.insert("olvidado");
    }
    const std::string f = archivo(kHoy);
    const std::string r = importar_en_nueva(f);
    EXPECT_NE(r.find(R"("recordados":2048,"aprendidos":2048,"olvidados":32768)"), std::string::npos) << r;
    auto del_hilo = ParteDelHilo<ConversacionDelHilo>::leer();
    const AlmacenDeMarcadores& a = del_hilo->conversacion->almacen;
    // With "olvidado" removed first, 2100 learned terms remain and the 2100 - 2048 = 52 oldest go,
    // numbers 0 to 51. Trimming before that removal would start the list at 53.
    EXPECT_EQ(a.aprendidos.front(), "termino 52");
    EXPECT_EQ(a.aprendidos.back(), "termino 2099");
    EXPECT_EQ(a.recordados.front(), "termino 52");
  });
}

// What a store can hold that no file can: each fails the export by name, the conversation
// kept as it was.
TEST(MemoriaDeSesion, LaExportacionRechazaLoQueElArchivoNoAdmite) {
  struct Caso {
    std::string nombre;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*estropear)(AlmacenDeMarcadores&);
    std::string esperado;
  };
  // The store's counters are 64 bits wide and the file's 32, so 2^32 is the first that does not
  // fit. An opaque label must not be a category's label in another marker language either: the one
  // used is of language 2, while the conversation is in language 0.
  const std::vector<Caso> casos = {
      {"contador de 2^32", [](AlmacenDeMarcadores& a) { a.contadores[categoria::kPersona] = uint64_t{1} << 32; }, "ContadorDemasiadoAlto"},
      {"opaco en minusculas", [](AlmacenDeMarcadores& a) { a.contadores_opacos.push_back({"abc", 1}); }, "CategoriaDesconocida"},
      {"opaco que es etiqueta",
       [](AlmacenDeMarcadores& a) { a.contadores_opacos.push_back({std::string(etiqueta_de_categoria(categoria::kPersona, 2)), 1}); },
       "CategoriaDesconocida"},
      {"opaco repetido",
       [](AlmacenDeMarcadores& a) {
         a.contadores_opacos.push_back({"XQ", 1});
         a.contadores_opacos.push_back({"XQ", 2});
       },
       "Duplicada"},
      {"opaco largo", [](AlmacenDeMarcadores& a) { a.contadores_opacos.push_back({std::string(1025, 'X'), 1}); },
       "EntradaDemasiadoLarga"},
      {"nombre vacio", [](AlmacenDeMarcadores& a) { a.olvidados.insert(""); }, "EntradaVacia"},
  };
  for (const Caso& c : casos) {
    en_un_hilo_nuevo([&] {
      motor_nueva_conversacion(0);
      // The write handle is a temporary that ends with this statement, before the export below.
      c.estropear(ParteDelHilo<ConversacionDelHilo>::cambiar()->conversacion->almacen);
      EXPECT_EQ(exportar(kHoy), "\x01" + c.esperado) << c.nombre;
    });
  }
}

// The reuse keys of a restored value are those the placeholder stage would have made: the
// collapsed form, and the person's first and last words.
TEST(MemoriaDeSesion, LaImportacionReconstruyeLasClavesDeReutilizacion) {
  const std::string persona = "[" + etiqueta(categoria::kPersona) + "_1]";
  // The value has two spaces so that its exact and collapsed forms differ, and the counter of 4 is
  // above the only marker, number 1.
  const std::string f = Archivo().u16(1).corto(etiqueta(categoria::kPersona)).u32(4).u32(1).valor(persona, "Ana  Ruiz").sin_nombres().cerrar();
  en_un_hilo_nuevo([&] {
    ASSERT_EQ(importar_en_nueva(f).substr(0, 10), R"({"ok":true)");
    auto del_hilo = ParteDelHilo<ConversacionDelHilo>::leer();
    const AlmacenDeMarcadores& a = del_hilo->conversacion->almacen;
    EXPECT_EQ(a.marcador_por_forma.at("Ana Ruiz"), persona);
    EXPECT_EQ(a.marcador_por_valor.at("Ana  Ruiz"), persona);
    EXPECT_EQ(a.contadores.at(categoria::kPersona), 4u);
    // One variant comes from the first word and one from the last, and both lead to the same
    // single marker.
    ASSERT_EQ(a.marcador_por_variante.size(), 2u);
    for (const auto& [clave, marcadores] : a.marcador_por_variante) EXPECT_EQ(marcadores, std::vector<std::string>{persona}) << clave;
  });
  // A new person gets number 5, the saved counter plus one. Counting the restored values would
  // give 2 and could repeat a number already handed out.
  en_un_hilo_nuevo([&] {
    motor_nueva_conversacion(0);
    importar(f, kHoy);
    EXPECT_EQ(marcadores(tapar("Luis Mora", R"([{"start":0,"end":9,"cat":"person","conf":"medium"}])")),
              std::vector<std::string>{"[" + etiqueta(categoria::kPersona) + "_5]"});
  });
}

TEST(MemoriaDeSesion, ListasDerivadasDeLosValores) {
  const std::string e240 = etiqueta(categoria::kTelefono), e233 = etiqueta(categoria::kIdentificador), org = etiqueta(categoria::kOrganizacion);
  Archivo a;
  // The value count 305 must match the entries appended below: 300 + 2 + 3. Each counter equals
  // its category's highest marker number, the lowest the reader accepts.
  a.u16(3).corto(e240).u32(300).corto(e233).u32(2).corto(org).u32(3).u32(305);
  for (int i = 1; i <= 300; ++i) a.valor(con_numero("[" + e240 + "_", i) + "]", con_numero("v", 1000 + i));
  // The two values lie on either side of a length limit: the one of 8 characters is left out of
  // referencias_exactas and the one of 9 is kept.
  a.valor("[" + e233 + "_1]", "ocho1234").valor("[" + e233 + "_2]", "nueve1234");
  // Of the three companies only "Northwind Traders" becomes a remembered value: "Aldama" is a
  // single word and "Olvidada SL" is in the file's forgotten list.
  a.valor("[" + org + "_1]", "Aldama").valor("[" + org + "_2]", "Northwind Traders").valor("[" + org + "_3]", "Olvidada SL");
  a.u32(0).u32(0).u32(1).corto("Olvidada SL");
  const std::string f = a.cerrar();
  en_un_hilo_nuevo([&] {
    ASSERT_EQ(importar_en_nueva(f).substr(0, 10), R"({"ok":true)");
    auto del_hilo = ParteDelHilo<ConversacionDelHilo>::leer();
    const AlmacenDeMarcadores& s = del_hilo->conversacion->almacen;
    // The 300 telephone values run from v1001 to v1300. The list stops at 256 and keeps the first
    // ones in file order, so it ends at v1256.
    ASSERT_EQ(s.valores_exactos.size(), 256u);
    EXPECT_EQ(s.valores_exactos.front(), "v1001");
    EXPECT_EQ(s.valores_exactos.back(), "v1256");
    EXPECT_EQ(s.referencias_exactas, std::vector<std::string>{"nueve1234"});
    ASSERT_EQ(s.valores_recordados.size(), 1u);
    EXPECT_EQ(s.valores_recordados[0].valor, "Northwind Traders");
    EXPECT_EQ(s.valores_recordados[0].categoria, categoria::kOrganizacion);
    // The limits above apply only to the derived lists; every restored marker keeps its place in
    // the order.
    EXPECT_EQ(s.orden_de_marcadores.size(), 305u);
    // A restored company is found again from the first words of its name.
    EXPECT_EQ(marcador_del_valor(del_hilo->conversacion->almacen, "Northwind", categoria::kOrganizacion), "[" + org + "_2]");
  });
}

// A store that has forgotten its oldest markers (and trimmed its order of markers more than
// once) is saved as the markers it still holds, oldest first, each with its own number: the
// restored conversation gives a kept value its marker again and a forgotten one a new number.
TEST(MemoriaDeSesion, TrasOlvidarSeGuardanLosMarcadoresQueQuedanConSuNumero) {
  const size_t olvidados = kMarcadoresRetenidos + 40;  // past half the order list: it is trimmed
  const size_t hechos = kMarcadoresRetenidos + olvidados;
  const auto valor = [](size_t i) { return con_numero("v", static_cast<int>(100000 + i)); };
  const auto telefono = [](size_t n) { return con_numero("[" + etiqueta(categoria::kTelefono) + "_", static_cast<int>(n)) + "]"; };
  // Only this string passes between the two threads, so what the second one knows comes from the
  // file.
  std::string f;
  en_un_hilo_nuevo([&] {
    motor_nueva_conversacion(0);
    {
      auto del_hilo = ParteDelHilo<ConversacionDelHilo>::cambiar();
      AlmacenDeMarcadores& a = del_hilo->conversacion->almacen;
      // Indexes start at 0 and marker numbers at 1, so value i gets number i + 1.
      for (size_t i = 0; i < hechos; ++i) ASSERT_EQ(marcador_del_valor(a, valor(i), categoria::kTelefono), telefono(i + 1));
      ASSERT_EQ(a.valores.size(), kMarcadoresRetenidos);
      // An untrimmed list would hold all `hechos` markers. The bound asks only that more than half
      // of kMarcadoresRetenidos were cut, without fixing the exact length.
      ASSERT_LT(a.orden_de_marcadores.size(), hechos - kMarcadoresRetenidos / 2);
    }
    f = archivo(kHoy);
  });
  en_un_hilo_nuevo([&] {
    const std::string resumen = importar_en_nueva(f);
    EXPECT_NE(resumen.find("\"valores\":" + std::to_string(kMarcadoresRetenidos) + ","), std::string::npos) << resumen.substr(0, 300);
    {
      const auto del_hilo = ParteDelHilo<ConversacionDelHilo>::leer();
      const AlmacenDeMarcadores& a = del_hilo->conversacion->almacen;
      ASSERT_EQ(a.orden_de_marcadores.size(), kMarcadoresRetenidos);
      for (size_t k = 0; k < kMarcadoresRetenidos; ++k) {
        // Position 0 must be the first survivor, value index `olvidados` with number `olvidados` +
        // 1. Renumbering from 1 on import would break this.
        ASSERT_EQ(a.orden_de_marcadores[k], telefono(olvidados + k + 1)) << k;
        ASSERT_EQ(a.valores.at(telefono(olvidados + k + 1)), valor(olvidados + k)) << k;
      }
    }
    auto del_hilo = ParteDelHilo<ConversacionDelHilo>::cambiar();
    AlmacenDeMarcadores& a = del_hilo->conversacion->almacen;
    EXPECT_EQ(marcador_del_valor(a, valor(olvidados), categoria::kTelefono), telefono(olvidados + 1));
    EXPECT_EQ(marcador_del_valor(a, valor(hechos - 1), categoria::kTelefono), telefono(hechos));
    // The newest forgotten value counts as new and gets the number after the last one given. It is
    // asked for last because the store is full, and a new marker may push out an old one that the
    // checks above rely on.
    EXPECT_EQ(marcador_del_valor(a, valor(olvidados - 1), categoria::kTelefono), telefono(hechos + 1));
  });
}

}  // namespace
}  // namespace motor
