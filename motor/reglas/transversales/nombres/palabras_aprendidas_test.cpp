#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "motor/nucleo/categorias.h"
#include "motor/nucleo/claves_del_hilo.h"
#include "motor/reglas/transversales/nombres/etapas_del_repaso.h"
#include "motor/reglas/transversales/nombres/pruebas_del_repaso.h"

namespace motor {
namespace {

// The spans the stage appended, each as its text and start: "López@40".
std::vector<std::string> aprendidos_de(std::string_view texto, std::string_view nombre) {
  const ConjuntoDeRangos reconocidos = nuevo_conjunto_de_rangos(claves_frescas());
  const size_t p = texto.find(nombre);
  std::vector<Tramo> tramos{Tramo{p, p + nombre.size(), categoria::kPersona, 2, 0}};
  propagar_nombres_aprendidos(texto, tramos, reconocidos, {}, ContextoDelRepaso{});
  std::vector<std::string> r;
  for (size_t i = 1; i < tramos.size(); ++i)
    r.push_back(std::string(texto.substr(tramos[i].inicio, tramos[i].fin - tramos[i].inicio)) + "@" +
                std::to_string(tramos[i].inicio));
  return r;
}

// The spans the stage appends to `tramos`, each as its text and start.
std::vector<std::string> anadidos_a(std::string_view texto, std::vector<Tramo> tramos) {
  const ConjuntoDeRangos reconocidos = nuevo_conjunto_de_rangos(claves_frescas());
  const size_t antes = tramos.size();
  propagar_nombres_aprendidos(texto, tramos, reconocidos, {}, ContextoDelRepaso{});
  std::vector<std::string> r;
  for (size_t i = antes; i < tramos.size(); ++i)
    r.push_back(std::string(texto.substr(tramos[i].inicio, tramos[i].fin - tramos[i].inicio)) + "@" +
                std::to_string(tramos[i].inicio));
  return r;
}

// A learned word found in another spelling: the text's capitalised words are passed over by
// their first three bytes unless some learned word's key may open with them, and a learned word
// is folded only when some such word's form may open its key, so each way a key and a form open
// must let the other through.
TEST(PalabrasAprendidas, OtrasGrafiasPorSusPrimerosBytes) {
  const struct {
    const char* nombre;  // the person span, the text's first name
    const char* otra;    // the same word spelt otherwise, later in the text
  } casos[] = {
      {"Ana Lopez", "López"},      // three ASCII bytes open both
      {"Eva Müller", "Muller"},    // the form drops the accent after two ASCII bytes
      {"Rosa Peña", "Pena"},       // a letter past ASCII fourth
      {"Luis O'Neil", "Oneil"},    // the form drops the apostrophe third
      {"Marta Lì", "Li"},          // a form of two bytes
      {"Juan Élan", "Elan"},       // a form that opens past ASCII
      {"Luis D'Arco", "Darco"},    // the key drops the apostrophe second
      {"Ana Li", "Lì"},            // a key of two bytes, a form with a letter past ASCII second
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    const std::string texto = std::string("Llegó ") + c.nombre + " ayer. Luego dijo que " + c.otra + " vendría.";
    EXPECT_EQ(aprendidos_de(texto, c.nombre),
              std::vector<std::string>{std::string(c.otra) + "@" + std::to_string(texto.rfind(c.otra))});
  }
}

// A name word holds two characters at least, whatever bytes they take: one character of two
// bytes is no name word, two characters of three bytes are.
TEST(PalabrasAprendidas, UnaPalabraDeUnSoloCaracterNoSeAprende) {
  const struct {
    const char* texto;
    const char* nombre;
    std::vector<std::string> aprendidos;
  } casos[] = {
      {"Llegó Ó Bao ayer. Luego Ó y Bao hablaron.", "Ó Bao", {"Bao@31"}},
      {"Llegó Ña Bao ayer. Luego Ña y Bao hablaron.", "Ña Bao", {"Ña@27", "Bao@33"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    EXPECT_EQ(aprendidos_de(c.texto, c.nombre), c.aprendidos);
  }
}

// The words taken from each name are kept in the reading for the next post-pass over its
// text, which finds the span list grown: that pass learns from the reading what a fresh
// reading learns, for names with a particle, a word the filter turns away and more words than
// a name is read for, met again, and a name first met there.
TEST(PalabrasAprendidas, LaPasadaSiguienteLeeLasPalabrasGuardadas) {
  const std::string texto =
      "Llegó Ana van der Berg ayer con Luis Pérez. Luego Berg y Pérez hablaron con Ana. "
      "Vino Uno Dos Tres Cuatro Cinco; Cinco y Dos se fueron. Dijo Don Sergio Ríos que Ríos y Sergio vendrían.";
  const ConjuntoDeRangos reconocidos = nuevo_conjunto_de_rangos(claves_frescas());
  const auto persona = [&](std::string_view nombre) {
    const size_t p = texto.find(nombre);
    return Tramo{p, p + nombre.size(), categoria::kPersona, 2, 0};
  };
  const auto aprendidos = [&](std::vector<Tramo>& tramos, LecturaDelTexto* lectura) {
    const size_t antes = tramos.size();
    propagar_nombres_aprendidos(texto, tramos, reconocidos, {}, ContextoDelRepaso{}, lectura);
    std::vector<std::string> r;
    for (size_t i = antes; i < tramos.size(); ++i)
      r.push_back(std::string(texto.substr(tramos[i].inicio, tramos[i].fin - tramos[i].inicio)) + "@" +
                  std::to_string(tramos[i].inicio));
    return r;
  };
  LecturaDelTexto compartida(texto);
  std::vector<Tramo> tramos{persona("Ana van der Berg"), persona("Uno Dos Tres Cuatro Cinco"), persona("Don Sergio Ríos")};
  EXPECT_EQ(aprendidos(tramos, &compartida),
            (std::vector<std::string>{"Ana@79", "Cinco@116", "Sergio@173", "Ríos@165"}));
  tramos.push_back(persona("Luis Pérez"));
  std::vector<Tramo> con_una_nueva = tramos;
  EXPECT_EQ(aprendidos(tramos, &compartida), (std::vector<std::string>{"Pérez@59"}));
  EXPECT_EQ(aprendidos(con_una_nueva, nullptr), (std::vector<std::string>{"Pérez@59"}));
}

// A word whose places the spans all cover takes none and is not asked about, but it is still a
// learned word to the neighbours of a confirmed name: Luis, covered wherever it stands, keeps
// the neighbour Xavi from being marked after it. A word with one free place, at the text's end
// too, is taken there.
TEST(PalabrasAprendidas, LaPalabraSinLugarLibreSigueAprendidaParaLasVecinas) {
  const struct {
    const char* texto;
    std::vector<std::string> personas;  // spans in the text's order, each at its first place from the last
    std::vector<std::string> aprendidos;
  } casos[] = {
      {"Hoy habló el Sr. Ana Ruiz. Luego Ana Xavi llegó. Vino Luis Pérez. Luis Xavi se fue.",
       {"Ana Ruiz", "Luis Pérez", "Luis"},
       {"Ana Xavi@34"}},
      {"Vino Ana Ruiz y luego Ana Ruiz. Después habló Ruiz", {"Ana Ruiz", "Ana Ruiz"}, {"Ruiz@48"}},
      {"Vino Ana Ruiz y luego Ana Ruiz.", {"Ana Ruiz", "Ana Ruiz"}, {}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    const std::string_view texto = c.texto;
    std::vector<Tramo> tramos;
    size_t desde = 0;
    for (const std::string& nombre : c.personas) {
      const size_t p = texto.find(nombre, desde);
      tramos.push_back(Tramo{p, p + nombre.size(), categoria::kPersona, 2, 0});
      desde = p + nombre.size();
    }
    EXPECT_EQ(anadidos_a(texto, tramos), c.aprendidos);
  }
}

// Where the spans cover most of the text, the learned words are looked for in the free
// stretches alone: a free place between two covered names and one that ends the text are
// both taken, and the covered ones are not.
TEST(PalabrasAprendidas, EnUnTextoCasiCubiertoSeTomanLosLugaresLibres) {
  std::string veinte;
  for (int k = 0; k < 20; ++k) veinte += "Ana Ruiz, ";
  for (const std::string& texto : {veinte + "y Ruiz", veinte + "Ruiz, " + veinte}) {
    SCOPED_TRACE(texto);
    std::vector<Tramo> tramos;
    for (size_t p = texto.find("Ana Ruiz"); p != std::string::npos; p = texto.find("Ana Ruiz", p + 1))
      tramos.push_back(Tramo{p, p + 8, categoria::kPersona, 2, 0});
    const size_t libre = veinte.size() + (texto[veinte.size()] == 'y' ? 2 : 0);
    EXPECT_EQ(anadidos_a(texto, tramos), std::vector<std::string>{"Ruiz@" + std::to_string(libre)});
  }
}

// With many names' words to look for, only those whose first bytes open a place the spans
// leave free are looked for: a word free only at the text's end, of two bytes too, is still
// taken, and one written again only right after a letter or only covered is not.
TEST(PalabrasAprendidas, ConMuchasPalabrasSoloSeBuscanLasQuePuedenEstarLibres) {
  std::string nombres;
  std::vector<Tramo> tramos;
  for (char a = 'a'; a < 'i'; ++a)
    for (char b = 'a'; b < 'i'; ++b) {
      const std::string nombre = std::string("Zu") + a + b + " Q" + b;
      // ASCII alone: no other spelling of a word stands for it.
      nombres += "Hoy llamo el Sr. ";
      tramos.push_back(Tramo{nombres.size(), nombres.size() + nombre.size(), categoria::kPersona, 2, 0});
      nombres += nombre + " desde la oficina.\n";
    }
  const size_t n = nombres.size();
  const struct {
    const char* cola;
    std::vector<std::string> aprendidos;
  } casos[] = {
      {"Luego vino Zuab, y xZuac. Al final Zuae", {"Zuab@" + std::to_string(n + 11), "Zuae@" + std::to_string(n + 35)}},
      {"Al final Qb", {"Qb@" + std::to_string(n + 9)}},
      {"Al final xQb", {}},
      {"Al final Q", {}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.cola);
    EXPECT_EQ(anadidos_a(nombres + c.cola, tramos), c.aprendidos);
  }
}

// A word learned from the conversation's terms alone is not taken where an occurrence of a
// term holds it, wherever in the term it stands, the third of three words too, and is taken
// elsewhere; a term met only in part, or whose words a comma parts, holds none of its words.
TEST(PalabrasAprendidas, LaPalabraDeUnTerminoNoSeTomaDentroDeEl) {
  const struct {
    const char* texto;
    std::vector<std::string> terminos;
    std::vector<std::string> aprendidos;
  } casos[] = {
      {"Hablamos con Ana Maria Lopez hoy. Luego Lopez y Maria hablaron.", {"Ana Maria Lopez"}, {"Maria@48", "Lopez@40"}},
      {"Hablamos con Ana Maria hoy. Luego Lopez y Maria hablaron.", {"Ana Maria Lopez"}, {"Ana Maria@13", "Maria@42", "Lopez@34"}},
      {"Hablamos con Ana, Maria Lopez y Eva Lopez hoy.", {"Ana Maria Lopez", "Eva Lopez"}, {"Ana@13", "Maria Lopez@18"}},
      // Places far apart in the text, a term again after many words, and a word at its end.
      {"Vino Ana Maria Lopez. Dijo uno dos tres cuatro cinco seis siete ocho nueve diez once doce que "
       "Ana Maria Lopez vendria con Maria. Al final Lopez",
       {"Ana Maria Lopez"},
       {"Maria@122", "Lopez@138"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    const std::string_view texto = c.texto;
    const ConjuntoDeRangos reconocidos = nuevo_conjunto_de_rangos(claves_frescas());
    std::vector<Tramo> tramos;
    propagar_nombres_aprendidos(texto, tramos, reconocidos, c.terminos, ContextoDelRepaso{});
    std::vector<std::string> r;
    for (const Tramo& t : tramos)
      r.push_back(std::string(texto.substr(t.inicio, t.fin - t.inicio)) + "@" + std::to_string(t.inicio));
    EXPECT_EQ(r, c.aprendidos);
  }
}

}  // namespace
}  // namespace motor
