#include "motor/reglas/idiomas/rachas_de_nombre.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "motor/reglas/idiomas/nombres_de_prueba.h"
#include "motor/texto/predicados_de_palabras.h"

namespace motor {
namespace {

TEST(ExtenderRachaDeNombre, LasParticulasNoCuentanYLaLineaSoloSeCruzaAPeticion) {
  struct Caso {
    std::string texto;
    size_t mas;
    bool cruzar;
    std::string ultima;
    bool continua;
  };
  const Caso casos[] = {
      {"Juan de la Vega Ruiz L\xC3\xB3pez Mart\xC3\xADn", 3, false, "L\xC3\xB3pez", false},
      {"Juan De la Vega", 3, false, "Vega", false},  // a capitalised particle is still one
      {"J. R. Tolkien escribe", 3, false, "Tolkien", false},
      {"Ana P\xC3\xA9rez. Luego", 3, false, "P\xC3\xA9rez", false},  // a name word's full stop ends the run
      {"Omar al-Rashid", 3, false, "al-Rashid", false},
      {"Omar al-rashid", 3, false, "Omar", false},
      {"Omar xy-Rashid", 3, false, "Omar", false},
      {"Ana P\xC3\xA9rez\nGarc\xC3\xAD" "a dijo", 3, false, "P\xC3\xA9rez", true},
      {"Ana P\xC3\xA9rez\nGarc\xC3\xAD" "a dijo", 3, true, "Garc\xC3\xAD" "a", false},
      {"Ana P\xC3\xA9rez\r\nGarc\xC3\xAD" "a dijo", 3, true, "Garc\xC3\xAD" "a", false},
      {"Ana P\xC3\xA9rez\nGarc\xC3\xAD" "a Dijo", 3, true, "P\xC3\xA9rez", false},
      {"Ana P\xC3\xA9rez\n\nGarc\xC3\xAD" "a dijo", 3, true, "P\xC3\xA9rez", false},
      {"Ana P\xC3\xA9rez \nGarc\xC3\xAD" "a dijo", 3, true, "P\xC3\xA9rez", false},
      {"Ana P\xC3\xA9rez\nEl dijo", 3, true, "P\xC3\xA9rez", false},  // a common word does not carry on
      {"Juan P\xC3\xA9rez", 0, false, "Juan", false},
  };
  for (const Caso& c : casos) {
    const std::vector<TramoDePalabra> fichas = palabras_del_texto(c.texto);
    const RachaDeNombre r = extender_racha_de_nombre(c.texto, fichas, 0, c.mas, es_palabra_de_nombre, c.cruzar);
    EXPECT_EQ(r.ultima, indice_de_ficha(c.texto, fichas, c.ultima)) << c.texto;
    EXPECT_EQ(r.continua, c.continua) << c.texto;
    // Through the tokens' classes, kept from the first run to the second.
    ClasesDeNombrePorFicha clases(c.texto, fichas);
    for (int vez = 0; vez < 2; ++vez) {
      const RachaDeNombre m = extender_racha_de_nombre(c.texto, fichas, 0, c.mas, clases, c.cruzar);
      EXPECT_EQ(m.ultima, r.ultima) << c.texto << " " << vez;
      EXPECT_EQ(m.continua, r.continua) << c.texto << " " << vez;
    }
  }
}

// One list of classes serves runs from every token, of every length and both line rules, in
// any order: each answer is its token's own, whichever run asked it first, and the
// common-word answer kept in the same byte, asked before the runs or after them, changes
// none of the others.
TEST(ClasesDeNombrePorFicha, CadaRachaComoSinMemoria) {
  const std::string texto =
      "Sr. J. R. de la Vega-Ruiz y Omar al-Rashid van Dijk\nGarc\xC3\xAD" "a dijo que Ana P\xC3\xA9rez\r\nL\xC3\xB3pez "
      "vino con ACME Foods plc. Juan De la Cruz, Mar\xC3\xAD" "a xy-Rashid";
  const std::vector<TramoDePalabra> fichas = palabras_del_texto(texto);
  ASSERT_GT(fichas.size(), 20u);
  size_t comunes = 0;
  for (const TramoDePalabra& f : fichas)
    comunes += es_palabra_comun(std::string_view(texto).substr(f.inicio, f.fin - f.inicio)) ? 1 : 0;
  ASSERT_GT(comunes, 0u);
  ASSERT_LT(comunes, fichas.size());
  for (const bool al_reves : {false, true}) {
    ClasesDeNombrePorFicha clases(texto, fichas);
    const auto texto_de = [&](size_t k) {
      return std::string_view(texto).substr(fichas[k].inicio, fichas[k].fin - fichas[k].inicio);
    };
    if (al_reves) {
      for (size_t k = 0; k < fichas.size(); ++k) {
        EXPECT_EQ(clases.es_comun(k), es_palabra_comun(texto_de(k))) << k;
      }
    }
    for (size_t vuelta = 0; vuelta < 10; ++vuelta) {
      const size_t mas = al_reves ? 4 - vuelta / 2 : vuelta / 2;
      const bool cruzar = vuelta % 2 == 1;
      for (size_t k = 0; k < fichas.size(); ++k) {
        const RachaDeNombre sola = extender_racha_de_nombre(texto, fichas, k, mas, es_palabra_de_nombre, cruzar);
        const RachaDeNombre con_clases = extender_racha_de_nombre(texto, fichas, k, mas, clases, cruzar);
        EXPECT_EQ(con_clases.ultima, sola.ultima) << k << " " << mas << " " << cruzar;
        EXPECT_EQ(con_clases.continua, sola.continua) << k << " " << mas << " " << cruzar;
      }
    }
    for (size_t k = 0; k < fichas.size(); ++k) {
      const std::string_view w = texto_de(k);
      EXPECT_EQ(clases.de_nombre(k), es_palabra_de_nombre(w)) << w;
      EXPECT_EQ(clases.particula(k), es_particula_de_nombre(w)) << w;
      EXPECT_EQ(clases.con_prefijo_y_guion(k), es_nombre_con_prefijo_y_guion(w)) << w;
      EXPECT_EQ(clases.es_comun(k), es_palabra_comun(w)) << w;
    }
  }
}

// An answer is told only once some reading asked it, each of the two apart, and then as the
// test gives it; the other answers of the same byte do not make it known.
TEST(ClasesDeNombrePorFicha, LaRespuestaSabidaSoloTrasPreguntarla) {
  const std::string texto = "Juan de la Vega y el Banco";
  const std::vector<TramoDePalabra> fichas = palabras_del_texto(texto);
  ClasesDeNombrePorFicha clases(texto, fichas);
  for (size_t k = 0; k < fichas.size(); ++k) {
    const std::string_view w = std::string_view(texto).substr(fichas[k].inicio, fichas[k].fin - fichas[k].inicio);
    EXPECT_EQ(clases.particula_sabida(k), std::nullopt) << w;
    EXPECT_EQ(clases.comun_sabida(k), std::nullopt) << w;
    clases.de_nombre(k);
    clases.con_prefijo_y_guion(k);
    EXPECT_EQ(clases.particula_sabida(k), std::nullopt) << w;
    EXPECT_EQ(clases.particula(k), es_particula_de_nombre(w)) << w;
    EXPECT_EQ(clases.particula_sabida(k), std::optional<bool>(es_particula_de_nombre(w))) << w;
    EXPECT_EQ(clases.comun_sabida(k), std::nullopt) << w;
    EXPECT_EQ(clases.es_comun(k), es_palabra_comun(w)) << w;
    EXPECT_EQ(clases.comun_sabida(k), std::optional<bool>(es_palabra_comun(w))) << w;
  }
}

TEST(RecortarFinalDeRacha, DejaLaUltimaPalabraPlenaONinguna) {
  const std::string texto = "Juan de la R";
  const std::vector<TramoDePalabra> fichas = palabras_del_texto(texto);
  EXPECT_EQ(recortar_final_de_racha(texto, fichas, 3, 0), 0u);
  EXPECT_EQ(recortar_final_de_racha(texto, fichas, 3, 1), std::nullopt);
}

TEST(NombreConFormaJuridica, CortaAnteDireccionesPalabrasComunesYFormasJuridicas) {
  struct Caso {
    std::string texto;
    size_t max, min;
    bool forma_permitida;
    bool encontrado;
    std::string ultima;
  };
  const Caso casos[] = {
      {"Mar\xC3\xAD" "a L\xC3\xB3pez Calle Mayor 12", 4, 1, true, true, "L\xC3\xB3pez"},
      {"Mar\xC3\xAD" "a L\xC3\xB3pez Calle Mayor sin", 4, 1, true, true, "Mayor"},  // no number: no cut
      {"Juan P\xC3\xA9rez, S.L.", 4, 1, false, false, ""},
      {"Juan P\xC3\xA9rez, S.L.", 4, 1, true, true, "P\xC3\xA9rez"},
      {"Juan P\xC3\xA9rez y otros con Ltd", 4, 1, false, true, "P\xC3\xA9rez"},  // four tokens after: too far
      {"Juan P\xC3\xA9rez y Inc", 4, 1, false, false, ""},
      {"juan P\xC3\xA9rez", 4, 1, true, false, ""},
      {"Dear Smith", 4, 1, true, false, ""},  // a word that opens no name
      {"Ana G\xC3\xB3mez Por", 4, 1, true, true, "G\xC3\xB3mez"},
      {"Ana G\xC3\xB3mez Por", 4, 3, true, false, ""},
      {"J. de Por", 4, 1, true, false, ""},  // only an initial and a particle before the cut
      {"Enero Por", 4, 1, true, false, ""},  // no full proper-name word before the cut
  };
  for (const Caso& c : casos) {
    const std::vector<TramoDePalabra> fichas = palabras_del_texto(c.texto);
    const NombreEncontrado n = nombre_con_forma_juridica(c.texto, fichas, 0, c.max, c.min, c.forma_permitida, false);
    EXPECT_EQ(n.encontrado, c.encontrado) << c.texto;
    if (c.encontrado && n.encontrado) {
      EXPECT_EQ(n.primera, 0u);
      EXPECT_EQ(n.ultima, indice_de_ficha(c.texto, fichas, c.ultima)) << c.texto;
    }
  }
}

// The end read without limits answers the test for every least number of words and both
// legal-form rules: a cut by a common word, by an address or by a lone symbol, a run of
// initials, a legal form one to three tokens after the name, and the text's last token.
TEST(FinalDelNombreTrasRacha, RespondeConCadaMinimoYCadaFormaJuridica) {
  const std::string textos[] = {
      "Ana G\xC3\xB3mez Por ella vino Juan P\xC3\xA9rez, S.L. y Mar\xC3\xAD" "a L\xC3\xB3pez Calle Mayor 12",
      "J. R. de la Vega Ruiz y Otros con Ltd dijo Enero Por Juan Garc\xC3\xAD" "a Inc",
      "\xE2\x80\xA2\xE5\xBC\xA0\xE4\xB8\x89 \xE6\x9D\x8E\xE5\x9B\x9B\xE2\x80\xA2 Omar al-Rashid"};
  size_t halladas = 0, sin_final = 0;
  for (const std::string& texto : textos) {
    const std::vector<TramoDePalabra> fichas = palabras_del_texto(texto);
    for (size_t k = 0; k < fichas.size(); ++k) {
      if (!es_palabra_de_nombre(std::string_view(texto).substr(fichas[k].inicio, fichas[k].fin - fichas[k].inicio)))
        continue;
      for (size_t mas = 0; mas <= 3; ++mas) {
        const RachaDeNombre racha = extender_racha_de_nombre(texto, fichas, k, mas, es_palabra_de_nombre, false);
        const std::optional<size_t> final = final_del_nombre_tras_racha(texto, fichas, k, racha.ultima);
        sin_final += final ? 0 : 1;
        for (size_t min = 0; min <= 4; ++min)
          for (const bool forma : {false, true}) {
            const NombreEncontrado n = nombre_tras_racha(texto, fichas, k, racha, min, forma);
            const bool esperado = final && *final - k + 1 >= min &&
                                  (forma || !forma_juridica_tras_el_nombre(texto, fichas, *final));
            ASSERT_EQ(n.encontrado, esperado) << texto << " " << k << " " << mas << " " << min << " " << forma;
            EXPECT_EQ(n.continua, racha.continua);
            if (!n.encontrado) continue;
            ++halladas;
            EXPECT_EQ(n.primera, k);
            EXPECT_EQ(n.ultima, *final);
          }
      }
    }
  }
  EXPECT_GT(halladas, 0u);
  EXPECT_GT(sin_final, 0u);
}

TEST(NombreConFormaJuridica, LaSegundaLlamadaCruzaLaLinea) {
  const std::string texto = "Juan Garc\xC3\xAD" "a\nP\xC3\xA9rez dijo";
  const std::vector<TramoDePalabra> fichas = palabras_del_texto(texto);
  const NombreEncontrado a = nombre_con_forma_juridica(texto, fichas, 0, 4, 1, true, false);
  EXPECT_TRUE(a.encontrado && a.continua);
  EXPECT_EQ(a.ultima, 1u);
  const NombreEncontrado b = nombre_con_forma_juridica(texto, fichas, 0, 4, 1, true, true);
  EXPECT_TRUE(b.encontrado);
  EXPECT_FALSE(b.continua);
  EXPECT_EQ(b.ultima, 2u);
}

TEST(NombreConFormaJuridica, UnSimboloNoPuedeTocarUnNombreSinMayusculas) {
  // "محمد علي" after ©, after a space, after « and after the ideographic comma.
  const std::string nombre = "\xD9\x85\xD8\xAD\xD9\x85\xD8\xAF \xD8\xB9\xD9\x84\xD9\x8A";
  const struct {
    std::string antes;
    bool encontrado;
  } casos[] = {{"\xC2\xA9", false}, {"x ", true}, {"\xC2\xAB", true}, {"\xE3\x80\x81", true}};
  for (const auto& c : casos) {
    const std::string texto = c.antes + nombre;
    const std::vector<TramoDePalabra> fichas = palabras_del_texto(texto);
    const size_t s = fichas.size() - 2;
    EXPECT_EQ(nombre_con_forma_juridica(texto, fichas, s, 4, 1, true, false).encontrado, c.encontrado) << c.antes;
  }
}

// The number may stand as far as six tokens after the street word (two particles and two
// words between), never further, and only after a capitalised name.
TEST(EmpiezaUnaDireccion, ElNumeroDentroDeSuAlcance) {
  struct Caso {
    std::string texto;
    bool direccion;
  };
  const Caso casos[] = {
      {"Calle Mayor 45", true},
      {"Calle de Alcal\xC3\xA1 45", true},
      {"Calle de la Paz Mayor Nueva 7", true},
      {"Calle de la Paz Mayor Nueva Vieja 7", false},
      {"Calle Mayor Nueva Vieja 7", true},
      {"Calle Mayor Nueva Vieja Alta 7", false},
      {"Calle de alcal\xC3\xA1 45", false},
      {"Calle Mayor", false},
      {"Calle 45", false},
      {"Ana Mayor 45", false},
  };
  for (const Caso& c : casos) {
    const std::vector<TramoDePalabra> f = palabras_del_texto(c.texto);
    EXPECT_EQ(empieza_una_direccion(c.texto, f, 0), c.direccion) << c.texto;
  }
}

TEST(TokenEsFormaJuridica, PuntosYMayusculasNoImportan) {
  const std::string texto = "Inc. INC S.L.U. Sarl Incorporatedlimitedx";
  const std::vector<TramoDePalabra> fichas = palabras_del_texto(texto);
  EXPECT_TRUE(token_es_forma_juridica(texto, fichas, 0, 0));
  EXPECT_TRUE(token_es_forma_juridica(texto, fichas, 0, 1));
  EXPECT_TRUE(token_es_forma_juridica(texto, fichas, 1, 1));
  EXPECT_FALSE(token_es_forma_juridica(texto, fichas, 0, 3));
  EXPECT_FALSE(token_es_forma_juridica(texto, fichas, 0, 4));
  EXPECT_FALSE(token_es_forma_juridica(texto, fichas, 3, 2));  // past the list
}

TEST(TokenEsFormaJuridica, LasDosPrimerasLetrasDescartanSoloSiAmbasSonLetras) {
  // Each form by its first two letters, words of other pairs after the same first letter,
  // and forms whose second byte is no letter, which the pair must not turn away.
  const struct {
    const char* palabra;
    bool forma;
  } casos[] = {
      {"SL", true},    {"Sa", true},    {"sc", true},     {"CB", true},    {"Ltd", true},  {"Limited", true},
      {"Pty", true},   {"Inc", true},   {"S.A.", true},   {"s.c.p.", true}, {"C.B.", true}, {"I.n.c", true},
      {"Saz", false},  {"Ce", false},   {"Plc", false},   {"Lu", false},   {"Ia", false},  {"S", false},
      {"Sàrl", false}, {"Spa", false},  {"Incx", false},
  };
  for (const auto& c : casos) {
    const std::string texto = c.palabra;
    const std::vector<TramoDePalabra> fichas = palabras_del_texto(texto);
    ASSERT_EQ(fichas.size(), 1u) << c.palabra;
    EXPECT_EQ(token_es_forma_juridica(texto, fichas, 0, 0), c.forma) << c.palabra;
  }
}

TEST(PalabraQueCortaNombre, UnTrozoDeCodigoNoEsNombre) {
  const std::string texto = "Foo-bar{ Foo-Bar{ Foo-bar";
  const std::vector<TramoDePalabra> fichas = palabras_del_texto(texto);
  EXPECT_TRUE(palabra_que_corta_nombre(texto, fichas, 0, 0));
  EXPECT_FALSE(palabra_que_corta_nombre(texto, fichas, 1, 1));
  EXPECT_FALSE(palabra_que_corta_nombre(texto, fichas, 2, 2));  // at the end of the text
  EXPECT_FALSE(palabra_que_corta_nombre(texto, fichas, 1, 0));  // only the start token breaks this way
}

}  // namespace
}  // namespace motor
