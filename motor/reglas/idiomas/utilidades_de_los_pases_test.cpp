#include "motor/reglas/idiomas/utilidades_de_los_pases.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "motor/datos/generador/fuentes_de_listas.h"
#include "motor/datos/generador/rutas_de_fuentes.h"
#include "motor/nucleo/claves_de_reutilizacion.h"

#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/nucleo/categorias.h"
#include "motor/nucleo/perfil.h"

namespace motor {
namespace {

struct Fichas {
  std::string texto;
  std::vector<TramoDePalabra> fichas;
  explicit Fichas(std::string t) : texto(std::move(t)), fichas(palabras_del_texto(texto)) {}
  std::string_view palabra(size_t i) const { return std::string_view(texto).substr(fichas[i].inicio, fichas[i].fin - fichas[i].inicio); }
  size_t indice(std::string_view w) const {
    for (size_t i = 0; i < fichas.size(); ++i)
      if (palabra(i) == w) return i;
    ADD_FAILURE() << "no token " << w;
    return 0;
  }
};

TEST(UtilidadesDeLosPases, LasFichasSonLasDeLosPases) {
  // The dot of "Ltd." lies in the gap after the token; a leading "-" or "." is no part of one.
  const Fichas a("Acme Ltd. sells"), b("Acme Ltd sells"), c("-t/as .Blue");
  ASSERT_EQ(a.fichas.size(), 3u);
  EXPECT_EQ(a.palabra(1), "Ltd");
  EXPECT_EQ(a.fichas[1].fin, b.fichas[1].fin);
  ASSERT_EQ(c.fichas.size(), 2u);
  EXPECT_EQ(c.palabra(0), "t/as");
  EXPECT_EQ(c.palabra(1), "Blue");
  EXPECT_TRUE(Fichas("").fichas.empty());
}

TEST(UtilidadesDeLosPases, FraseDesdePalabra) {
  const struct {
    const char* texto;
    char32_t primera;
    const char* frase;
    bool hallada;
    const char* ultima;  // the last token matched
  } casos[] = {
      {"per pro John", U'p', "per pro", true, "pro"},
      {"per. pro John", U'p', "per pro", true, "pro"},
      {"per.pro John", U'p', "per pro", true, "per.pro"},  // one dotted token spells the phrase
      {"per, pro John", U'p', "per pro", false, ""},
      {"per  pro John", U'p', "per pro", false, ""},      // two spaces are no phrase gap
      {"PÉR Pro John", U'P', "per pro", false, ""},       // the context's character opens the phrase
      {"PÉR Pro John", U'p', "per pro", true, "Pro"},     // folded: case and accents
      {"per", U'p', "per pro", false, ""},                // out of tokens
      {"p.p. Smith", U'p', "p p", true, "p.p"},
      {"e.g. this", U'e', "eg", true, "e.g"},
  };
  for (const auto& c : casos) {
    const Fichas f(c.texto);
    const FraseHallada r = frase_desde_palabra({c.primera, f.texto, f.fichas, 0}, c.frase);
    EXPECT_EQ(r.hallada, c.hallada) << c.texto;
    if (c.hallada) {
      EXPECT_EQ(r.fin, f.fichas[f.indice(c.ultima)].fin) << c.texto;
    }
  }
}

TEST(UtilidadesDeLosPases, FraseHastaPalabra) {
  const struct {
    const char* texto;
    const char* hasta;
    bool hallada;
  } casos[] = {
      {"Kind regards John", "regards", true},
      {"Kind, regards John", "regards", true},  // a comma and one space
      {"Kind. regards John", "regards", false},
      {"KIND   regards", "regards", false},     // three spaces are more than one space
      {"Kind regards", "Kind", false},
      {"regards", "regards", false},            // the phrase needs two tokens
      {"Kínd Regards", "Regards", true},
  };
  for (const auto& c : casos) {
    const Fichas f(c.texto);
    EXPECT_EQ(frase_hasta_palabra(f.texto, f.fichas, f.indice(c.hasta), "kind regards"), c.hallada) << c.texto;
  }
}

// A token test that finds "per" and says the name begins two tokens later.
PruebaEnFicha prueba_per(const void* contexto, size_t i) {
  const Fichas& f = *static_cast<const Fichas*>(contexto);
  return f.palabra(i) == "per" ? PruebaEnFicha{true, i + 2} : PruebaEnFicha{};
}

std::vector<std::string> nombres_antes(const std::string& texto, std::string_view ante, bool estricto = false,
                                       const ZonasProtegidas* zonas = nullptr) {
  const Fichas f(texto);
  const ContextoDeReglaOTratamiento contexto{{&f, prueba_per}, f.texto, f.fichas};
  std::vector<Tramo> tramos;
  const bool hallado =
      nombre_antes_de_palabra(f.texto, f.fichas, f.indice(ante), prueba_de_regla_o_tratamiento(contexto), estricto, zonas, tramos);
  EXPECT_EQ(hallado, !tramos.empty()) << texto;
  std::vector<std::string> r;
  for (const Tramo& t : tramos) {
    EXPECT_EQ(t.categoria, categoria::kPersona);
    EXPECT_EQ(t.confianza, 1);
    r.emplace_back(f.texto.substr(t.inicio, t.fin - t.inicio));
  }
  return r;
}

using Nombres = std::vector<std::string>;

TEST(UtilidadesDeLosPases, NombreAntesDePalabra) {
  // The title stays outside; the particle is inside.
  EXPECT_EQ(nombres_antes("Dr Maria da Silva said so", "said"), Nombres{"Maria da Silva"});
  EXPECT_EQ(nombres_antes("Then Maria Silva said so", "said"), Nombres{"Maria Silva"});
  // The caller's own test moves the bound as well: "per Anna" puts the name two tokens on.
  EXPECT_EQ(nombres_antes("per Anna Maria Silva said", "said"), Nombres{"Maria Silva"});
  EXPECT_EQ(nombres_antes("said Silva said", "said"), Nombres{});  // one capitalised word
  EXPECT_EQ(nombres_antes("Dr Silva said", "said"), Nombres{});
  EXPECT_EQ(nombres_antes("Maria  Silva said", "Silva"), Nombres{});  // no name before the first token
  // A legal form makes it a company in strict mode.
  EXPECT_EQ(nombres_antes("John Smith Ltd said", "said", true), Nombres{});
  // A word before the pair that shows it names no one.
  EXPECT_EQ(nombres_antes("of the Maria Silva said", "said"), Nombres{});
}

TEST(UtilidadesDeLosPases, NombreAntesDePalabraRespetaLasZonas) {
  const std::string texto = "Dr Maria Silva said";
  const size_t inicios[] = {0};
  const size_t corto[] = {2}, largo[] = {14};
  const ZonasProtegidas hasta_el_titulo{inicios, corto}, hasta_el_nombre{inicios, largo};
  EXPECT_EQ(nombres_antes(texto, "said", false, &hasta_el_titulo), Nombres{"Maria Silva"});
  EXPECT_EQ(nombres_antes(texto, "said", false, &hasta_el_nombre), Nombres{});
}

TEST(UtilidadesDeLosPases, TablasDeFrasesEnUnaFicha) {
  static const auto catalogo = nuevo_catalogo_de_reglas();
  const Fichas ingles("Mr John Smith"), frances("M. Dupont arrive");
  const auto en = [&](const Fichas& f, uint32_t idiomas, size_t i) {
    return probar_tablas_de_frases_en_token(contexto_de_tablas_de_frases(idiomas, f.texto, f.fichas, *catalogo), i);
  };
  PruebaEnFicha r = en(ingles, kTodasLasReglasDeIdioma, 0);
  EXPECT_TRUE(r.hallada);
  EXPECT_EQ(r.siguiente, 1u);
  EXPECT_FALSE(en(ingles, kTodasLasReglasDeIdioma, 1).hallada);
  EXPECT_FALSE(en(ingles, 0, 0).hallada);
  r = en(frances, kReglasFrancesas, 0);
  EXPECT_TRUE(r.hallada);
  EXPECT_EQ(r.siguiente, 1u);
  EXPECT_FALSE(en(frances, kReglasInglesas | kReglasItalianas, 0).hallada);
}

TEST(UtilidadesDeLosPases, NombreAlPrincipio) {
  const struct {
    const char* texto;
    const char* nombre;  // "" for none
  } casos[] = {
      {"(Ana García) llamó", "Ana García"},
      {"  - John Smith", "John Smith"},
      {"Mr John Smith", "John Smith"},  // the title is passed over
      {")", ""},
      {"", ""},
      {"the weather", ""},
  };
  for (const auto& c : casos) {
    const std::string_view t = c.texto;
    const auto r = nombre_al_principio(t);
    EXPECT_EQ(r ? std::string(t.substr(r->first, r->second - r->first)) : std::string(), c.nombre) << c.texto;
  }
}

}  // namespace
}  // namespace motor

namespace motor {
namespace {

// The byte shortcuts answer every word as the fold itself does: ASCII words of every case
// and length, accented letters, combining marks, and keys past ASCII.
TEST(SePliegaAClave, ComoElPlegado) {
  const std::string_view palabras[] = {"", "de", "DE", "De", "dE", "d", "D", "del", "Del", "dels", "de.",
                                       "d\xC3\xA9", "D\xC3\x89", "de\xCC\x81", "\xC3\xB1o", "no", "n", "N",
                                       "numero", "N\xC3\xBAmero", "nu\xCC\x81mero", "n\xC2\xBA", "nro", "la",
                                       "L\xC3\xA0", "el", "x", "dex", "\xC3\x9F", "\xC3\x9F" "e", "e"};
  const std::string_view claves[] = {"de", "d", "del", "dels", "la", "el", "n", "numero", "nro", "no",
                                     "\xC3\x9F", "\xC3\xB1o", "e", ""};
  for (const std::string_view w : palabras)
    for (const std::string_view c : claves) EXPECT_EQ(se_pliega_a_clave(w, c), igual_plegado(w, c)) << w << " / " << c;
}

// The title filter turns away only words the title test refuses: every title of the test's
// three lists is let through as written, capitalised, in capitals and with a full stop, and
// a long unique name is turned away.
TEST(PuedeSerTratamiento, DejaPasarCadaTratamiento) {
  std::vector<std::string> palabras = {"Quintanillaceberenguer", "Sr.", "DR", "gracias", "9", "Se\xC3\xB1ora", "..."};
  for (const char* archivo : {"huellas_de_tratamientos.txt", "huellas_de_tratamientos_escritos.txt", "tratamientos.txt"}) {
    const auto ruta = generador::ruta_de_fuente(MOTOR_DATOS_FUENTE, archivo);
    std::ifstream f(ruta, std::ios::binary);
    const std::string contenido{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    const generador::ListaFuente l = generador::leer_lista(ruta.string(), contenido);
    ASSERT_FALSE(l.entradas.empty()) << archivo;
    for (const std::string& e : l.entradas) {
      std::string capital = e, capitales = e;
      capital[0] = a_mayuscula_ascii(capital[0]);
      for (char& c : capitales) c = a_mayuscula_ascii(c);
      palabras.insert(palabras.end(), {e, e + ".", capital, capitales, capital + "."});
    }
  }
  size_t aceptadas = 0;
  for (const std::string& w : palabras) {
    if (!es_tratamiento(w)) continue;
    ++aceptadas;
    EXPECT_TRUE(puede_ser_tratamiento(w)) << w;
  }
  EXPECT_GT(aceptadas, 100u);
  EXPECT_FALSE(puede_ser_tratamiento("Quintanillaceberenguer"));
  EXPECT_FALSE(puede_ser_tratamiento("..."));
  // No title opens with a digit: a number is turned away by the lengths of the entries that
  // begin with its first byte, the list's among them.
  for (const char* numero : {"1", "10001", "2024.", "8-123-456"}) EXPECT_FALSE(puede_ser_tratamiento(numero)) << numero;
}

}  // namespace
}  // namespace motor
