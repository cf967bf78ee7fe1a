#include "motor/reglas/idiomas/pistas_de_persona.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/nucleo/categorias.h"
#include "motor/nucleo/perfil.h"
#include "motor/texto/plegado.h"

namespace motor {
namespace {

using Textos = std::vector<std::string>;

Textos personas(const std::string& texto, uint32_t idiomas = kTodasLasReglasDeIdioma, std::vector<Tramo> tramos = {}) {
  static const auto catalogo = nuevo_catalogo_de_reglas();
  const size_t antes = tramos.size();
  nombres_tras_pistas_de_persona(texto, palabras_del_texto(texto), *catalogo, idiomas, tramos);
  Textos r;
  for (size_t k = antes; k < tramos.size(); ++k) {
    const Tramo& t = tramos[k];
    EXPECT_EQ(t.categoria, categoria::kPersona);
    EXPECT_EQ(t.confianza, 1);
    EXPECT_EQ(t.marca, 0);
    r.push_back(texto.substr(t.inicio, t.fin - t.inicio));
  }
  return r;
}

TEST(PistasDePersona, NombresTrasUnaPistaDeLosIdiomas) {
  const struct {
    const char* texto;
    Textos nombres;
  } casos[] = {
      {"Dear Sarah,\nthank you.", {"Sarah"}},
      {"Hi John,\nsee below.", {"John"}},
      {"Dear Sir,\nthank you.", {}},
      {"Dear Mr Whitfield,", {"Whitfield"}},  // the title reads the name, outside it
      {"Bonjour M. Dupont,\nmerci.", {"Dupont"}},  // the French abbreviated title too
      {"Firma: J. M. Alonso", {}},                 // but after an initial it is an initial
      {"Atentamente,\nSr. D. Carlos Gómez", {"Carlos Gómez"}},  // the Spanish D. (don) is a title
      {"Hola Ana López, ¿qué tal?", {"Ana López"}},
      {"Olá Maria,", {"Maria"}},
      {"Ciao Marco, come stai?", {"Marco"}},
      {"", {}},
      // The same cue or title met again, in other company or as the text's last word, reads
      // what that place gives: what the walk reads off a word's bytes is the same everywhere.
      {"Dear Sir,\nDear Sarah,", {"Sarah"}},
      {"Dear Sarah,\nthanks. Dear", {"Sarah"}},
      {"Hi John, hi there. Hi Mary,", {"John", "Mary"}},
      {"Sr. de la casa. Sr. Gómez llegó. Sr.", {"Gómez"}},
      {"Dear Mr Whitfield, Dear Mr", {"Whitfield"}},
      {"Thanks, John Smith, for it. Thanks, Mary Jones, again. Thanks", {"John Smith", "Mary Jones"}},
  };
  for (const auto& c : casos) EXPECT_EQ(personas(c.texto), c.nombres) << c.texto;
}

// The lines one after another `vueltas` times, a blank line after each, and the names each
// line reads alone, in the same order.
struct LineasRepetidas {
  std::string texto;
  Textos nombres;
};
template <size_t N>
LineasRepetidas lineas_repetidas(const char* const (&lineas)[N], size_t vueltas) {
  LineasRepetidas r;
  for (size_t vuelta = 0; vuelta < vueltas; ++vuelta)
    for (const char* l : lineas) {
      r.texto += std::string(l) + "\n\n";
      for (const std::string& n : personas(l)) r.nombres.push_back(n);
    }
  return r;
}

// A text long enough that the walk keeps what each word's bytes say reads in every line what
// the line reads alone.
TEST(PistasDePersona, UnTextoLargoLeeEnCadaLineaLoQueLeeSola) {
  const char* lineas[] = {"Dear Sarah,",       "Hi John, hi there.",         "Sr. de la casa. Sr. Gómez llegó.",
                          "THANK YOU Ana Ruiz.", "Thanks, John Smith, for it.", "Hola Ana López, ¿qué tal?"};
  const LineasRepetidas l = lineas_repetidas(lineas, 40);
  ASSERT_GT(palabras_del_texto(l.texto).size(), 512u);
  EXPECT_EQ(personas(l.texto), l.nombres);
}

TEST(PistasDePersona, PalabraDePistaConComa) {
  const struct {
    const char* texto;
    Textos nombres;
  } casos[] = {
      {"Thanks, John Smith, for the notes.", {"John Smith"}},
      {"Thanks, John Smith for the notes.", {}},           // a one-word cue wants the comma after the name
      {"We said thanks, John Smith, for that.", {}},       // not at a sentence start
      {"Notes below.\n- Thanks, Mary Jones, again", {"Mary Jones"}},
      {"Good morning Paul Brown, the file is here", {"Paul Brown"}},  // several words need no sentence start
      {"Gracias, Ana López, por todo.", {"Ana López"}},
      {"Thanks, Mr Brown, for that.", {"Brown"}},  // a title is left to the titles: the name after it alone
  };
  for (const auto& c : casos) EXPECT_EQ(personas(c.texto), c.nombres) << c.texto;
}

// A cue word is read folded, whatever the case of its letters; a word that opens and closes
// like a cue but is another word is none.
TEST(PistasDePersona, LaPalabraDePistaSeLeePlegada) {
  const struct {
    const char* texto;
    Textos nombres;
  } casos[] = {
      {"THANKS, John Smith, for the notes.", {"John Smith"}},
      {"ThankS, John Smith, for the notes.", {"John Smith"}},
      {"Thanked, John Smith, for the notes.", {}},
      {"Tanks, John Smith, for the notes.", {}},
      {"Thankss, John Smith, for the notes.", {}},
      {"GRACIAS, Ana López, por todo.", {"Ana López"}},
      {"Grácias, Ana López, por todo.", {"Ana López"}},
      {"Gracia, Ana López, por todo.", {}},
      {"Hola Ana López, ¿qué tal?", {"Ana López"}},
      {"HOLA Ana López, ¿qué tal?", {"Ana López"}},
      {"Holas Ana López, ¿qué tal?", {}},
      {"Hoola Ana López, ¿qué tal?", {}},
      // An item of several words: each folded, one space of any width between them.
      {"THANK YOU Ana Ruiz and Ce Saz.", {"Ana Ruiz"}},
      {"Thänk you Ana Ruiz.", {"Ana Ruiz"}},
      {"Thank\u00A0you Ana Ruiz.", {"Ana Ruiz"}},
      {"Thank  you Ana Ruiz.", {}},
      {"Très cher Jean Dupont,", {"Jean Dupont"}},
  };
  for (const auto& c : casos) EXPECT_EQ(personas(c.texto), c.nombres) << c.texto;
}

// In a text long enough that the walk keeps what each cue's last word says by its bytes, a
// word kept where it ends an item reads nothing where the words before it make none, and a
// word in other letters or another case is read for itself.
TEST(PistasDePersona, LaUltimaPalabraGuardadaSeLeeEnCadaSitio) {
  const char* lineas[] = {"Thank you Ana Ruiz.",   "Thank  you Ana Ruiz.",  "Say you Ana Ruiz.",
                          "THANK YOU Ana Ruiz.",   "Thänk you Ana Ruiz.",   "Tanks, John Smith, for the notes.",
                          "Thanks, John Smith, for the notes.", "Grácias, Ana López, por todo.",
                          "We said thanks, John Smith, for that.", "Thank you"};
  const LineasRepetidas l = lineas_repetidas(lineas, 30);
  ASSERT_GT(palabras_del_texto(l.texto).size(), 512u);
  ASSERT_EQ(l.nombres.size(), 30u * 5);
  EXPECT_EQ(personas(l.texto), l.nombres);
}

// A long line without line feeds: each cue reads its name from a short stretch after it,
// so every name is found, each once, however long the line.
TEST(PistasDePersona, UnaLineaLargaConMuchasPistas) {
  const struct {
    std::string forma;
    std::string nombre;
  } casos[] = {
      {"Good morning Paul Brown, ", "Paul Brown"},
      {"Thank you Ana Ruiz and ", "Ana Ruiz"},
      {"Notes. Thanks, Mary Jones, again ", "Mary Jones"},
  };
  for (const auto& c : casos) {
    std::string texto;
    for (size_t k = 0; k < 400; ++k) texto += c.forma;
    EXPECT_EQ(personas(texto), Textos(400, c.nombre)) << c.forma;
  }
  // A line that runs on far past the name with no separator, and a one-word cue whose name
  // has its comma far after it.
  EXPECT_EQ(personas("Good morning Paul Brown" + std::string(400, ' ') + "x"), Textos{"Paul Brown"});
  EXPECT_EQ(personas("Thanks, John Smith for" + std::string(300, ' ') + "notes, again."), Textos{});
}

// Cues close together share their reaches: each reach still ends at its own first cut,
// whether that cut stands before the next cue, after it or nowhere in the reach.
TEST(PistasDePersona, PistasSeguidasConSusCortes) {
  const struct {
    std::string texto;
    Textos nombres;
  } casos[] = {
      {"Good morning Paul Brown; Good morning Ana Ruiz (x) Good morning Mary Jones, Good morning Luis Gil\n"
       "Good morning Eva Sanz",
       {"Paul Brown", "Ana Ruiz", "Mary Jones", "Luis Gil", "Eva Sanz"}},
      {"Good morning Paul Brown Good morning Ana Ruiz; Good morning Mary Jones",
       {"Paul Brown Good", "Ana Ruiz", "Mary Jones"}},
      {"Good morning Paul Brown" + std::string(300, ' ') + "Good morning Ana Ruiz, x",
       {"Paul Brown", "Ana Ruiz"}},
  };
  for (const auto& c : casos) EXPECT_EQ(personas(c.texto), c.nombres) << c.texto;
}

TEST(PistasDePersona, SinIdiomasOConUnNombreYaHallado) {
  EXPECT_EQ(personas("Dear Sarah,\nThanks, John Smith, again", 0), Textos{});
  EXPECT_EQ(personas("Dear Sarah,", kReglasAlemanas), Textos{});
  // A person span already in the list keeps its place.
  EXPECT_EQ(personas("Dear Sarah,", kTodasLasReglasDeIdioma, {{5, 10, categoria::kPersona, 1, 0}}), Textos{});
  EXPECT_EQ(personas("Dear Sarah,", kTodasLasReglasDeIdioma, {{5, 10, categoria::kDireccion, 1, 0}}), Textos{"Sarah"});
}

// The spans found before the walk refuse the names they overlap, whatever their order in
// the list; a span of another kind refuses nothing.
TEST(PistasDePersona, NombresYaHalladosEnCualquierOrden) {
  // Sarah [5, 10), John Smith [20, 30), again [32, 37).
  const std::string texto = "Dear Sarah,\nThanks, John Smith, again";
  const Tramo sarah{5, 10, categoria::kPersona, 1, 0}, john{20, 30, categoria::kPersona, 1, 0},
      again{32, 37, categoria::kPersona, 1, 0};
  const struct {
    std::vector<Tramo> previos;
    Textos nombres;
  } casos[] = {
      {{}, {"Sarah", "John Smith"}},
      {{john}, {"Sarah"}},
      {{john, sarah}, {}},
      {{again, sarah}, {"John Smith"}},
      {{{0, 4, categoria::kPersona, 1, 0}, john, {21, 26, categoria::kDireccion, 1, 0}}, {"Sarah"}},
      {{{6, 8, categoria::kOrganizacion, 1, 0}}, {"Sarah", "John Smith"}},
  };
  for (const auto& c : casos) EXPECT_EQ(personas(texto, kTodasLasReglasDeIdioma, c.previos), c.nombres);
}

// Many names after cues down a text, spans found before the walk over some of them: one over
// a single name, one over three, one past every name. Each name is refused exactly when one
// of those spans overlaps it, however far the walk has gone between two questions.
TEST(PistasDePersona, NombresYaHalladosALoLargoDelTexto) {
  const Textos nombres = {"Sarah", "Robert", "Alice", "Thomas", "Helen", "Walter", "Diana"};
  std::string texto;
  std::vector<std::pair<uint64_t, uint64_t>> lugares;
  for (const std::string& n : nombres) {
    texto += "Dear ";
    lugares.emplace_back(texto.size(), texto.size() + n.size());
    texto += n + ",\nthank you.\n\n";
  }
  const auto persona = [](uint64_t inicio, uint64_t fin) { return Tramo{inicio, fin, categoria::kPersona, 1, 0}; };
  ASSERT_EQ(personas(texto), nombres);
  // Robert alone, Thomas to Walter in one span, and one after the last name.
  const std::vector<Tramo> previos = {persona(lugares[1].first, lugares[1].second),
                                      persona(lugares[3].first + 2, lugares[5].first + 1),
                                      persona(texto.size() - 3, texto.size() - 1)};
  EXPECT_EQ(personas(texto, kTodasLasReglasDeIdioma, previos), (Textos{"Sarah", "Alice", "Diana"}));
}

}  // namespace
}  // namespace motor
