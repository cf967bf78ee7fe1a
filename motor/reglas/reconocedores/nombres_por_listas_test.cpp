#include "motor/reglas/reconocedores/nombres_por_listas.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "motor/datos/codigos_de_categoria.h"

namespace motor {
namespace {

// The names found, by their text, joined by "|". The words of the name tables used here are
// among their fixed entries (ana, juan, maria, jose, pedro, john, mary; garcia, lopez,
// martinez, rodriguez, perez, smith, jones).
std::string nombres(std::string_view texto, std::vector<Tramo> previos = {}, const ListaActual* lista = nullptr) {
  std::vector<Tramo> salida;
  detectar_nombres_por_listas(texto, previos, {}, lista, salida);
  std::string r;
  for (const Tramo& t : salida) {
    EXPECT_EQ(t.categoria, categoria::kPersona);
    EXPECT_EQ(t.confianza, 1);
    if (!r.empty()) r += "|";
    r += std::string(texto.substr(t.inicio, t.fin - t.inicio));
  }
  return r;
}

TEST(NombresPorListas, UnNombreDeLasTablasSeTomaConSusPalabrasYParticulas) {
  struct Caso {
    const char* texto;
    const char* esperado;
  };
  const Caso casos[] = {
      {"La paciente María José Rodríguez Pérez ingresó", "María José Rodríguez Pérez"},
      {"vino JOHN SMITH ayer", "JOHN SMITH"},
      {"vino John SMITH ayer", "John"},  // another capital state ends the name
      {"vino García López ayer", "García López"},  // two surnames in a row open a name
      {"vino García ayer", ""},                    // one does not
      {"vino García Zubiri ayer", ""},
      {"habló con Pedro de Pérez hoy", "Pedro de Pérez"},
      {"habló con Pedro de hoy", "Pedro"},  // a particle after the last name word stays out
      {"habló con Pedro De Pérez hoy", "Pedro De Pérez"},  // a particle with a capital inside
      {"MARÍA LÓPEZ DE LA PÉREZ\nCalle Real", "MARÍA LÓPEZ DE LA PÉREZ"},
      {"habló con Pedro De Hoy", "Pedro"},
      {"vino Juan Y María", "Juan|María"},  // a capitalised conjunction still parts two persons
      {"Juan Pedro I visitó", ""},          // a regnal number
      {"Juan Pedro XIII visitó", ""},
      {"Juan Pedro XIV visitó", "Juan Pedro"},
      {"Juan y María vinieron", "Juan|María"},  // a conjunction joins two persons
      {"firma María López-\nPérez hoy", "María López-\nPérez"},
      {"firma María López-Pérez hoy", "María López-Pérez"},
      {"firma José-María García López hoy", "José-María García López"},  // a joined given name
      {"firma JOSÉ-MARÍA GARCÍA hoy", "JOSÉ-MARÍA GARCÍA"},
      {"vino Juan Pérez y Asociados", ""},  // a firm's name
      {"Asunto: Juan López", ""},           // a label of something else
      {"en el hotel Juan López", ""},       // a place is named after him
      {"en el hotel y Juan López", ""},
      // A separator ends the context word's clause before the name.
      {"en el hotel, Juan López", "Juan López"},
      {"en el hotel: vino Juan López", "Juan López"},
      {"el hotel; Juan López y Pedro García", "Juan López|Pedro García"},
      {"hotel\nJuan López", "Juan López"},
      {"fuimos al hotel. Después vino Juan López", "Juan López"},
      {"San Juan de los Pérez", ""},
      {"vino Juan Zubiri Olabarria ayer", "Juan"},
      {"Paciente: Juan Zubiri Olabarria Urtazabel", "Juan Zubiri Olabarria"},  // two words after a label
      {"Nombre del paciente: Juan Zubiri", "Juan Zubiri"},
      {"Ana Ruiz, abogada, firma", "Ana Ruiz"},
      // A verb put before its subject or object opens the sentence, not the name.
      {"Hola.\nDijo Juan García López que vendría", "Juan García López"},
      {"Sí. Comenta Pedro Rodríguez que vendrá", "Pedro Rodríguez"},
      {"OK. Said John Smith that it works", "John Smith"},
      {"Mum: Tell Mary that", "Mary"},
      {"Vale. Escribió Ana Martínez ayer", "Ana Martínez"},
      {"No. Chiamo Maria domani", "Maria"},
      {"Xiomara García López vino", "Xiomara García López"},  // an unknown word still opens it
      // A word that opens with a capital past ASCII is a trigger as an ASCII one is, after
      // words that open with small letters, ASCII or not, and at the text's end too.
      {"vino \u00C1lvarez L\u00F3pez", "\u00C1lvarez L\u00F3pez"},
      {"vino \u00D3scar P\u00E9rez", "\u00D3scar P\u00E9rez"},
      {"\u00E1 vino Garc\u00EDa \u00C1lvarez", "Garc\u00EDa \u00C1lvarez"},
      // A word written again is judged in its own place each time.
      {"vino Juan López y vino Juan López", "Juan López|Juan López"},
      // A surname kept from pairing by the words after it, again and again, still pairs later.
      {"vino García, vino García, vino García López ayer", "García López"},
      {"vino GARCÍA, vino GARCÍA, vino GARCÍA LÓPEZ ayer", "GARCÍA LÓPEZ"},
      {"vino García Zubiri, vino García Zubiri, vino García López", "García López"},
      {"vino García ayer y vino García López", "García López"},
      {"Asunto: Juan López. Luego vino Juan López", "Juan López"},
      {"Juan Pedro XIII visitó a Juan Pedro", "Juan Pedro"},
  };
  for (const Caso& c : casos) EXPECT_EQ(nombres(c.texto), c.esperado) << c.texto;
}

TEST(NombresPorListas, NuncaSobreUnTramoNiUnValorOlvidado) {
  const std::string_view texto = "vino Juan López ayer";
  EXPECT_EQ(nombres(texto, {Tramo{10, 15, categoria::kOrganizacion, 1, 0}}), "");
  ListaActual olvidados;
  olvidados.cadenas = {"juan l"};
  EXPECT_EQ(nombres(texto, {}, &olvidados), "");
  // A name lengthened on a label's allowance that overlaps a span falls back to its shorter form.
  const std::string_view rotulado = "Paciente: Juan Pérez Zubiri";
  EXPECT_EQ(nombres(rotulado, {Tramo{21, 27, categoria::kOrganizacion, 1, 0}}), "Juan Pérez");
}

// A name over a span found before is no name, and the walk goes on where the name's own
// tests would send it: a name right after it, or inside its run of capitalised words, is
// still judged in its own place.
TEST(NombresPorListas, TrasUnNombreSolapadoSeJuzgaLoQueSigue) {
  struct Caso {
    const char* texto;
    Tramo previo;
    const char* esperado;
  };
  const Tramo sobre_juan{5, 9, categoria::kOrganizacion, 1, 0};
  const Caso casos[] = {
      {"vino Juan López\tPedro García\tAna Ruiz", sobre_juan, "Pedro García|Ana Ruiz"},
      {"vino Juan López Pedro García hoy", sobre_juan, ""},
      {"vino Juan García López hoy", sobre_juan, ""},
      {"vino Juan López, Pedro García hoy", sobre_juan, "Pedro García"},
      {"vino Juan López y Asociados y Pedro García", sobre_juan, "Pedro García"},
      {"vino Juan López XIII y Pedro García", sobre_juan, "Pedro García"},
      {"hotel Juan López Pedro García", Tramo{6, 10, categoria::kOrganizacion, 1, 0}, ""},
      {"Juan López\nJuan López\nPedro García", Tramo{0, 10, categoria::kPersona, 1, 0}, "Juan López|Pedro García"},
      // The next trigger right after it, joined by a space or a hyphen, past a break of the run
      // further on, or none at all after it.
      {"vino Juan\tPedro García", sobre_juan, "Pedro García"},
      {"vino Juan Ana Ruiz", sobre_juan, ""},
      {"vino Juan-Pedro García hoy", sobre_juan, ""},
      {"vino Juan Ruiz Ana\tAna Ruiz", sobre_juan, "Ana Ruiz"},
      {"vino Pedro García\tJuan", Tramo{18, 22, categoria::kOrganizacion, 1, 0}, "Pedro García"},
      {"vino Juan", sobre_juan, ""},
      // Over the trigger's last byte only, and over a word past ASCII.
      {"vino Juan López\tPedro García", Tramo{8, 9, categoria::kOrganizacion, 1, 0}, "Pedro García"},
      {"vino Álvaro López\tPedro García", Tramo{5, 11, categoria::kOrganizacion, 1, 0}, "Pedro García"},
      // A small word between it and the next trigger ends its run, a particle does not, and a
      // conjunction that is a particle too (y) does; a word past ASCII is read by the judge.
      {"vino Juan López con Pedro García hoy", sobre_juan, "Pedro García"},
      {"vino Juan de Pedro García hoy", sobre_juan, ""},
      {"vino Juan López de la Pedro García", sobre_juan, ""},
      {"vino Juan López y Pedro García", sobre_juan, "Pedro García"},
      {"vino Juan López él Pedro García", sobre_juan, ""},
      {"vino Juan con Pedro", sobre_juan, "Pedro"},
      // A span ending right where the trigger starts leaves it free.
      {"vino Juan López", Tramo{0, 5, categoria::kOrganizacion, 1, 0}, "Juan López"},
  };
  for (const Caso& c : casos) EXPECT_EQ(nombres(c.texto, {c.previo}), c.esperado) << c.texto;
}

TEST(NombresPorListas, NumerosRomanosYUnionesDeApellidos) {
  for (const char* r : {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII", "XIII"})
    EXPECT_TRUE(es_numero_romano(r)) << r;
  for (const char* r : {"XIV", "ii", "IIII", "", "L"}) EXPECT_FALSE(es_numero_romano(r)) << r;
  for (const char* u : {"-", "\xE2\x80\x90", "\xE2\x80\x91", "-\n", "-\r\n", "\xE2\x80\x90\n"})
    EXPECT_TRUE(es_union_de_apellidos(u));
  for (const char* u : {" - ", "--", "-\n\n", "", " "}) EXPECT_FALSE(es_union_de_apellidos(u));
}

}  // namespace
}  // namespace motor
