#include "motor/reglas/transversales/nombres/repaso_de_nombres_propios.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/nucleo/categorias.h"
#include "motor/nucleo/claves_del_hilo.h"
#include "motor/reglas/transversales/nombres/pruebas_del_repaso.h"

namespace motor {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The spans a stage appended, each as its text and start: "Lobato@40".
std::vector<std::string> anadidos(std::string_view texto, const std::vector<Tramo>& tramos, size_t antes) {
  std::vector<std::string> r;
  for (size_t i = antes; i < tramos.size(); ++i) {
    const Tramo& t = tramos[i];
    std::string a(texto.substr(t.inicio, t.fin - t.inicio));
    a.append("@").append(std::to_string(t.inicio));
    if (t.categoria != categoria::kPersona) a.append("#").append(std::to_string(t.categoria));
    r.push_back(std::move(a));
  }
  return r;
}

// Person spans over the n-th occurrence (from 0) of each given text.
std::vector<Tramo> personas(std::string_view texto, std::initializer_list<std::pair<std::string_view, int>> nombres,
                            uint8_t categoria = categoria::kPersona) {
  std::vector<Tramo> r;
  for (const auto& [nombre, vez] : nombres) {
    size_t p = texto.find(nombre);
    for (int k = 0; k < vez; ++k) p = texto.find(nombre, p + 1);
    r.push_back(Tramo{p, p + nombre.size(), categoria, 2, 0});
  }
  return r;
}

struct Corrida {
  std::vector<std::string> anadidos;
};

Corrida repasar(std::string_view texto, std::vector<Tramo> tramos, std::vector<std::string> terminos = {}) {
  const ConjuntoDeRangos reconocidos = nuevo_conjunto_de_rangos(claves_frescas());
  const size_t antes = tramos.size();
  repasar_nombres_propios(texto, tramos, reconocidos, terminos, ContextoDelRepaso{});
  return {anadidos(texto, tramos, antes)};
}

struct Caso {
  const char* nombre;
  std::string texto;
  std::vector<std::pair<std::string_view, int>> personas;  // each text's n-th occurrence is a person span
  std::vector<std::string> esperado;                       // what the post-pass appends, in order
  uint8_t categoria = categoria::kPersona;
};

class RepasoDeNombresPropios : public ::testing::TestWithParam<Caso> {};

TEST_P(RepasoDeNombresPropios, AnadeLosTramosEsperados) {
  const Caso& c = GetParam();
  std::vector<Tramo> tramos;
  for (const auto& [nombre, vez] : c.personas)
    for (const Tramo& t : personas(c.texto, {{nombre, vez}}, c.categoria)) tramos.push_back(t);
  EXPECT_THAT(repasar(c.texto, tramos).anadidos, ElementsAreArray(c.esperado));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, RepasoDeNombresPropios,
    ::testing::Values(
        // The seed covers both places (doubling its own span); "Anabel" is another word.
        Caso{"la_semilla_se_repite",
             "Ana Gómez llamó. Después Ana Gómez colgó y Anabel también.",
             {{"Ana Gómez", 0}},
             {"Ana Gómez@0", "Ana Gómez@28"}},
        // The particles neither count nor teach; "Lobatos" is a longer word.
        Caso{"se_aprenden_las_palabras_del_nombre",
             "Ana de la Fuente Lobato firmó el contrato. Ayer llamó Lobato y dijo que Fuente no vendría; "
             "los Lobatos no. Luego Ana volvió.",
             {{"Ana de la Fuente Lobato", 0}},
             {"Ana de la Fuente Lobato@0", "Ana@116", "Fuente@74", "Lobato@56"}},
        Caso{"cinco_palabras_no_ensenan",
             "Ana Beatriz Carla Dolores Lobato firmó. Luego vino Lobato.",
             {{"Ana Beatriz Carla Dolores Lobato", 0}},
             {"Ana Beatriz Carla Dolores Lobato@0"}},
        // Outside plain ASCII, other accents of the word are found through its folded key.
        Caso{"otras_grafias_fuera_del_ascii",
             "Escribió Juan Lobató y luego Lobato y Lobáto.",
             {{"Juan Lobató", 0}},
             {"Juan Lobató@10", "Lobato@31", "Lobáto@40"}},
        // A signature's name grows by the surname only before punctuation.
        Caso{"firma_que_crece_ante_puntuacion",
             "Saludos,\nMarta\n\nFirmado por Marta Ruiz.",
             {{"Marta", 0}},
             {"Marta@9", "Marta Ruiz@28"}},
        Caso{"firma_que_no_crece_ante_otra_palabra",
             "Saludos,\nMarta\n\nFirmado por Marta Ruiz firmó",
             {{"Marta", 0}},
             {"Marta@9", "Marta@28"}},
        // A speaker label at the head of its line takes the given name of a titled surname.
        Caso{"rotulo_de_hablante",
             "Habló el Dr. Pérez ayer.\nJuan Pérez: hola",
             {{"Pérez", 0}},
             {"Pérez@14", "Juan Pérez@27"}},
        Caso{"sin_dos_puntos_no_hay_rotulo",
             "Habló el Dr. Pérez ayer.\nJuan Pérez hola",
             {{"Pérez", 0}},
             {"Pérez@14", "Pérez@32"}},
        // A seed of two words is no capitalised word: after a title too, it is taken as it stands.
        Caso{"semilla_de_dos_palabras_tras_titulo",
             "Habló el Dr. Luis Pérez ayer.\nJuan Luis Pérez: hola",
             {{"Luis Pérez", 0}},
             {"Luis Pérez@14", "Luis Pérez@37"}},
        // Truncations of a name word, three characters or more and two short of it.
        Caso{"formas_cortas",
             "Llegó Alejandro García. Más tarde vino Ale y luego Garc, pero no Al ni Alejandr.",
             {{"Alejandro García", 0}},
             {"Alejandro García@7", "Ale@42", "Garc@54"}},
        // Five characters (Lucía) keep a form of three; four (Ruiz) keep none.
        Caso{"forma_corta_de_cinco_caracteres",
             "Llegó Lucía Ruiz. Luego vino Luc y también Rui.",
             {{"Lucía Ruiz", 0}},
             {"Lucía Ruiz@7", "Luc@31"}},
        // A name of ten pieces, its last word's short form among them.
        Caso{"forma_corta_de_la_decima_pieza",
             "Llegó María de la Paz de los Ríos de la Fuente. Luego vino Fuen.",
             {{"María de la Paz de los Ríos de la Fuente", 0}},
             {"María de la Paz de los Ríos de la Fuente@7", "Fuen@62"}},
        Caso{"forma_corta_escrita_en_minusculas",
             "Llegó Alejandro García. Más tarde vino Ale; ale es una cerveza.",
             {{"Alejandro García", 0}},
             {"Alejandro García@7"}},
        // The seed spreads both names of a pair; the pair stage finds nothing left to add.
        Caso{"pareja_con_coma_repetida",
             "García, Ana y Pérez, Luis. Luego García, Ana firmó y García, Anabel no.",
             {{"García", 0}, {"Ana", 0}},
             {"García@0", "García@35", "García@57", "Ana@9", "Ana@44"}},
        // A name in the usual order found inverted around a comma.
        Caso{"nombre_invertido",
             "Firmó la Dra. Ana García. En la lista: García, Ana; Pérez, Luis.",
             {{"Ana García", 0}},
             {"Ana García@15", "Ana@50", "García@41", "García, Ana@41"}},
        // In capitals: runs of the name's words, with and without accents, and a lone
        // surname with an initial; the given name once came after a title.
        Caso{"nombres_en_mayusculas",
             "Vino la Dra. María Lobato a las diez.\nMARÍA LOBATO\nLOBATO M. y MARIA LOBATO",
             {{"María Lobato", 0}},
             {"María Lobato@13", "MARÍA LOBATO@39", "MARIA LOBATO@65", "LOBATO M@53"}},
        Caso{"apellido_en_mayusculas_solo",
             "Vino María Lobato a las diez. LOBATO firmó; LOBATO A no.",
             {{"María Lobato", 0}},
             {"María Lobato@5"}},
        // German nouns (after an article) are not learned; the given name is.
        Caso{"sustantivos_alemanes",
             "Der Vertrag und die Rechnung. Klaus Rechnung schrieb. Später kam die Rechnung nicht, aber Klaus kam.",
             {{"Klaus Rechnung", 0}},
             {"Klaus Rechnung@30", "Klaus@91"}},
        // A seed of fewer than four small letters spreads nothing; a capitalised one does.
        Caso{"semilla_corta_en_minusculas", "Dijo el otro que el no vino.", {{"el", 0}}, {}},
        Caso{"semilla_corta_capitalizada", "Ed llamó. Luego Ed colgó y Eduardo no.", {{"Ed", 0}}, {"Ed@0", "Ed@17"}},
        // A signature's name does not grow over a word that names a company.
        Caso{"firma_que_no_crece_ante_empresa",
             "Saludos,\nMarta\n\nFirmado por Marta Corp.",
             {{"Marta", 0}},
             {"Marta@9", "Marta@28"}},
        // A lone surname in capitals counts once the text writes it after a title, and
        // takes the initial before it.
        Caso{"apellido_en_mayusculas_tras_tratamiento",
             "Vino María Lobato. El Sr. Lobato habló. LOBATO firmó y M. LOBATO también.",
             {{"María Lobato", 0}},
             {"María Lobato@5", "Lobato@27", "LOBATO@42", "M. LOBATO@58"}},
        // A word of a name in capitals that is a form's field label is not learned.
        Caso{"rotulo_en_mayusculas_no_ensena",
             "ANA RUIZ TELÉFONO\nLuego llamó al Teléfono de la oficina y habló con Ruiz.",
             {{"ANA RUIZ TELÉFONO", 0}},
             {"ANA RUIZ TELÉFONO@0", "Ruiz@72"}},
        // Without a span of the person category nothing spreads.
        Caso{"sin_personas", "Ana Gómez llamó. Después Ana Gómez colgó.", {}, {}}),
    [](const auto& info) { return std::string(info.param.nombre); });

// The words that stood beside a learned word in a confirmed name are marked where the text
// writes them alone in mid-sentence, but not inside a run of capitalised words.
// A text is a seed by its first span that passes the tests of its place: a copy right after
// one turned away (after a street word) is read again, and spreads to every place.
TEST(RepasoDeNombresPropios, SemillaTrasUnaCopiaDesechada) {
  const std::string texto = "Vive en la Calle Ana Gómez. Ana Gómez llamó y Ana Gómez colgó.";
  EXPECT_THAT(repasar(texto, personas(texto, {{"Ana Gómez", 0}, {"Ana Gómez", 1}})).anadidos,
              ElementsAre("Ana Gómez@17", "Ana Gómez@29", "Ana Gómez@49"));
  EXPECT_THAT(repasar(texto, personas(texto, {{"Ana Gómez", 0}, {"Ana Gómez", 0}})).anadidos, ElementsAre());
}

TEST(RepasoDeNombresPropios, PalabrasVecinas) {
  const std::string base = "El Dr. Juan Lobato firmó. Luego Pedro Lobato llegó. ";  // "Pedro Lobato" at 33
  const struct {
    std::string resto;
    std::vector<std::string> de_pedro;  // what the neighbour step adds after the base's spans
  } casos[] = {
      {"Más tarde vino Pedro solo.", {"Pedro@70"}},
      {"Más tarde, Pedro vino solo.", {"Pedro@66"}},
      {"Más tarde vino Pedro.", {"Pedro@70"}},
      {"Ayer Pedro vino solo.", {"Pedro@59"}},  // after a word that opens the sentence
      {"Más tarde vino Ana Pedro.", {}},          // a capitalised word before it
      {"Más tarde vino Pedro RUIZ.", {}},         // a word in capitals after it
      {"Más tarde vino el otro.", {}},
  };
  for (const auto& c : casos) {
    const std::string texto = base + c.resto;
    std::vector<std::string> esperado = {"Juan Lobato@7", "Pedro Lobato@33"};
    esperado.insert(esperado.end(), c.de_pedro.begin(), c.de_pedro.end());
    EXPECT_THAT(repasar(texto, personas(texto, {{"Juan Lobato", 0}})).anadidos, ElementsAreArray(esperado)) << c.resto;
  }
}

// A word learned from a known name alone is taken where it stands apart from that name, not
// inside any place the text writes the whole name, whatever the white space between its words.
TEST(RepasoDeNombresPropios, PalabrasDeUnNombreConocido) {
  const std::string texto = "Vino Ana Ruiz hoy. Luego Ruiz habló y Ana  Ruiz calló; ana ruiz no.";
  EXPECT_THAT(repasar(texto, {}, {"Ana Ruiz"}).anadidos, ElementsAre("Ruiz@25"));
}

// The known names are found in the text by their first word, whatever its shape: two bytes
// past ASCII (Mª), two letters (Li) or more, in any case, next to the other names of the
// conversation. Where a whole name stands, its words are not taken one by one.
TEST(RepasoDeNombresPropios, PalabrasDeNombresConocidosDeCualquierForma) {
  const std::vector<std::string> terminos = {"Mª Luisa Ortega", "Li Wei", "Marisol Vega", "Ñuño Sáez"};
  const std::string texto =
      "Vino MARISOL VEGA y MÁRISOL Vega. Luego Vega habló. Firmó Mª Luisa Ortega; Ortega calló. "
      "Llamó Li Wei, después Wei. Ñuño Sáez pagó y Sáez no.";
  EXPECT_THAT(repasar(texto, {}, terminos).anadidos, ElementsAre("Ortega@79", "Wei@118", "Vega@41", "Sáez@144"));
}

// An address in brackets right after a name confirms it as one, so the words beside its
// words elsewhere are marked too; an address after a colon, or past the closing bracket,
// does not.
TEST(RepasoDeNombresPropios, ConfirmadoPorSuCorreo) {
  const struct {
    std::string correo;  // after "Juan Lobato", 11 bytes
    bool confirma;
  } casos[] = {
      {" <juan@correo.es>", true},
      {" \"(juan@correo.es)", true},
      {" (dijo: juan@correo.es)", true},
      {": juan@correo.es", false},
      {" (llamó) juan@correo.es", false},
      {" (juan@correo.es", false},  // no closing bracket
  };
  for (const auto& c : casos) {
    const std::string cabeza = "Juan Lobato" + c.correo + " firmó. Luego ";
    const std::string texto = cabeza + "Pedro Lobato llegó. Más tarde vino Pedro solo.";
    std::vector<std::string> esperado = {"Juan Lobato@0", "Pedro Lobato@" + std::to_string(cabeza.size())};
    if (c.confirma) esperado.push_back("Pedro@" + std::to_string(texto.rfind("Pedro")));
    EXPECT_THAT(repasar(texto, personas(texto, {{"Juan Lobato", 0}})).anadidos, ElementsAreArray(esperado)) << c.correo;
  }
}

// A code-234 name inside a person span splits it: the leftover words stay persons.
TEST(RepasoDeNombresPropios, NombreDeCodigo234PartePersonas) {
  const std::string texto = "Firmó Ana Lobato Ruiz y Lobato calló.";
  std::vector<Tramo> tramos = personas(texto, {{"Ana Lobato Ruiz", 0}});
  const std::vector<Tramo> pendiente = personas(texto, {{"Lobato", 0}}, categoria::kPendiente);
  tramos.insert(tramos.end(), pendiente.begin(), pendiente.end());
  EXPECT_THAT(repasar(texto, tramos).anadidos,
              ElementsAre("Ana Lobato Ruiz@7", "Lobato@11#234", "Lobato@25#234", "Ana@7", "Ruiz@18"));
  // Of nested person spans each one that holds the name's start is split, the innermost
  // (latest start) first; a span that ends before the name is left alone.
  const std::string anidado = "Ana y Luis, Eva Mar Lobato Gil.";
  std::vector<Tramo> varios = personas(anidado, {{"Ana y Luis", 0}, {"Eva Mar Lobato Gil", 0}, {"Mar Lobato", 0}});
  const std::vector<Tramo> otro = personas(anidado, {{"Lobato", 0}}, categoria::kPendiente);
  varios.insert(varios.end(), otro.begin(), otro.end());
  EXPECT_THAT(repasar(anidado, varios).anadidos,
              ElementsAre("Ana y Luis@0", "Eva Mar Lobato Gil@12", "Mar Lobato@16", "Lobato@20#234", "Mar@16",
                          "Eva Mar@12", "Gil@27"));
}

// Under the rule catalogue a word that is a field label is not learned, unless it is also
// a surname the engine knows as one (Page).
TEST(RepasoDeNombresPropios, PalabrasConCategoria) {
  static const auto catalogo = nuevo_catalogo_de_reglas();
  const std::string texto = "Jimmy Page y Ana Ciudad tocaron. Luego llamó Page y la Ciudad calló.";
  std::vector<Tramo> tramos = personas(texto, {{"Jimmy Page", 0}, {"Ana Ciudad", 0}});
  const ConjuntoDeRangos reconocidos = nuevo_conjunto_de_rangos(claves_frescas());
  repasar_nombres_propios(texto, tramos, reconocidos, {}, ContextoDelRepaso{catalogo.get(), nullptr});
  EXPECT_THAT(anadidos(texto, tramos, 2), ElementsAre("Jimmy Page@0", "Ana Ciudad@13", "Page@46"));
}

// A reading shared by two post-passes over one text keeps its answers about name words for
// the catalogue they came from: the second pass, under another catalogue, learns what that
// catalogue allows, and a third under the first one again learns what the first did.
TEST(RepasoDeNombresPropios, LecturaCompartidaEntreCatalogos) {
  static const auto catalogo = nuevo_catalogo_de_reglas();
  const std::string texto = "Jimmy Page y Ana Ciudad tocaron. Luego llamó Page y la Ciudad calló.";
  const ConjuntoDeRangos reconocidos = nuevo_conjunto_de_rangos(claves_frescas());
  LecturaDelTexto lectura(texto);
  const auto pasar = [&](const ContextoDelRepaso& contexto) {
    std::vector<Tramo> tramos = personas(texto, {{"Jimmy Page", 0}, {"Ana Ciudad", 0}});
    lectura.olvidar_la_mascara();
    repasar_nombres_propios(texto, tramos, reconocidos, {}, contexto, lectura);
    return anadidos(texto, tramos, 2);
  };
  const std::vector<std::string> sin_catalogo = pasar(ContextoDelRepaso{});
  EXPECT_THAT(sin_catalogo, ElementsAre("Jimmy Page@0", "Ana Ciudad@13", "Page@46", "Ciudad@56"));
  EXPECT_THAT(pasar(ContextoDelRepaso{catalogo.get(), nullptr}), ElementsAre("Jimmy Page@0", "Ana Ciudad@13", "Page@46"));
  EXPECT_EQ(pasar(ContextoDelRepaso{}), sin_catalogo);
}

// A reading shared by two post-passes keeps the capitals' forms of each name it read: the
// second pass, given one more name before it, which shares a surname, appends what a pass with
// a reading of its own appends, in the same order.
TEST(RepasoDeNombresPropios, FormasEnMayusculasDeUnaLecturaCompartida) {
  const std::string texto =
      "Vino Ana Ruiz con Pedro Ruiz.\nPEDRO RUIZ firmó, ANA RUIZ también; luego ANA B. y PEDRO C.";
  const ConjuntoDeRangos reconocidos = nuevo_conjunto_de_rangos(claves_frescas());
  const auto pasar = [&](std::vector<Tramo> tramos, LecturaDelTexto& lectura) {
    const size_t antes = tramos.size();
    lectura.olvidar_la_mascara();
    repasar_nombres_propios(texto, tramos, reconocidos, {}, ContextoDelRepaso{}, lectura);
    return anadidos(texto, tramos, antes);
  };
  const std::vector<Tramo> una = personas(texto, {{"Ana Ruiz", 0}});
  const std::vector<Tramo> dos = personas(texto, {{"Pedro Ruiz", 0}, {"Ana Ruiz", 0}});
  LecturaDelTexto compartida(texto);
  LecturaDelTexto primera(texto), segunda(texto);
  EXPECT_EQ(pasar(una, compartida), pasar(una, primera));
  const std::vector<std::string> solas = pasar(dos, segunda);
  EXPECT_THAT(solas, ElementsAre("Pedro Ruiz@18", "Ana Ruiz@5", "PEDRO RUIZ@30", "ANA RUIZ@49", "PEDRO C@83", "ANA B@74"));
  EXPECT_EQ(pasar(dos, compartida), solas);
}

// The pair stage alone: a pair of adjacent person spans found again, each name apart;
// "García, Anabel" has a letter after the pair.
TEST(NombresConComa, ParejaRepetida) {
  const std::string texto = "García, Ana y Pérez, Luis. Luego García, Ana firmó y García, Anabel no.";
  std::vector<Tramo> tramos = personas(texto, {{"García", 0}, {"Ana", 0}});
  const ConjuntoDeRangos reconocidos = nuevo_conjunto_de_rangos(claves_frescas());
  const std::vector<Tramo> finales = nombres_en_orden_con_coma(texto, tramos, reconocidos);
  EXPECT_THAT(anadidos(texto, tramos, 2), ElementsAre("García@35", "Ana@44"));
  EXPECT_THAT(anadidos(texto, finales, 0), ElementsAre());
  // The spans in any order, and two pairs: each pair is found again where the text repeats it,
  // the pairs in the order of their first names in the text.
  const std::string dos = "Pérez, Luis y García, Ana. García, Ana y Pérez, Luis.";
  std::vector<Tramo> al_reves = personas(dos, {{"Ana", 0}, {"Luis", 0}, {"García", 0}, {"Pérez", 0}});
  nombres_en_orden_con_coma(dos, al_reves, nuevo_conjunto_de_rangos(claves_frescas()));
  EXPECT_THAT(anadidos(dos, al_reves, 4), ElementsAre("Pérez@44", "Luis@52", "García@29", "Ana@38"));
}

// The inverted-name stage alone, over line breaks, gaps and the splits of a three-word name.
// A reading shared by two comma stages keeps the record of each name it read: the second
// stage, given one more name before it, finds what a stage with a reading of its own finds,
// with the confidence of the first span of each name.
TEST(NombresConComa, RegistrosDeUnaLecturaCompartida) {
  const std::string texto = "Ana Ruiz y Pedro Gil, Ana Ruiz. Lista: Ruiz, Ana; Gil, Pedro; Gil Pedro.";
  const ConjuntoDeRangos reconocidos = nuevo_conjunto_de_rangos(claves_frescas());
  const auto pasar = [&](std::vector<Tramo> tramos, LecturaDelTexto& lectura) {
    lectura.olvidar_la_mascara();
    const std::vector<Tramo> finales = nombres_en_orden_con_coma(texto, tramos, reconocidos, &lectura);
    std::vector<std::string> r = anadidos(texto, finales, 0);
    for (const Tramo& t : finales) r.push_back(std::to_string(t.confianza));
    return r;
  };
  std::vector<Tramo> una = personas(texto, {{"Ana Ruiz", 0}});
  std::vector<Tramo> dos = personas(texto, {{"Pedro Gil", 0}, {"Ana Ruiz", 0}, {"Ana Ruiz", 1}});
  dos[2].confianza = 3;
  LecturaDelTexto compartida(texto), primera(texto), segunda(texto);
  EXPECT_EQ(pasar(una, compartida), pasar(una, primera));
  const std::vector<std::string> sola = pasar(dos, segunda);
  EXPECT_THAT(sola, ElementsAre("Ruiz, Ana@39", "Gil, Pedro@50", "2", "2"));
  EXPECT_EQ(pasar(dos, compartida), sola);
}

TEST(NombresConComa, NombreInvertido) {
  struct Caso {
    std::string resto;
    std::vector<std::string> esperado;
  };
  const std::string nombre = "Ana María García. ";  // 20 bytes
  const Caso casos[] = {
      {"García,\nAna María", {"García,\nAna María@20"}},
      {"García ,Ana María", {"García ,Ana María@20"}},
      {"García,\n\nAna María", {}},
      {"García; Ana María", {}},
      {"María García, Ana", {"María García, Ana@20"}},
      {"Maria Garcia, Ana Maria", {"Maria Garcia, Ana@20", "Garcia, Ana Maria@26"}},
      {"Maria\nGarcia, Ana", {}},
      // The word before the comma ends on a capital, on a letter past ASCII, on a letter that
      // ends no last piece.
      {"GARCIA, Ana María", {"GARCIA, Ana María@20"}},
      {"GARCÍA, Ana María", {"GARCÍA, Ana María@20"}},
      {"Garcias, Ana María", {}},
  };
  for (const Caso& c : casos) {
    const std::string texto = nombre + c.resto;
    std::vector<Tramo> tramos = personas(texto, {{"Ana María García", 0}});
    const ConjuntoDeRangos reconocidos = nuevo_conjunto_de_rangos(claves_frescas());
    const std::vector<Tramo> finales = nombres_en_orden_con_coma(texto, tramos, reconocidos);
    EXPECT_THAT(anadidos(texto, finales, 0), ElementsAreArray(c.esperado)) << c.resto;
  }
}

// A name of two words is read as a record wherever the blank between them falls against the
// eight-byte blocks in which names of one piece are passed over, whatever that blank is, and
// with a first word past ASCII; one piece alone makes none.
TEST(NombresConComa, NombreInvertidoDeCualquierLargo) {
  for (const std::string_view blanco : {" ", "\t", "\xC2\xA0"}) {
    for (size_t largo = 2; largo < 20; ++largo) {
      for (const std::string_view inicial : {"A", "\xC3\x81"}) {
        const std::string primera = std::string(inicial) + std::string(largo - 1, 'n');
        const std::string nombre = primera + std::string(blanco) + "Gil";
        const std::string texto = "Vino " + nombre + ". Gil, " + primera + ".";
        std::vector<Tramo> tramos = personas(texto, {{nombre, 0}});
        const std::vector<Tramo> finales =
            nombres_en_orden_con_coma(texto, tramos, nuevo_conjunto_de_rangos(claves_frescas()));
        EXPECT_THAT(anadidos(texto, finales, 0), ElementsAre("Gil, " + primera + "@" + std::to_string(texto.find("Gil,"))))
            << largo << " " << blanco.size();
      }
    }
  }
  const std::string texto = "Vino Annnnnnnnngil. Gil, Annnnnnnnn.";
  std::vector<Tramo> tramos = personas(texto, {{"Annnnnnnnngil", 0}});
  EXPECT_THAT(anadidos(texto, nombres_en_orden_con_coma(texto, tramos, nuevo_conjunto_de_rangos(claves_frescas())), 0),
              ElementsAre());
}

// The titles at the head of a name are not of it: what is left makes the name found inverted,
// and a name left with one word makes none.
TEST(NombresConComa, NombreInvertidoTrasTratamientos) {
  struct Caso {
    std::string nombre;
    std::string resto;
    std::vector<std::string> esperado;
  };
  const Caso casos[] = {
      {"Dr. Ana García", "García, Ana", {"García, Ana@22"}},
      {"Dr. Sra. Ana García", "García, Ana", {"García, Ana@27"}},
      {"Dr. Sr. García", "García, Sr", {}},
      {"Dr. García", "García, Dr", {}},
  };
  for (const Caso& c : casos) {
    const std::string texto = "Vino " + c.nombre + ". " + c.resto + ".";
    std::vector<Tramo> tramos = personas(texto, {{c.nombre, 0}});
    const ConjuntoDeRangos reconocidos = nuevo_conjunto_de_rangos(claves_frescas());
    const std::vector<Tramo> finales = nombres_en_orden_con_coma(texto, tramos, reconocidos);
    EXPECT_THAT(anadidos(texto, finales, 0), ElementsAreArray(c.esperado)) << c.nombre;
  }
}

// An inverted name is not added where a span has its very bounds, nor where a person span
// overlaps it and reaches out of it on either side; a person span inside it or beside it
// leaves it free.
TEST(NombresConComa, NombreInvertidoYaTapado) {
  struct Caso {
    std::string_view otro;
    int vez;
    uint8_t categoria;
    std::vector<std::string> esperado;
  };
  const std::string texto = "Ana María García. García, Ana María y Luis.";
  const Caso casos[] = {
      {"", 0, categoria::kPersona, {"García, Ana María@20"}},
      {"García, Ana María", 0, categoria::kPendiente, {}},
      {"Ana María y Luis", 0, categoria::kPersona, {}},
      {"García. García", 0, categoria::kPersona, {}},
      {"Ana María y Luis", 0, categoria::kPendiente, {"García, Ana María@20"}},
      {"Ana", 1, categoria::kPersona, {"García, Ana María@20"}},
      {"Luis", 0, categoria::kPersona, {"García, Ana María@20"}},
  };
  for (const Caso& c : casos) {
    std::vector<Tramo> tramos = personas(texto, {{"Ana María García", 0}});
    if (!c.otro.empty())
      for (const Tramo& t : personas(texto, {{c.otro, c.vez}}, c.categoria)) tramos.push_back(t);
    const ConjuntoDeRangos reconocidos = nuevo_conjunto_de_rangos(claves_frescas());
    const std::vector<Tramo> finales = nombres_en_orden_con_coma(texto, tramos, reconocidos);
    EXPECT_THAT(anadidos(texto, finales, 0), ElementsAreArray(c.esperado)) << c.otro;
  }
}

}  // namespace
}  // namespace motor
