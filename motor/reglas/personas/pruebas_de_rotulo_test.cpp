#include "motor/reglas/personas/pruebas_de_rotulo.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "motor/interfaz/motor.h"
#include "motor/interfaz/prueba_de_entradas.h"
#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/nucleo/claves_del_hilo.h"
#include "motor/nucleo/memorias_de_la_llamada.h"
#include "motor/reglas/idiomas/lineas_y_formas_juridicas.h"
#include "motor/reglas/personas/lineas_y_celdas.h"
#include "motor/reglas/personas/nombres_y_documentos.h"
#include "motor/reglas/tramos_de_prueba.h"

namespace motor {
namespace {

using namespace montaje;

std::string describir(std::string_view texto, const std::vector<Tramo>& ts) {
  return prueba::categorias_y_textos(texto, ts);
}

class ConCatalogo : public ::testing::Test {
 protected:
  CatalogoDeReglas catalogo;
  MemoriasDeLaLlamada memorias;
  void SetUp() override { catalogo_de_reglas(catalogo); }

  std::string reconocer(std::string_view texto) {
    std::vector<Tramo> tramos;
    RangosDeNombres rangos;
    reconocer_nombres_y_documentos(texto, catalogo, tramos, rangos, &memorias);
    return describir(texto, tramos);
  }
};

TEST(LeerCabeceraDeCorreo, RotulosDeDireccionYDeEnvio) {
  struct Caso {
    std::string_view linea;
    bool cabecera, de_direccion, de_envio;
    std::string_view valor;
  } casos[] = {
      {"From: Ana Pérez", true, true, false, " Ana Pérez"},
      {"> De: Ana", true, true, false, " Ana"},
      {"<b>Para:</b> Luis", true, true, false, "</b> Luis"},
      {"Asunto: Reunión", true, false, true, " Reunión"},
      {"Betreff: Termin", true, false, true, " Termin"},
      {"Paciente: Ana", false, false, false, ""},
      {"Esto es una frase: From: Ana", false, false, false, ""},  // first colon past byte 16
  };
  for (const Caso& c : casos) {
    const std::optional<CabeceraDeCorreo> r = leer_cabecera_de_correo(c.linea, 0, c.linea.size());
    ASSERT_EQ(r.has_value(), c.cabecera) << c.linea;
    if (!r) continue;
    EXPECT_EQ(r->de_direccion, c.de_direccion) << c.linea;
    EXPECT_EQ(r->de_envio, c.de_envio) << c.linea;
    EXPECT_EQ(c.linea.substr(r->valor), c.valor) << c.linea;
  }
}

TEST(TieneDosPuntosDeRotulo, LosDosPuntosQueCierranUnRotulo) {
  struct Caso {
    std::string_view texto;
    bool rotulo;
  } casos[] = {
      {"Nom : Jean", true},    {"Nom  : Jean", false}, {"NIF:12345678", false}, {"NIF: 1234", true},
      {"Nombre:  ", true},     {":Ana", false},        {"Ana López", false},     {"Hora 10:30", true},
  };
  for (const Caso& c : casos) EXPECT_EQ(tiene_dos_puntos_de_rotulo(c.texto), c.rotulo) << c.texto;
}

TEST(PareceValor, HaceFaltaAlgoQueLeer) {
  struct Caso {
    std::string_view texto;
    bool valor;
  } casos[] = {
      {"(2020) Ana", true}, {"(nota)", false}, {"()", false}, {"a", false}, {"A", false},
      {"7", true},          {", Ana", false},  {"", false},   {"Ana", true}, {"- -", false},
  };
  for (const Caso& c : casos) EXPECT_EQ(parece_valor(c.texto), c.valor) << c.texto;
}

TEST(TrozosDeLaLinea, TabuladorODosEspacios) {
  const auto trozos = [](std::string_view t) {
    std::ostringstream s;
    for (const RangoDeBytes& r : trozos_de_la_linea(t)) s << "[" << t.substr(r.inicio, r.fin - r.inicio) << "]";
    return s.str();
  };
  EXPECT_EQ(trozos("Ana Pérez"), "[Ana Pérez]");
  EXPECT_EQ(trozos("Ana  Pérez"), "[Ana][Pérez]");
  EXPECT_EQ(trozos("Ana\tPérez"), "[Ana][Pérez]");
  EXPECT_EQ(trozos("  Ana \u00A0\u3000Pérez  "), "[Ana][Pérez]");
  // Pieces longer than eight bytes, and gaps that only show after a lone space or inside a
  // block of eight: the fast reading of plain ASCII cuts where the byte-by-byte one does.
  const std::pair<std::string_view, std::string_view> largos[] = {
      {"Administraciones publicas", "[Administraciones publicas]"},
      {"Administraciones  publicas", "[Administraciones][publicas]"},
      {"Administraciones\tpublicas ", "[Administraciones][publicas]"},
      {"Administraciones \u00A0publicas", "[Administraciones][publicas]"},
      {"Administraciones\u00A0publicas", "[Administraciones\u00A0publicas]"},
      {"Administraciones \tpublicas", "[Administraciones][publicas]"},
      {"abcdefg \u2003h ijklmnopq", "[abcdefg][h ijklmnopq]"},
      // Letters of two and three bytes, and characters led by the bytes that lead the wide
      // spaces, inside a piece and next to a gap.
      {"Müller-Lüdenscheidt  Straße", "[Müller-Lüdenscheidt][Straße]"},
      {"Ñoño Cañón ©2020\u00A0 «x»", "[Ñoño Cañón ©2020][«x»]"},
      {"Zürich\u2003\u2003Genève", "[Zürich][Genève]"},
      {"Zürich\u2009Genève", "[Zürich\u2009Genève]"},
      {"“Administración”  —pública—", "[“Administración”][—pública—]"},
      {"東京都千代田区\u3000\u3000ひらがなカタカナ", "[東京都千代田区][ひらがなカタカナ]"},
      {"ひらがなカタカナ\tΑθήνα Ελλάδα", "[ひらがなカタカナ][Αθήνα Ελλάδα]"},
      {"Straße\u202F\u205F123", "[Straße][123]"},
      // Two spaces at every place of a block of eight and across two blocks, lone spaces at
      // the ends, and lines of spaces only.
      {"abcdefg  hijklmnop", "[abcdefg][hijklmnop]"},
      {"abcdefgh  ijklmnop", "[abcdefgh][ijklmnop]"},
      {"a  bcdefghijklmnop", "[a][bcdefghijklmnop]"},
      {"abcdefghijklmn  op", "[abcdefghijklmn][op]"},
      {"abcdefghijklmnop  ", "[abcdefghijklmnop]"},
      {" abcdefg hijklmno p ", "[abcdefg hijklmno p]"},
      {" a b c d e f g h i j ", "[a b c d e f g h i j]"},
      {" ", ""}, {"  ", ""}, {"", ""}, {"         ", ""},
      {"abc\r", "[abc\r]"},
      {"Nº de afiliación 2812\u00A0\u00A0x", "[Nº de afiliación 2812][x]"},
  };
  for (const auto& [linea, esperado] : largos) EXPECT_EQ(trozos(linea), esperado) << linea;
  // A gap at every place of the first blocks of sixteen and of eight, and across their ends,
  // cuts the line there; lone spaces at the same places cut nothing.
  for (const std::string_view hueco : {"  ", "\t", " \u00A0", "\u3000\u3000"})
    for (size_t k = 0; k <= 40; ++k) {
      const std::string antes(k, 'a'), despues(20, 'b');
      const std::string linea = antes + std::string(hueco) + despues;
      EXPECT_EQ(trozos(linea), (k == 0 ? "" : "[" + antes + "]") + "[" + despues + "]") << k << " " << hueco;
      const std::string sola = antes + " " + despues + " " + antes;
      EXPECT_EQ(trozos(sola), "[" + (k == 0 ? despues : sola) + "]") << k;
    }
  // The first piece is told shorter than a length exactly when the full cut makes it so.
  for (const auto& [linea, esperado] : largos) {
    const std::vector<RangoDeBytes> t = trozos_de_la_linea(linea);
    for (size_t tope = 0; tope <= linea.size() + 1; ++tope)
      EXPECT_EQ(primer_trozo_mas_corto_que(linea, tope), t.empty() || t[0].fin - t[0].inicio < tope) << linea << " " << tope;
  }
  // The count stops one piece past its limit, and below it is the number of pieces kept.
  // Rows cut by tabs, with empty cells, cells of blanks or signs only, cells without an ASCII
  // letter and tabs at the ends, are counted as the walk counts them.
  for (const std::string_view linea : {"a  b\tc", "Ana\tRuiz\t8-123-456\tCalle 50", "Ana Pérez", "", "  ", "x  y",
                                       "Zürich\u2003\u2003Genève  Bern", "abc\r", "\tAna\t\tRuiz\t", " \t.\t,\tx",
                                       "Ana\t  \tRuiz\t8", "é\tü\tß\tx", "a\tb\tc\td\te", "--\t--\t1",
                                       "a  b\tc  d\te", "\t\t\t", "x\t\u00A0\ty"}) {
    const size_t n = trozos_de_la_linea(linea).size();
    for (size_t tope = 0; tope <= n + 1; ++tope)
      EXPECT_EQ(cuantos_trozos_de_la_linea(linea, tope), std::min(n, tope + 1)) << linea << " " << tope;
  }
  // One vector kept over several lines holds each line's pieces only.
  std::vector<RangoDeBytes> guardados;
  const std::pair<std::string_view, size_t> seguidas[] = {{"a  b\tc", 3}, {"Ana Pérez", 1}, {"", 0}, {"x  y", 2}};
  for (const auto& [linea, cuantos] : seguidas) {
    trozos_de_la_linea(linea, guardados);
    const std::vector<RangoDeBytes> nuevos = trozos_de_la_linea(linea);
    ASSERT_EQ(guardados.size(), cuantos) << linea;
    ASSERT_EQ(nuevos.size(), cuantos) << linea;
    for (size_t k = 0; k < cuantos; ++k) {
      EXPECT_EQ(guardados[k].inicio, nuevos[k].inicio) << linea;
      EXPECT_EQ(guardados[k].fin, nuevos[k].fin) << linea;
    }
  }
  EXPECT_TRUE(mismas_columnas("Nombre  Ciudad", "Ana Ruiz\tMadrid"));
  EXPECT_FALSE(mismas_columnas("Nombre", "Ana"));
  EXPECT_FALSE(mismas_columnas("Nombre  Ciudad", "Ana\tRuiz\tMadrid"));  // more columns below
  EXPECT_TRUE(fila_con_nombre("Nombre  Ciudad", std::string_view("Ana Ruiz  Madrid")));
  EXPECT_FALSE(fila_con_nombre("Nombre  Ciudad", std::nullopt));
}

TEST(LineaSinHueco, NingunByteDeHueco) {
  // A tab, two spaces, or a byte that may lead a wider blank (0xC2, 0xE0 to 0xE3) anywhere
  // makes the line one that may have a gap; letters of two, three and four bytes led by other
  // bytes, lone spaces and a carriage return do not.
  const std::pair<std::string_view, bool> casos[] = {
      {"", true},
      {"Ana P\u00E9rez", true},
      {"abc\r", true},
      {"\u6771\u4EAC \U0001F600 x", true},
      {"Ana  P\u00E9rez", false},
      {"Ana\tP\u00E9rez", false},
      {"N\u00BA 12", false},
      {"Ana\u00A0Ruiz", false},
      {"H\u00E0 N\u1ED9i", false},
      {"Ogham\u1680mark", false},
      {"\u0939\u093F", false},
      {"Z\u00FCrich\u2009Gen\u00E8ve", false},
      {"\u6771\u3000\u4EAC", false},
  };
  for (const auto& [linea, esperado] : casos) EXPECT_EQ(linea_sin_hueco(linea), esperado) << linea;
  // Each of those bytes at every place of the first blocks of sixteen and of eight and across
  // their ends, and a lone space at the same places.
  for (const std::string_view medio : {"  ", "\t", "\u00A0", "\u1680", "\u0939", "\u3000", " "})
    for (size_t k = 0; k <= 40; ++k) {
      const std::string linea = std::string(k, 'a') + std::string(medio) + std::string(20, 'b');
      EXPECT_EQ(linea_sin_hueco(linea), medio == " ") << k << " " << medio;
    }
  // Such a line is one column piece at most and holds no wide gap, as the layout passes that
  // take its answer instead of reading the line again need.
  for (const auto& [linea, esperado] : casos) {
    if (!linea_sin_hueco(linea)) continue;
    EXPECT_LE(trozos_de_la_linea(linea).size(), 1u) << linea;
    EXPECT_FALSE(tiene_hueco_ancho(linea, 0, linea.size())) << linea;
  }
}

TEST_F(ConCatalogo, RotulosDeLinea) {
  EXPECT_TRUE(es_fila_de_rotulo("| Paciente | Ana |", catalogo, &memorias));
  EXPECT_FALSE(es_fila_de_rotulo("Paciente |", catalogo, &memorias));
  EXPECT_FALSE(es_fila_de_rotulo("Madrid\tAna", catalogo, &memorias));
  EXPECT_EQ(cortar_antes_del_rotulo("Ana Pérez Teléfono: 600", catalogo, &memorias), "Ana Pérez ");
  EXPECT_EQ(cortar_antes_del_rotulo("Ana Pérez Zumbido: 600", catalogo, &memorias), "Ana Pérez ");
  EXPECT_EQ(cortar_antes_del_rotulo("[nota: x] Ana", catalogo, &memorias), "[nota: x] Ana");
  EXPECT_TRUE(se_parte_en_rotulos_del_perfil("Nombre Apellidos", catalogo));
  EXPECT_FALSE(se_parte_en_rotulos_del_perfil("Nombre", catalogo));
  EXPECT_FALSE(se_parte_en_rotulos_del_perfil("Nombre Madrid", catalogo));
}

TEST(PrefijosDeChat, SegundosMeridianoEspaciosYGuion) {
  EXPECT_EQ(tras_dos_cifras("05] Ana"), std::optional<std::string_view>("] Ana"));
  EXPECT_EQ(tras_dos_cifras("5] Ana"), std::nullopt);
  EXPECT_EQ(tras_dos_cifras("055] Ana"), std::nullopt);
  EXPECT_EQ(tras_dos_cifras("05"), std::optional<std::string_view>(""));
  EXPECT_EQ(saltar_meridiano("\u00A0PM] Ana"), "] Ana");
  EXPECT_EQ(saltar_meridiano(" p.\u202Fm. - Ana"), " - Ana");
  EXPECT_EQ(saltar_meridiano(" p.m. - Ana"), " - Ana");
  EXPECT_EQ(saltar_meridiano(" amigo: hola"), " amigo: hola");  // the marker runs into a letter
  EXPECT_EQ(saltar_espacios(" \u00A0\u202FAna"), "Ana");
  EXPECT_EQ(saltar_espacios(" \tAna"), "\tAna");
  EXPECT_EQ(tras_guion("- Ana"), std::optional<std::string_view>(" Ana"));
  EXPECT_EQ(tras_guion("\u2013 Ana"), std::optional<std::string_view>(" Ana"));
  EXPECT_EQ(tras_guion("\u2014 Ana"), std::nullopt);
  EXPECT_TRUE(empieza_por_espacio("\nAna"));
  EXPECT_TRUE(empieza_por_espacio("\u3000Ana"));
  EXPECT_FALSE(empieza_por_espacio(""));
}

TEST(ListaDeNombres, FormaDelPrefijoYRotulos) {
  EXPECT_EQ(forma_del_prefijo("1. Ana"), "9. ");
  EXPECT_NE(forma_del_prefijo("10. Ana"), forma_del_prefijo("1. Ana"));
  EXPECT_EQ(forma_del_prefijo("- Ana"), "- ");
  EXPECT_EQ(forma_del_prefijo("123"), "999");
  EXPECT_TRUE(es_rotulo_de_lista("Equipo del proyecto"));
  EXPECT_FALSE(es_rotulo_de_lista("Asistentes"));  // a word of the other list, not of the table
  EXPECT_TRUE(pide_nombre_inicial("Firmado"));
  EXPECT_TRUE(pide_nombre_inicial("Firmado por"));
  EXPECT_TRUE(pide_nombre_inicial("Contacto"));
  EXPECT_FALSE(pide_nombre_inicial("Responsable del tratamiento"));
  EXPECT_FALSE(pide_nombre_inicial("Ciudad"));
}

// Under a list label the list goes on while the lines keep the first line's bullet.
TEST_F(ConCatalogo, LaListaSigueMientrasNoCambiaLaVineta) {
  EXPECT_EQ(reconocer("Firmantes:\n- Ana Pérez\n- Luis Gómez\n* Marta Ruiz\n"), "236'Ana Pérez' 236'Luis Gómez' ");
  // A numbered list stops before a line whose next line holds a digit and no colon.
  EXPECT_EQ(reconocer("Firmantes:\n1. Ana Pérez\n2. Luis Gómez\n3. Marta Ruiz\n"), "236'Ana Pérez' ");
  // Under a label of no list, only the first line.
  EXPECT_EQ(reconocer("Nombre:\n- Ana Pérez\n- Luis Gómez\n"), "236'Ana Pérez' ");
}

TEST_F(ConCatalogo, CamposCabecerasYChats) {
  struct Caso {
    std::string_view texto, tramos;
  } casos[] = {
      {"Nombre: Ana Ruiz\n", "236'Ana Ruiz' "},
      {"Nombre:\nAna Ruiz\n", "236'Ana Ruiz' "},
      {"Nombre\nAna Ruiz\n", "236'Ana Ruiz' "},
      {"Nombre\n12 Ana Ruiz\n", ""},
      // A label that asks for the name first: the assembler takes the words at the line's start.
      {"Firmado por\nAna Ruiz en nombre propio\n", "236'Ana Ruiz' "},
      {"Nombre:\nCiudad:\n", ""},
      {"De: Ana Ruiz\nEnviado: lunes\nPara: Luis Gil\nAsunto: Cita\n", "234'Ana Ruiz' 234'Luis Gil' "},
      {"De: Ana Ruiz\nPara: Luis Gil\n", ""},  // no sent, date or subject line
      {"From: Ana Pérez\nSent: Monday\nTo: Luis Gil, Marta Vidal\n", "234'Ana Pérez' 234'Luis Gil, Marta Vidal' 234'Luis Gil' 234'Marta Vidal' "},
      {"De: Ana Ruiz\nEnviado: lunes\nPara: luis@acme.es\n", "234'Ana Ruiz' "},
      {"[12/03/24, 10:15:32] Ana Ruiz: Hola\n", "236'Ana Ruiz' "},
      {"12/03/2024 10:15 - ana: hola\n", ""},
      {"12/03/2024 10:15 - Marta: hola\n", "236'Marta' "},
      {"3/12/24, 9:05\u202FPM - Luis Gómez: ok\n", "236'Luis Gómez' "},
      {"[12/03/24, 10:15:3] Ana Ruiz: Hola\n", ""},
      {"[12/03/24, 10:15] Agente 007: Hola\n", ""},
      {"12/03/2024 10:15 Ana Ruiz: hola\n", ""},  // no dash before the sender
      {"Zuriñe Olabarrieta\t12345678Z\tzolabarrieta@acme.es\n", "236'Zuriñe Olabarrieta' "},
      {"Asistentes: Ana Ruiz, Luis Gil; Dra. Marta Vidal\n", "236'Ana Ruiz' 236'Luis Gil' 236'Marta Vidal' "},
      {"Autores: Ana Ruiz; Luis Gil\n", "236'Ana Ruiz' 236'Luis Gil' "},
      {"Autores: Ana Ruiz; \u201CLuis Gil\u201D; el equipo\n", "236'Luis Gil' "},  // only the quoted piece
      {"Asistentes: Ana Ruiz, ana@acme.es\n", "236'Ana Ruiz' "},
      {"Dado en Madrid, a 3 de mayo de 2024.\n\nAna Ruiz Gil\n", "236'Ana Ruiz Gil' "},
      {"Dado en Madrid, a 3 de mayo.\nAna Ruiz Gil\n", ""},
      // A party clause, a role after "el" or "la", and the name after the last comma.
      {"De una parte, la arrendadora, Ana Ruiz Gil.\n", "236'Ana Ruiz Gil' "},
      {"La sociedad, representada por la presidenta, Marta Vidal Soler.\n", "236'Marta Vidal Soler' "},
      {"De una parte, la empresa, Ana Ruiz Gil.\n", ""},  // no role after the article
      {"De una parte, la arrendadora, mayor de edad.\n", ""},
      {"De otra parte, el arrendatario,\nLuis G\u00F3mez Pardo\n", "236'Luis G\u00F3mez Pardo' "},
      {"De otra parte, el arrendatario\nLuis G\u00F3mez Pardo\n", ""},  // the line above ends with no comma
      // A dated line: the name words after its signing words.
      {"Madrid, 3 de mayo de 2024. Fdo.: Ana Ruiz\n", "236'Ana Ruiz' "},
      {"Madrid, 3 de mayo. Fdo.: Ana Ruiz\n", ""},  // no four digits in a row
      {"Madrid, 3 de mayo de 2024. Fdo.: Kevin Ruiz\n", "236'Kevin Ruiz' "},
      {"London, 3 May 2024. Signed: John Smith\n", "236'John Smith' "},
      {"Madrid, 3 de mayo de 2024. Fdo.: Kevin ruiz\n", "236'Kevin' "},  // a name word is capitalised
      // Words longer than eight bytes, and tabs between words.
      {"Barcelona, 30 de septiembre de 2024.\tFdo.:\tAna Ruiz\n", "236'Ana Ruiz' "},
      {"Barcelona, 30 de septiembre de 2024. Firmaremos: Ana Ruiz\n", ""},
      // Signs at a word's edges: the eight trimmed ones, and others that stay.
      {"Madrid, 3 de mayo de 2024. \"Fdo.\": (Ana Ruiz).\n", "236'Ana Ruiz' "},
      {"Madrid, 3 de mayo de 2024. 'Fdo.'; Ana, Ruiz\n", "236'Ana, Ruiz' "},
      {"Madrid, 3 de mayo de 2024. Fdo.! Ana Ruiz\n", ""},
      {"Madrid, 3 de mayo de 2024. [Fdo.] Ana Ruiz\n", ""},
      {"Madrid, 3 de mayo de 2024. Fdo.: Ana Ruiz!\n", "236'Ana' "},
      // Heading lines that end with a colon.
      {"Carta de recomendaci\u00F3n para Ana Ruiz:\n", "236'Ana Ruiz' "},
      {"Letter of recommendation for Dr. John Smith:\n", "236'John Smith' "},
      {"Mensaje de nuestro cliente Ana Ruiz:\n", ""},  // a lower-case word that is no particle
      {"Notas de la reuni\u00F3n con el equipo y Ana Ruiz:\n", "236'Ana Ruiz' "},
      {"Reuni\u00F3n 12/03 con Luis Gil:\n", "236'Luis Gil' "},
      {"Llamada con Luis Gil:\n", ""},  // no phrase, and no digit before the preposition
      {"Saludos,\nZuriñe Olabarrieta | Directora\nTel: +34 600 111 222\nzolabarrieta@acme.es\n",
       "236'Zuriñe Olabarrieta' 240'+34 600 111 222' "},
      {"Saludos,\nZuriñe Olabarrieta | Directora\nTel: +34 600 111 222\n", ""},  // one contact line
      {"Saludos,\nZuriñe Olabarrieta | Directora\nTel: +34 600 111 222\nwww.acme.es\n", ""},  // nothing confirms
      // Under two label lines: a role word below the name, or an address that matches it,
      // confirms the block; neither, and the block is passed.
      {"Nombre\nTeléfono\nZuriñe Olabarrieta\nDirectora comercial\nTel: +34 600 111 222\nwww.acme.es\n",
       "236'Zuriñe Olabarrieta' 240'+34 600 111 222' "},
      {"Nombre\nTeléfono\nZuriñe Olabarrieta\nAcme Ibérica SL\nTel: +34 600 111 222\nzolabarrieta@acme.es\n",
       "236'Zuriñe Olabarrieta' 240'+34 600 111 222' "},
      {"Nombre\nTeléfono\nZuriñe Olabarrieta\nAcme Ibérica SL\nTel: +34 600 111 222\nwww.acme.es\n", ""},

      {"Zuriñe Olabarrieta\tx1234567l\t+34 600 111 222\n", "236'Zuriñe Olabarrieta' "},
      {"Zuriñe Olabarrieta\t12345678Z\tBilbao\n", ""},  // one identifying cell
      {"Zuriñe Olabarrieta\tB12345678\t12345678Z\tzo@acme.es\n", ""},  // a company's tax number
      {"Dr. Ana Ruiz\t12345678Z\tana@acme.es\n", ""},
      {"Ana Ruiz | Directora | Acme SL | +34 600 000 000\n", "236'Ana Ruiz' "},
      {"Ana Ruiz | Directora | Acme | Madrid\n", ""},
      {"Ana Ruiz | Directora | Acme SL\nLuis Gil | Jefe | Beta SL\n", ""},  // two bar lines: a table
  };
  for (const Caso& c : casos) EXPECT_EQ(reconocer(c.texto), c.tramos) << c.texto;
}

TEST(MotorTapar, TablaDePersonalYChatExportado) {
  prueba::en_un_hilo_nuevo([&] {
    const auto tapar = [](std::string_view t) {
      return prueba::tomar(motor_tapar(prueba::bytes(t), t.size())).value_or("<null>");
    };
    const std::string_view tabla =
        "Nombre\tCorreo\tTeléfono\tDepartamento\n"
        "Zuriñe Olabarrieta\tzolabarrieta@acme.es\t+34 600 111 222\tVentas\n"
        "Kepa Arrizabalaga\tkarrizabalaga@acme.es\t+34 600 333 444\tCompras\n"
        "Gorka Etxebeste\tgetxebeste@acme.es\t+34 600 555 666\tLegal\n";
    const std::string j1 = tapar(tabla);
    EXPECT_TRUE(j1.ends_with(",\"output\":\"Nombre\\tCorreo\\tTeléfono\\tDepartamento\\n"
                             "[PERSON_1]\\t[EMAIL_1]\\t[PHONE_1]\\tVentas\\n"
                             "[PERSON_2]\\t[EMAIL_2]\\t[PHONE_2]\\tCompras\\n"
                             "[PERSON_3]\\t[EMAIL_3]\\t[PHONE_3]\\tLegal\\n\"}"))
        << j1;
    const std::string_view chat =
        "[12/03/24, 10:15:32] Zuriñe Olabarrieta: ¿Llegas a la reunión?\n"
        "[12/03/24, 10:16:05] Kepa Arrizabalaga: Sí, en diez minutos\n"
        "[12/03/24, 10:16:40] Zuriñe Olabarrieta: Perfecto\n";
    const std::string j2 = tapar(chat);
    EXPECT_TRUE(j2.ends_with(",\"output\":\"[12/03/24, 10:15:32] [PERSON_1]: ¿Llegas a la reunión?\\n"
                             "[12/03/24, 10:16:05] [PERSON_2]: Sí, en diez minutos\\n"
                             "[12/03/24, 10:16:40] [PERSON_1]: Perfecto\\n\"}"))
        << j2;
  });
}

// The other layouts on the whole road: a surname list, label lines and a record block.
TEST(MotorTapar, ListasLineasDeRotuloYFichas) {
  prueba::en_un_hilo_nuevo([&] {
    const auto salida = [](std::string_view t) {
      motor_nueva_conversacion(0);
      const std::string j = prueba::tomar(motor_tapar(prueba::bytes(t), t.size())).value_or("<null>");
      const size_t p = j.find(",\"output\":\"");
      return p == std::string::npos ? j : j.substr(p + 11, j.size() - p - 13);
    };
    EXPECT_EQ(salida("Listado de admitidos\nOlabarrieta Goñi, Zuriñe\nArrizabalaga, Kepa Mikel\nEtxebeste Zubia, Itziar\n"),
              "Listado de admitidos\\n[PERSON_1]\\n[PERSON_2]\\n[PERSON_3]\\n");
    EXPECT_EQ(salida("Paciente     Zuriñe Olabarrieta Goñi\nTitular     Kepa Arrizabalaga Etxebeste\n"),
              "Paciente     [PERSON_1]\\nTitular     [PERSON_2]\\n");
    EXPECT_EQ(salida("Nombre\nCorreo\nCiudad\nZuriñe Olabarrieta\nzolabarrieta@acme.es\nBilbao\nKepa Arrizabalaga\n"
                     "karrizabalaga@acme.es\nGetxo\n"),
              "Nombre\\nCorreo\\nCiudad\\n[PERSON_1]\\n[EMAIL_1]\\nBilbao\\n[PERSON_2]\\n[EMAIL_2]\\nGetxo\\n");
  });
}

}  // namespace
}  // namespace motor
