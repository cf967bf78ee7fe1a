#include "motor/reglas/idiomas/nombres_tras_tratamiento.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "motor/datos/tablas_de_huellas.h"
#include "motor/nucleo/categorias.h"
#include "motor/nucleo/pasada_de_las_reglas.h"
#include "motor/nucleo/perfil.h"
#include "motor/reglas/idiomas/nombres_de_prueba.h"
#include "motor/reglas/idiomas/tabla_de_frases_de_prueba.h"

namespace motor {
namespace {

// The title is the token `titulo`; the name is read from the token after it, as the English
// pass asks (at most 3 words, legal forms allowed, the six separators of initials).
std::string tras_titulo(const std::string& texto, std::string_view titulo, size_t max = 3) {
  static constexpr std::string_view kSeparadores[] = {" ", ". ", ".  ", ".: ", ": ", ".- "};
  const std::vector<TramoDePalabra> fichas = palabras_del_texto(texto);
  const size_t t = indice_de_ficha(texto, fichas, titulo);
  std::vector<Tramo> tramos;
  nombre_tras_tratamiento(texto, fichas, t, t + 1, max, 1, kSeparadores, true, tramos);
  return textos_de_personas(texto, tramos);
}

TEST(NombreTrasTratamiento, CasosDelTitulo) {
  struct Caso {
    std::string texto, titulo;
    size_t max;
    std::string esperado;
  };
  const Caso casos[] = {
      {"Dr Smith said", "Dr", 3, "Smith"},
      {"Mr J. R. Tolkien said", "Mr", 3, "J. R. Tolkien"},  // initials apart join the run
      {"Dr $500 paid", "Dr", 3, ""},
      {"Dr 1.500 paid", "Dr", 3, ""},
      {"Dr Balance 234.56", "Dr", 3, ""},
      {"Total Dr Smith Cr 234.56", "Dr", 3, ""},  // a ledger line
      {"Mr JOHN SMITH paid", "Mr", 3, "JOHN SMITH"},
      {"Mr JOHN paid", "Mr", 3, ""},
      {"Mr JOHN DE LA VEGA paid", "Mr", 3, "JOHN DE LA VEGA"},
      {"Dr.\nAna L\xC3\xB3pez dijo", "Dr", 3, "Ana L\xC3\xB3pez"},
      {"Ver Dr.\nAna L\xC3\xB3pez dijo", "Dr", 3, ""},  // the title does not open its line
      {"Dr.\n\nAna L\xC3\xB3pez dijo", "Dr", 3, ""},    // a blank line between them
      {"Prof. Dr. med. Hans Weber", "Prof", 3, "Hans Weber"},
      {"Herr Weber Gesch\xC3\xA4" "ftsf\xC3\xBChrer der Firma", "Herr", 4, "Weber"},
      {"Dr. Ana Mar\xC3\xAD" "a P\xC3\xA9rez Ruiz y Garc\xC3\xAD" "a dijeron", "Dr", 4,
       "Ana Mar\xC3\xAD" "a P\xC3\xA9rez Ruiz|Garc\xC3\xAD" "a"},
      {"Dr. Ana Mar\xC3\xAD" "a P\xC3\xA9rez Ruiz y Enero dijeron", "Dr", 4, "Ana Mar\xC3\xAD" "a P\xC3\xA9rez Ruiz"},
      {"Dr Fleming Hospital", "Dr", 3, ""},
      {"Dr, Smith", "Dr", 3, ""},
  };
  for (const Caso& c : casos) EXPECT_EQ(tras_titulo(c.texto, c.titulo, c.max), c.esperado) << c.texto;
}

TEST(NombreTrasTratamiento, UnNombreQueCruzaLaLineaLlevaLaMarca) {
  const std::string texto =
      "El informe fue revisado ayer por la tarde en la consulta del hospital por el Dr Juan Garc\xC3\xAD" "a\n"
      "P\xC3\xA9rez dijo que todo iba bien";
  EXPECT_EQ(tras_titulo(texto, "Dr"), "Juan Garc\xC3\xAD" "a\nP\xC3\xA9rez/1");
}

// Through a run's memo, every reading appends what the reading alone appends, the second
// time a set of arguments is asked as the first, and arguments that differ in one place
// alone are not taken for one another; so does a reading through the parts the memo keeps
// (the same words after a title read with other limits), in a memo of its own or in the
// memo that read the title with four words at most, whose name it takes only where it reads
// the same name (not a shorter run, nor one in capitals, nor after a separator not listed).
// The chains of a run's words by spelling hold each word once, from the first of its
// spelling on in the text's order, and words of two spellings never share one: a word past
// ASCII and the text's last word among them. A memo without its run, or a run without words,
// has none.
TEST(MemoriaDeNombresTrasTratamiento, LasCadenasDeCadaEscrituraTienenSusPalabrasEnOrden) {
  static const Perfil perfil = perfil_por_defecto();
  const std::string texto = "Ana vio a \xC3\x89lodie y a Ana y a \xC3\x89lodie";
  PasadaDeLasReglas pasada(texto, 0, perfil, *perfil.catalogo, false, {}, false, apagadas_de_serie());
  pasada.palabras = palabras_del_texto(texto);
  const std::vector<TramoDePalabra>& fichas = pasada.palabras;
  MemoriaDeNombresTrasTratamiento memoria(pasada);
  const MemoriaDeNombresTrasTratamiento::PalabrasPorNumero& cadenas = memoria.palabras_por_numero();
  ASSERT_EQ(cadenas.siguientes.size(), fichas.size());
  const auto palabra = [&](size_t k) { return texto.substr(fichas[k].inicio, fichas[k].fin - fichas[k].inicio); };
  std::vector<std::vector<size_t>> leidas;
  for (const uint32_t primera : cadenas.primeras) {
    leidas.emplace_back();
    for (size_t k = primera; k < fichas.size(); k = cadenas.siguientes[k]) {
      EXPECT_EQ(palabra(k), palabra(primera)) << k;
      leidas.back().push_back(k);
    }
  }
  EXPECT_EQ(leidas, (std::vector<std::vector<size_t>>{{0, 6}, {1}, {2, 5, 8}, {3, 9}, {4, 7}}));
  MemoriaDeNombresTrasTratamiento sin_pasada(texto, fichas);
  EXPECT_TRUE(sin_pasada.palabras_por_numero().primeras.empty());
  PasadaDeLasReglas vacia("", 0, perfil, *perfil.catalogo, false, {}, false, apagadas_de_serie());
  MemoriaDeNombresTrasTratamiento de_la_vacia(vacia);
  EXPECT_TRUE(de_la_vacia.palabras_por_numero().siguientes.empty());
}

TEST(MemoriaDeNombresTrasTratamiento, CadaLecturaComoSola) {
  static constexpr std::string_view kUno[] = {" "};
  static constexpr std::string_view kSeis[] = {" ", ". ", ".  ", ".: ", ": ", ".- "};
  const std::string texto =
      "Sr. Ana Pérez y García dijeron. Dr Smith Jones Brown Lee said. Sr. D. Luis Gil vino. Mr JOHN SMITH paid. "
      "Herr Weber Geschäftsführer kam.";
  const std::vector<TramoDePalabra> fichas = palabras_del_texto(texto);
  struct Lectura {
    std::string_view titulo;
    size_t salto, max, min;
    bool seis, forma;
  };
  const Lectura lecturas[] = {{"Sr", 1, 4, 1, true, false}, {"Sr", 1, 3, 1, true, false}, {"Sr", 1, 4, 2, true, false},
                              {"Sr", 1, 4, 1, false, false}, {"Sr", 1, 4, 1, true, true}, {"Sr", 2, 4, 1, true, false},
                              {"Dr", 1, 4, 1, true, false}, {"Dr", 1, 2, 1, true, false}, {"Mr", 1, 4, 1, true, false},
                              {"Mr", 1, 3, 1, true, false}, {"Herr", 1, 4, 1, true, false}, {"Sr", 1, 3, 1, false, false}};
  MemoriaDeNombresTrasTratamiento memoria(texto, fichas), por_partes(texto, fichas);
  ASSERT_TRUE(memoria.es_de(texto, fichas));
  // A memo of a run keeps what its readings ask of each spelling's words in lists: the
  // second round and the repeated titles read them from there.
  static const Perfil perfil = perfil_por_defecto();
  PasadaDeLasReglas pasada(texto, 0, perfil, *perfil.catalogo, false, {}, false, apagadas_de_serie());
  pasada.palabras = fichas;
  MemoriaDeNombresTrasTratamiento de_la_pasada(pasada);
  for (int vuelta = 0; vuelta < 2; ++vuelta)
    for (const Lectura& l : lecturas) {
      const size_t t = indice_de_ficha(texto, fichas, l.titulo);
      const std::span<const std::string_view> separadores =
          l.seis ? std::span<const std::string_view>(kSeis) : std::span<const std::string_view>(kUno);
      std::vector<Tramo> solos, con_memoria = {Tramo{0, 2, categoria::kPersona, 1, 0}}, con_partes = con_memoria;
      nombre_tras_tratamiento(texto, fichas, t, t + l.salto, l.max, l.min, separadores, l.forma, solos);
      memoria.nombre_tras_tratamiento(t, t + l.salto, l.max, l.min, separadores, l.forma, con_memoria);
      por_partes.nombre_tras_tratamiento_por_partes(t, t + l.salto, l.max, l.min, separadores, l.forma, con_partes);
      std::vector<Tramo> tras_la_hermana;
      memoria.nombre_tras_tratamiento_por_partes(t, t + l.salto, l.max, l.min, separadores, l.forma, tras_la_hermana);
      EXPECT_EQ(textos_de_personas(texto, tras_la_hermana), textos_de_personas(texto, solos))
          << l.titulo << " " << l.salto << " " << l.max << " " << l.min << " vuelta " << vuelta;
      std::vector<Tramo> con_la_pasada;
      de_la_pasada.nombre_tras_tratamiento_por_partes(t, t + l.salto, l.max, l.min, separadores, l.forma,
                                                      con_la_pasada);
      EXPECT_EQ(textos_de_personas(texto, con_la_pasada), textos_de_personas(texto, solos))
          << l.titulo << " " << l.salto << " " << l.max << " " << l.min << " vuelta " << vuelta;
      solos.insert(solos.begin(), Tramo{0, 2, categoria::kPersona, 1, 0});
      EXPECT_EQ(textos_de_personas(texto, con_memoria), textos_de_personas(texto, solos))
          << l.titulo << " " << l.salto << " " << l.max << " " << l.min << " vuelta " << vuelta;
      EXPECT_EQ(textos_de_personas(texto, con_partes), textos_de_personas(texto, solos))
          << l.titulo << " " << l.salto << " " << l.max << " " << l.min << " vuelta " << vuelta;
      EXPECT_EQ(con_memoria.size(), solos.size());
      EXPECT_EQ(con_partes.size(), solos.size());
    }
}

// The memo keeps the run from each token with the limit and line rule it was read under: a
// reading with another limit, larger or smaller, or the other line rule answers as the test
// alone does, whether the kept run stopped at its limit or on a word before it.
TEST(MemoriaDeNombresTrasTratamiento, LaRachaGuardadaValeSoloDondeTerminaIgual) {
  const std::string texto =
      "Sr. Juan de la Vega Ruiz L\xC3\xB3pez Mart\xC3\xADn Gil Sanz vino. Dr Ana P\xC3\xA9rez\nGarc\xC3\xAD"
      "a dijo. Mr Lee said";
  const std::vector<TramoDePalabra> fichas = palabras_del_texto(texto);
  const struct {
    size_t max;
    bool cruzar, forma;
  } lecturas[] = {{4, false, false}, {3, false, false}, {2, false, true}, {1, false, false}, {5, false, false},
                  {7, false, true},  {2, true, false},  {4, true, false}, {4, false, false}, {6, true, true},
                  {3, true, false},  {0, false, false}, {2, false, false}, {20, false, false}, {3, false, false}};
  MemoriaDeNombresTrasTratamiento memoria(texto, fichas);
  for (const auto& l : lecturas)
    for (size_t k = 0; k < fichas.size(); ++k) {
      const NombreEncontrado sola = nombre_con_forma_juridica(texto, fichas, k, l.max, 1, l.forma, l.cruzar);
      const NombreEncontrado con_memoria = memoria.nombre_con_forma_juridica(k, l.max, 1, l.forma, l.cruzar);
      EXPECT_EQ(con_memoria.encontrado, sola.encontrado) << k << " " << l.max << " " << l.cruzar;
      EXPECT_EQ(con_memoria.primera, sola.primera) << k << " " << l.max << " " << l.cruzar;
      EXPECT_EQ(con_memoria.ultima, sola.ultima) << k << " " << l.max << " " << l.cruzar;
      EXPECT_EQ(con_memoria.continua, sola.continua) << k << " " << l.max << " " << l.cruzar;
    }
}

TEST(PareceImporte, CifrasConSimboloDecimalesOGruposDeTres) {
  struct Caso {
    std::string texto;
    bool esperado;
  } casos[] = {{"x 1.234", true}, {"x 12.50", true}, {"$500", true}, {"\xE2\x82\xAC" "12", true},
               {"x 12", false},   {"x 12.5", false}, {"x A.123", false}, {"x 1.23", true}, {"x 1.2345", false}};
  for (const Caso& c : casos) {
    const std::vector<TramoDePalabra> fichas = palabras_del_texto(c.texto);
    const TramoDePalabra f = fichas.back();
    EXPECT_EQ(parece_importe(c.texto, f.inicio, f.fin), c.esperado) << c.texto;
  }
}

TEST(CapitalizarPalabra, PrimeraComoEstaYElRestoEnMinusculas) {
  EXPECT_EQ(capitalizar_palabra("GARCIA"), "Garcia");
  EXPECT_EQ(capitalizar_palabra("\xC3\x81LVAREZ"), "\xC3\x81lvarez");
}

std::string por_cada_token(const std::string& texto, const TablaDeFrasesDeTokens& tabla, bool cierre) {
  const std::vector<TramoDePalabra> fichas = palabras_del_texto(texto);
  std::vector<Tramo> tramos;
  // A closing phrase opens each text; a title may stand anywhere.
  if (cierre) nombre_tras_frase_de_cierre(texto, fichas, 0, tabla, tramos);
  for (size_t i = 0; i < fichas.size() && !cierre; ++i) nombre_tras_frase_de_tratamiento(texto, fichas, i, tabla, tramos);
  return textos_de_personas(texto, tramos);
}

TEST(NombreTrasFraseDeTratamiento, LasComprobacionesDeLaFrase) {
  const TablaDePrueba t("sr\t1\ndr\t1\nd\t1\nfr\t1\nfrau doktor\t2\n");
  struct Caso {
    std::string texto, esperado;
  };
  const Caso casos[] = {
      {"Vino el Sr. Garc\xC3\xAD" "a ayer", "Garc\xC3\xAD" "a"},
      {"firma d Juan P\xC3\xA9rez", ""},         // a lone small letter is a title only with its stop
      {"firma d. Juan P\xC3\xA9rez", "Juan P\xC3\xA9rez"},
      {"firma D. Juan P\xC3\xA9rez", "Juan P\xC3\xA9rez"},
      {"firma D Juan P\xC3\xA9rez", "Juan P\xC3\xA9rez"},
      {"pago Fr Juan Weber", ""},  // Fr counts only with its stop
      {"von Fr. Eva Weber", "Eva Weber"},
      {"el Sr. Dr. Garc\xC3\xAD" "a", "Garc\xC3\xAD" "a"},  // only the second title reads the name
      {"die Frau Doktor Koch kam", ""},              // a class-2 phrase needs two name words
      {"die Frau Doktor Eva Koch kam", "Eva Koch"},
  };
  for (const Caso& c : casos) EXPECT_EQ(por_cada_token(c.texto, t.tabla, false), c.esperado) << c.texto;
}

TEST(NombreTrasFraseDeCierre, MismaLineaLineaSiguienteOParrafoAparte) {
  struct Caso {
    std::string texto, esperado;
  };
  const Caso casos[] = {
      {"Un saludo,\n\nAna L\xC3\xB3pez\n", "Ana L\xC3\xB3pez"},
      {"Un saludo,\n\nAna L\xC3\xB3pez\n\nPD: adjunto", "Ana L\xC3\xB3pez"},
      {"Un saludo,\n\nAna L\xC3\xB3pez y Pedro\n", ""},
      {"Un saludo,\n\nAna L\xC3\xB3pez\nte escribo", ""},
      {"Kind regards,\nJohn Smith", "John Smith"},
      {"Kind regards, John Smith", "John Smith"},
      {"Saludos Tel: 91 555 12 12", ""},
      {"Saludos:\nAna L\xC3\xB3pez", "Ana L\xC3\xB3pez"},
      {"Mit freundlichen Gr\xC3\xBC\xC3\x9F" "en\n\nEva Koch", "Eva Koch"},
      {"Atentamente,\n\nSr. L\xC3\xB3pez", ""},  // a title opens the paragraph: left to the titles
      {"Cordiali saluti,\n\nACME S.p.A.", ""},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(por_cada_token(c.texto, datos::frases_de_cierre, true), c.esperado) << c.texto;
    // Through a run's memo, the first reading and the one given back from it alike.
    const std::vector<TramoDePalabra> fichas = palabras_del_texto(c.texto);
    MemoriaDeNombresTrasTratamiento memoria(c.texto, fichas);
    for (int vez = 0; vez < 2; ++vez) {
      std::vector<Tramo> tramos;
      nombre_tras_frase_de_cierre(c.texto, fichas, 0, datos::frases_de_cierre, tramos, &memoria);
      EXPECT_EQ(textos_de_personas(c.texto, tramos), c.esperado) << c.texto << " " << vez;
    }
  }
}

TEST(RestoDeLineaVacio, SoloBlancosYUnSigno) {
  EXPECT_TRUE(resto_de_linea_vacio("Ana  .\nx", 3));
  EXPECT_TRUE(resto_de_linea_vacio("Ana", 3));
  EXPECT_FALSE(resto_de_linea_vacio("Ana.,\n", 3));
  EXPECT_FALSE(resto_de_linea_vacio("Ana y", 3));
  EXPECT_TRUE(linea_siguiente_en_minuscula("Ana\n  \xC3\xA9l", 3));
  EXPECT_FALSE(linea_siguiente_en_minuscula("Ana\n\nel", 3));
  EXPECT_FALSE(linea_siguiente_en_minuscula("Ana", 3));
}

}  // namespace
}  // namespace motor
