/*
 * Runs the span settlement, the two cuts around markers and the boundary, phrase, name and spacing
 * predicates over tables of short texts with byte offsets. Spans are flattened to tuples, so a
 * comparison checks the order in which they were accepted as well as their contents. The
 * settlement cases go through both the byte-mark version and the span-against-span version, which
 * must agree wherever both apply. Non-ASCII characters are spelled as escapes, and each takes two
 * or three bytes in the offsets.
 */
#include "motor/deteccion/eleccion_de_tramos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "motor/nucleo/categorias.h"
#include "motor/nucleo/orden_de_tramos.h"

namespace motor {
namespace {

// A span as a tuple, so lists of spans compare and print.
using Vista = std::tuple<uint64_t, uint64_t, int, int, int>;
// The last three fields widen to int, so a failed comparison prints them as numbers and not as
// characters.
std::vector<Vista> vistas(const std::vector<Tramo>& tramos) {
  std::vector<Vista> r;
  for (const Tramo& t : tramos) r.emplace_back(t.inicio, t.fin, t.categoria, t.confianza, t.marca);
  return r;
}

// `grupo` is taken by value because the settlement empties it and the case tables use the same
// group again. `marcas` is a reference, so what one call marks is still there for the next.
std::vector<Vista> elegir(std::vector<Tramo> grupo, std::vector<uint8_t>& marcas, uint64_t desde = 0) {
  std::vector<Tramo> salida;
  elegir_tramos_por_prioridad(grupo, salida, marcas, desde);
  EXPECT_TRUE(grupo.empty());
  return vistas(salida);
}

// The buffer must reach past the highest offset in the cases, 20: spans are cut to its size, and
// an empty span at or beyond its end is dropped.
std::vector<Vista> elegir(std::vector<Tramo> grupo) {
  std::vector<uint8_t> marcas(64, 0);
  return elegir(std::move(grupo), marcas);
}

// `salida` starts empty here, but the settlement compares only with spans it appended itself, so
// earlier contents would not count as clashes.
std::vector<Vista> elegir_suelto(std::vector<Tramo> grupo) {
  std::vector<Tramo> salida;
  elegir_tramos_de_grupo_suelto(grupo, salida);
  EXPECT_TRUE(grupo.empty());
  return vistas(salida);
}

// categoria::kDeExpedienteJudicial and categoria::kDeIdAcreedor share one priority; e-mail addresses
// stand above persons, which stand above telephone numbers.
TEST(ElegirTramosPorPrioridad, GanaElPrimeroEnElOrdenDeTramos) {
  // The expected winners below rest on these three relations. Should the priority table change,
  // the test stops here instead of failing case by case for no visible reason.
  ASSERT_EQ(prioridad_de_categoria(categoria::kDeExpedienteJudicial), prioridad_de_categoria(categoria::kDeIdAcreedor));
  ASSERT_GT(prioridad_de_categoria(categoria::kCorreo), prioridad_de_categoria(categoria::kPersona));
  ASSERT_GT(prioridad_de_categoria(categoria::kPersona), prioridad_de_categoria(categoria::kTelefono));
  struct Caso {
    const char* que;
    std::vector<Tramo> grupo;
    std::vector<Tramo> quedan;
  };
  // In "length" priority and confidence tie, so the 8 bytes of {2, 10} go before the 6 of {0, 6},
  // which then finds byte 2 covered. In "empty at a first byte" byte 4 is covered but not
  // interior, so {4, 4} stays, while {6, 6} in "empty inside" meets an interior mark. "one span"
  // has its ends reversed and still comes back as it was, since a group of one is passed on before
  // any sorting or marking.
  const Caso casos[] = {
      {"priority", {{0, 10, categoria::kTelefono, 2}, {0, 10, categoria::kCorreo, 0}}, {{0, 10, categoria::kCorreo, 0}}},
      {"confidence", {{0, 10, categoria::kDeIdAcreedor, 1}, {0, 10, categoria::kDeExpedienteJudicial, 0}, {0, 10, categoria::kDeIdAcreedor, 2}}, {{0, 10, categoria::kDeIdAcreedor, 2}}},
      {"length", {{0, 6, categoria::kDeExpedienteJudicial, 1}, {2, 10, categoria::kDeIdAcreedor, 1}}, {{2, 10, categoria::kDeIdAcreedor, 1}}},
      {"code", {{0, 10, categoria::kDeIdAcreedor, 1}, {0, 10, categoria::kDeExpedienteJudicial, 1}}, {{0, 10, categoria::kDeExpedienteJudicial, 1}}},
      {"start", {{3, 8, categoria::kDeExpedienteJudicial, 1}, {2, 7, categoria::kDeExpedienteJudicial, 1}}, {{2, 7, categoria::kDeExpedienteJudicial, 1}}},
      {"short over long", {{0, 20, categoria::kTelefono, 2}, {5, 9, categoria::kPersona, 0}}, {{5, 9, categoria::kPersona, 0}}},
      {"both fit", {{0, 20, categoria::kTelefono}, {5, 9, categoria::kPersona}, {12, 15, categoria::kCorreo}}, {{12, 15, categoria::kCorreo}, {5, 9, categoria::kPersona}}},
      {"empty at a first byte", {{4, 9, categoria::kPersona}, {4, 4, categoria::kTelefono}}, {{4, 9, categoria::kPersona}, {4, 4, categoria::kTelefono}}},
      {"empty at an end", {{4, 9, categoria::kPersona}, {9, 9, categoria::kTelefono}}, {{4, 9, categoria::kPersona}, {9, 9, categoria::kTelefono}}},
      {"empty inside", {{4, 9, categoria::kPersona}, {6, 6, categoria::kTelefono}}, {{4, 9, categoria::kPersona}}},
      {"swallows an empty span", {{6, 6, categoria::kCorreo}, {4, 9, categoria::kPersona}}, {{6, 6, categoria::kCorreo}}},
      {"touching", {{0, 5, categoria::kTelefono}, {5, 9, categoria::kPersona}}, {{5, 9, categoria::kPersona}, {0, 5, categoria::kTelefono}}},
      {"two empty at one place", {{3, 3, categoria::kTelefono}, {3, 3, categoria::kCorreo}}, {{3, 3, categoria::kCorreo}, {3, 3, categoria::kTelefono}}},
      {"a loser frees no byte", {{0, 4, categoria::kCorreo}, {3, 8, categoria::kTelefono}, {7, 10, categoria::kPersona}}, {{0, 4, categoria::kCorreo}, {7, 10, categoria::kPersona}}},
      {"one span", {{7, 3, categoria::kDeExpedienteJudicial, 0, 1}}, {{7, 3, categoria::kDeExpedienteJudicial, 0, 1}}},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(elegir(c.grupo), vistas(c.quedan)) << c.que;
    // A cluster settled on its own, span against span, keeps what the byte marks keep.
    const bool derechos = std::all_of(c.grupo.begin(), c.grupo.end(), [](const Tramo& t) { return t.inicio <= t.fin; });
    // The span-against-span version requires inicio <= fin, so the reversed span is tried only
    // with the byte marks.
    if (derechos) {
      EXPECT_EQ(elegir_suelto(c.grupo), vistas(c.quedan)) << c.que;
    }
  }
}

// Each group here holds two spans on purpose: a group of one takes the shortcut and would leave no
// marks to look at.
TEST(ElegirTramosPorPrioridad, LasMarcasSeCompartenEntreGruposDelSegmento) {
  std::vector<uint8_t> marcas(21, 0);  // text offsets 100-120
  EXPECT_EQ(elegir({{100, 110, categoria::kPersona}, {104, 106, categoria::kTelefono}}, marcas, 100), vistas({{100, 110, categoria::kPersona}}));
  // With the segment starting at 100, the span 100-110 marks bytes 0 to 9: the first as covered
  // only, the rest as interior too. Byte 10 is the exclusive end and stays 0, so a later span may
  // begin there.
  EXPECT_EQ(marcas[0], kMarcaCubierta);
  EXPECT_EQ(marcas[9], kMarcaCubierta | kMarcaInterior);
  EXPECT_EQ(marcas[10], 0);
  // Offsets outside the segment are cut to it; an empty span past its end is never marked.
  EXPECT_TRUE(elegir({{105, 130, categoria::kCorreo}, {90, 101, categoria::kTelefono}}, marcas, 100).empty());
  // Cutting to the segment affects only the marks: 110-130 claims bytes 10 to 20 of the buffer,
  // yet is appended with its own end, 130. The span 200-200 falls on 21, the buffer's size, and is
  // left out.
  EXPECT_EQ(elegir({{110, 130, categoria::kCorreo}, {200, 200, categoria::kTelefono}}, marcas, 100), vistas({{110, 130, categoria::kCorreo}}));
  EXPECT_EQ(marcas[20], kMarcaCubierta | kMarcaInterior);
}

// The text is 28 bytes long and the no-break space fills bytes 23 and 24. `origen` ends at 40,
// beyond the text, which does no harm because only its category, confidence and mark are copied.
TEST(RecortarTrozoDeTramo, SinBlancosYSoloConLetrasOCifras) {
  const std::string texto = "  Ana Ruiz \t [X_1] , . \u00A0 7 ";
  const Tramo origen{0, 40, categoria::kPersona, 1, 1};
  std::vector<Tramo> salida;
  recortar_trozo_de_tramo(texto, 0, 11, origen, salida);
  recortar_trozo_de_tramo(texto, 18, 23, origen, salida);  // " , . " holds no letter or digit
  recortar_trozo_de_tramo(texto, 19, texto.size(), origen, salida);  // only white space is trimmed
  recortar_trozo_de_tramo(texto, 19, 24, origen, salida);  // 24 splits the no-break space
  // Empty, reversed and overlong ranges append nothing, so the two spans expected below come from
  // the first and third calls alone.
  recortar_trozo_de_tramo(texto, 5, 5, origen, salida);
  recortar_trozo_de_tramo(texto, 9, 4, origen, salida);
  recortar_trozo_de_tramo(texto, 0, 500, origen, salida);
  EXPECT_EQ(vistas(salida), vistas({{2, 10, categoria::kPersona, 1, 1}, {19, 27, categoria::kPersona, 1, 1}}));
}

// Edge words are dropped only outside the first and last word kept: in "Hola Sra. Ana de la Cruz,
// " the stretch runs from "Ana" to "Cruz", and "de la" stays because it lies between them. Dots
// are stripped from the ends of a word but not from within, so "S.L." becomes "S.L".
TEST(RecortarTramoExterno, SinTitulosNiPalabrasDeBorde) {
  struct Caso {
    std::string texto;
    std::string queda;  // empty: no span
  };
  const Caso casos[] = {
      {"Dr. Ana Ruiz", "Ana Ruiz"},
      {"de Ana Ruiz y", "Ana Ruiz"},
      {"Hola Sra. Ana de la Cruz, ", "Ana de la Cruz"},
      {"...Ana...", "Ana"},
      {"Ana S.L.", "Ana S.L"},
      {"Jose\u0301", "Jose\u0301"},  // a mark stays with its letter
      {"Sr. Dr.", ""},
      {" , ", ""},
  };
  for (const Caso& c : casos) {
    std::vector<Tramo> salida;
    recortar_tramo_externo(c.texto, 0, c.texto.size(), categoria::kPersona, 2, 0, salida);
    if (c.queda.empty()) {
      EXPECT_TRUE(salida.empty()) << c.texto;
      continue;
    }
    ASSERT_EQ(salida.size(), 1u) << c.texto;
    EXPECT_EQ(c.texto.substr(salida[0].inicio, salida[0].fin - salida[0].inicio), c.queda);
    EXPECT_EQ(salida[0].categoria, categoria::kPersona);
    EXPECT_EQ(salida[0].confianza, 2);
  }
  std::vector<Tramo> salida;
  // The range begins past the "x", so that word is never read. The result, 2-5, counts from the
  // start of the whole text and not from the start of the range.
  recortar_tramo_externo("x Ana y", 2, 7, categoria::kOrganizacion, 1, 1, salida);
  EXPECT_EQ(vistas(salida), vistas({{2, 5, categoria::kOrganizacion, 1, 1}}));
}

TEST(EsLimiteDePalabra, NiLetrasNiUnNumeroQueSigue) {
  struct Caso {
    std::string texto;
    uint64_t inicio, fin;
    bool limite;
  };
  // For "345 - 12" the walk forward from 3 passes a space, a hyphen and a space and meets the 1,
  // so 345 is part of a longer number. For "tel. 345" the walk back passes a space and a dot and
  // meets an "l", so the number stands alone. The range 2-9 of "Ana" ends past the text and is
  // answered false.
  const Caso casos[] = {
      {"(Ana)", 1, 4, true},      {"xAna", 1, 4, false},     {"Ana2", 0, 3, false},
      {"123-456", 4, 7, false},   {"12 345", 3, 6, false},   {"345 - 12", 0, 3, false},
      {"tel. 345", 5, 8, true},   {"345.", 0, 3, true},      {"\u00E9Ana", 2, 5, false},
      {"1.2.3", 2, 3, false},     {"Ana", 0, 3, true},       {"Ana", 2, 9, false},
      // Joins past ASCII, alone or after ASCII ones, carry the number on as the ASCII ones do.
      {"12\u00A0345", 4, 7, false}, {"345 \u202F 12", 0, 3, false}, {"\u00E9 345", 3, 6, true},
      {"345 -\u00A0x", 0, 3, true},
      // A character past ASCII right after the range: a letter touches it, a sign does not.
      {"Ana\u00E9", 0, 3, false}, {"Ana\u20AC", 0, 3, true},
  };
  for (const Caso& c : casos) EXPECT_EQ(es_limite_de_palabra(c.texto, c.inicio, c.fin), c.limite) << c.texto << " " << c.inicio;
}

TEST(EsInicioDeFrase, TrasSignosQueAbrenFrase) {
  struct Caso {
    std::string texto;
    uint64_t posicion;
    bool inicio;
  };
  // Positions are bytes: the long dash takes three, the opening quote and the inverted question
  // mark two each. White space counts as an opening only when nothing but white space precedes it,
  // as in the case at 4 that is true; after a letter the wide space gives false. A bracket closed
  // right after the word, as in "(Ana) dijo", does not open a phrase.
  const Caso casos[] = {
      {"Hola. Ana", 6, true},  {"Hola, Ana", 6, false},  {"(Ana) dijo", 1, false}, {"(Ana dijo", 1, true},
      {"(Ana", 1, true},       {"( ) x", 1, true},       {"Ana", 0, true},         {" \t\u00A0Ana", 4, true},
      {"x\nAna", 2, true},     {"\u2014Ana", 3, true},   {"\u00ABAna", 2, true},   {"y Ana", 2, false},
      {"\u00BFAna", 2, true},  {"a\u2003Ana", 4, false},
  };
  for (const Caso& c : casos) EXPECT_EQ(es_inicio_de_frase(c.texto, c.posicion), c.inicio) << c.texto;
}

TEST(EsCandidatoANombrePropio, PalabraCapitalizadaQueNoEsComunNiTitulo) {
  for (const char* w : {"Ana", "O'Neill", "Garc\u00EDa-L\u00F3pez", "\u00C1lvaro", "Jose\u0301"})
    EXPECT_TRUE(es_candidato_a_nombre_propio(w)) << w;
  // A trailing dot is enough to refuse "Ana.", so a caller has to strip punctuation from the word
  // first.
  for (const char* w : {"A", "ana", "ANA", "Ana2", "Ana.", "The", "Para", "Dr", "Sra", "Hola", "Saludos", "Lunes", ""})
    EXPECT_FALSE(es_candidato_a_nombre_propio(w)) << w;
}

TEST(EsPalabraVetadaParaNombre, PlegadaEnSuLista) {
  for (const char* w : {"Hola", "HOLA", "Mi\u00E9rcoles", "Regards"}) EXPECT_TRUE(es_palabra_vetada_para_nombre(w)) << w;
  for (const char* w : {"Ana", "Domingo", ""}) EXPECT_FALSE(es_palabra_vetada_para_nombre(w)) << w;
}

TEST(CoincideConEspaciosFlexibles, UnEspacioDeCualquierAnchoPorEspacio) {
  struct Caso {
    std::string texto, literal;
    bool coincide;
  };
  // A space in the literal stands for exactly one space character, so two spaces, a tab or a line
  // separator do not match it. A newline in the literal is looser: white space may come before the
  // newline in the text, but "a \r" has none and fails. The whole text must be used up, so "a b "
  // does not match "a b".
  const Caso casos[] = {
      {"a b", "a b", true},           {"a\u00A0b", "a b", true},      {"a\u2003b", "a b", true},
      {"a\u202Fb", "a b", true},      {"a\u3000b", "a b", true},      {"a\tb", "a b", false},
      {"a  b", "a b", false},         {"ab", "a b", false},           {"a \u00A0\t\n", "a\n", true},
      {"a\n", "a\n", true},           {"a \r", "a\n", false},         {"a b ", "a b", false},
      {"", "", true},                 {"a", "", false},               {"", "a", false},
      {"a\u2028b", "a b", false},
  };
  for (const Caso& c : casos) EXPECT_EQ(coincide_con_espacios_flexibles(c.texto, c.literal), c.coincide) << c.texto;
}

}  // namespace
}  // namespace motor
