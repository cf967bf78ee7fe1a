#include "motor/reglas/idiomas/nombres_tras_palabra_guia.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "motor/nucleo/categorias.h"
#include "motor/reglas/idiomas/rachas_de_nombre.h"
#include "motor/reglas/idiomas/tabla_de_frases_de_prueba.h"
#include "motor/texto/listas_plegadas.h"

namespace motor {
namespace {

bool cualquiera(const void*, std::string_view) { return true; }
bool no_koch(const void*, std::string_view w) { return w != "Koch"; }

// Every rule of the set at every token, as a pass applies them; "text/category" per span.
std::string por_cada_token(const std::string& texto, std::span<const ReglaDePalabraGuia> reglas,
                           const TablaDeFrasesDeTokens* frases = nullptr, PredicadoConEntorno p = {nullptr, cualquiera}) {
  const std::vector<TramoDePalabra> fichas = palabras_del_texto(texto);
  std::vector<Tramo> tramos;
  for (size_t i = 0; i < fichas.size(); ++i)
    for (const ReglaDePalabraGuia& r : reglas) nombre_tras_palabra_guia(texto, fichas, i, r, frases, p, tramos);
  std::string r;
  for (const Tramo& t : tramos) {
    if (!r.empty()) r += "|";
    r += texto.substr(t.inicio, t.fin - t.inicio) + (t.categoria == categoria::kPersona ? "/p" : "/o");
    EXPECT_EQ(t.confianza, 1);
    EXPECT_EQ(t.marca, 0);
  }
  return r;
}

TEST(NombreTrasPalabraGuia, ReglasInglesas) {
  struct Caso {
    std::string texto, esperado;
  };
  const Caso casos[] = {
      {"The form was signed by John Smith yesterday", "John Smith/p"},
      {"The form was signed by Smith yesterday", ""},       // two name words needed
      {"The form was signed by. John Smith", ""},           // the cue's full stop
      {"The form was written by John Smith", "John Smith/p"},
      {"The form came by John Smith", ""},                  // no preceding word of the rule
      {"Letter addressed to Mrs Ann Lee today", "Ann Lee/p"},  // the skipped title is not in the span
      {"a patient named J. Garc\xC3\xAD" "a L\xC3\xB3pez came", "J. Garc\xC3\xAD" "a L\xC3\xB3pez/p"},
      {"a patient named J, Garc\xC3\xAD" "a", ""},
      {"signed by Jan de Vries Koch Lang Berg today", "Jan de Vries Koch Lang/p"},
      {"his name is Smith", "Smith/p"},
      {"the name is Smith", ""},
      {"signed by Banco Santander today", "Banco Santander/o"},
      {"signed by Hospital Central today", ""},
      {"signed by John Smith, S.L. today", ""},
      {"signed by John Smith\nS.L. today", "John Smith/p"},  // a line break: the legal form is not read
      {"signed by The Board", ""},
  };
  for (const Caso& c : casos) EXPECT_EQ(por_cada_token(c.texto, reglas_de_palabra_guia_inglesas()), c.esperado) << c.texto;
}

TEST(NombreTrasPalabraGuia, ReglasAlemanasConTablaYPredicado) {
  EXPECT_EQ(por_cada_token("Der Vertrag wurde unterschrieben von Eva Weber heute", reglas_de_palabra_guia_alemanas()),
            "Eva Weber/p");
  EXPECT_EQ(por_cada_token("Hallo, mein Name ist Weber.", reglas_de_palabra_guia_alemanas()), "Weber/p");
  const TablaDePrueba t("eva weber\n");
  EXPECT_EQ(por_cada_token("unterschrieben von Eva Weber", reglas_de_palabra_guia_alemanas(), &t.tabla), "");
  EXPECT_EQ(por_cada_token("unterschrieben von Eva Koch Lang", reglas_de_palabra_guia_alemanas(), nullptr,
                           {nullptr, no_koch}),
            "");  // the predicate stops the walk after one word
}

TEST(SiguePalabraExcluida, FormasJuridicasTrasElNombre) {
  EXPECT_TRUE(sigue_palabra_excluida(", S.L. en Madrid"));
  EXPECT_TRUE(sigue_palabra_excluida(" GmbH"));
  EXPECT_TRUE(sigue_palabra_excluida(" sociedad limitada"));
  EXPECT_FALSE(sigue_palabra_excluida(",S.L."));       // no space after the comma
  EXPECT_FALSE(sigue_palabra_excluida("\nS.L."));
  EXPECT_FALSE(sigue_palabra_excluida(" dijo que"));
  EXPECT_FALSE(sigue_palabra_excluida(""));
  // A tab and a no-break space end a word as a space does.
  EXPECT_TRUE(sigue_palabra_excluida(" sociedad\tlimitada"));
  EXPECT_TRUE(sigue_palabra_excluida(" sociedad\xC2\xA0limitada"));
}

// A word too long for the short key, and a run of many words or of long ones, are judged as
// a short one is.
TEST(SiguePalabraExcluida, PalabrasLargasComoCortas) {
  const std::string comas(70, ',');
  EXPECT_TRUE(sigue_palabra_excluida(" GmbH" + comas));
  EXPECT_TRUE(sigue_palabra_excluida(" sociedad" + comas + " limitada"));
  EXPECT_FALSE(sigue_palabra_excluida(" Weber" + comas));
}

// Through one walk's memo, every text is judged as it is alone, also when a text that
// shares its first two words, or a longer one that starts with them, was judged before.
TEST(SiguePalabraExcluida, ConLaMemoriaDeUnaPasada) {
  const std::string comas(70, ',');
  const std::string textos[] = {", S.L. en Madrid", " GmbH", " sociedad limitada", " sociedad limitada y otras",
                                " sociedad anónima", ",S.L.", "\nS.L.", " dijo que", " dijo que sí", "", " ",
                                " GmbH" + comas, " sociedad" + comas + " limitada", " Weber" + comas,
                                "  \n sociedad \t limitada", " S.L.", " S.L.\n", " sociedad\tlimitada",
                                " sociedad\xC2\xA0limitada", " sociedad~limitada",
                                // A control byte or DEL inside a word, a byte past ASCII in the
                                // first word, a vertical tab: each key ends where the words do.
                                " GmbH\x01x", " GmbH\x7F", " Gm\xC3\xA9" "bH limitada", " sociedad\x0Blimitada",
                                "\t sociedad limitada"};
  MemoriaDeFichas<bool> memoria;
  for (int vuelta = 0; vuelta < 2; ++vuelta)
    for (const std::string& t : textos) EXPECT_EQ(sigue_palabra_excluida(t, memoria), sigue_palabra_excluida(t)) << t;
}

TEST(DescartarPersonaTrasGuia, CandidatosCortosYLargos) {
  const std::string larga = "A" + std::string(300, 'b');
  std::string particulas;
  for (int k = 0; k < 9; ++k) particulas += " de";
  struct Caso {
    std::string texto;
    size_t ultima;  // the candidate runs from the first token to this one
    bool descartada;
  };
  const Caso casos[] = {
      {"Hospital Central today", 1, true},
      {"Hospital" + particulas + " Central today", 10, true},
      {"Hospital " + larga + " today", 1, true},
      {"John Smith GmbH" + std::string(70, ',') + " x", 1, true},
      {"John Smith said", 1, false},
      {"John" + particulas + " Smith said", 10, false},
      {"John " + larga + " said", 1, false},
      {larga + " Smith said", 1, false},
  };
  for (const Caso& c : casos) {
    const std::vector<TramoDePalabra> f = palabras_del_texto(c.texto);
    ASSERT_LT(c.ultima, f.size()) << c.texto;
    EXPECT_EQ(descartar_persona_tras_guia(c.texto, f, 0, c.ultima), c.descartada) << c.texto;
  }
}

TEST(PalabrasDeNombreDeLosPases, PruebasDeUnToken) {
  const std::string texto = "J.\xC2\xA0Garc\xC3\xAD" "a J. el J.  Ruiz J, Ruiz";
  const std::vector<TramoDePalabra> f = palabras_del_texto(texto);
  const auto inicial = [&](size_t k) { return inicial_seguida_de_apellido({texto, f, k}, f[k + 1].inicio, f[k + 1].fin); };
  EXPECT_TRUE(inicial(0));   // a full stop and a no-break space
  EXPECT_FALSE(inicial(2));  // a common word
  EXPECT_FALSE(inicial(4));  // two spaces
  EXPECT_FALSE(inicial(6));  // a comma
  EXPECT_EQ(token_siguiente_unido(f[1], {texto, f, 0}), std::nullopt);
  EXPECT_TRUE(token_siguiente_unido(f[2], {texto, f, 1}).has_value());
  EXPECT_TRUE(es_nombre_con_prefijo_y_guion("al-Rashid"));
  EXPECT_FALSE(es_nombre_con_prefijo_y_guion("-Rashid"));
  EXPECT_FALSE(es_nombre_con_prefijo_y_guion("al-rashid"));
  const VocabularioDelPase vacio{};
  EXPECT_FALSE(fuera_del_vocabulario("Rechnung", vacio));
  EXPECT_TRUE(fuera_del_vocabulario("Weber", vacio));
  const uint64_t huella = huella_sembrada(7, "weber");
  VocabularioDelPase con_weber{};
  con_weber.conjuntos[2] = {{kPrestada, &huella, 1}, 7};
  EXPECT_FALSE(fuera_del_vocabulario("WEBER", con_weber));
  const EntornoDeNombreAleman entorno{&con_weber};
  EXPECT_FALSE(es_palabra_de_nombre_aleman(entorno, "Weber"));
  EXPECT_TRUE(es_palabra_de_nombre_aleman(entorno, "Koch"));
  EXPECT_FALSE(es_palabra_de_nombre_aleman(entorno, "Gesellschaft"));  // a fixed ending
}

// The sets' starts are made once, but a set given another seed after them is still probed
// from its own seed, and a set's filter lets through the key the set holds: each vocabulary
// must refuse exactly the word of its sets.
TEST(PalabrasDeNombreDeLosPases, LosIniciosDelVocabularioSiguenASuSemilla) {
  const uint64_t weber = huella_sembrada(7, "weber");
  const uint64_t koch = huella_sembrada(9, "koch");
  const ConjuntoDeHuellas vacio{}, con_weber{{kPrestada, &weber, 1}, 7}, con_koch{{kPrestada, &koch, 1}, 9};
  const VocabularioDelPase hecho = vocabulario_con_inicios(vacio, con_weber, con_weber);
  VocabularioDelPase cambiado = hecho;
  cambiado.conjuntos[2] = con_koch;  // the start kept is seed 7's
  VocabularioDelPase sin_inicios{};
  sin_inicios.conjuntos[0] = con_koch;
  const FiltroDeBitsAltos filtros[3] = {FiltroDeBitsAltos(TablaDeHuellas{}), FiltroDeBitsAltos(TablaDeHuellas{&weber, 1}),
                                        FiltroDeBitsAltos(TablaDeHuellas{&koch, 1})};
  VocabularioDelPase filtrado = vocabulario_con_inicios(vacio, con_weber, con_koch);
  filtrado.filtros = filtros;
  struct Caso {
    const VocabularioDelPase* vocabulario;
    std::string_view palabra;
    bool fuera;
  };
  const Caso casos[] = {{&hecho, "Weber", false},        {&hecho, "Koch", true},        {&cambiado, "Weber", false},
                        {&cambiado, "KOCH", false},      {&cambiado, "Kochs", true},    {&sin_inicios, "Koch", false},
                        {&sin_inicios, "Weber", true},   {&filtrado, "Weber", false},   {&filtrado, "KOCH", false},
                        {&filtrado, "Kochs", true},      {&filtrado, "Rossi", true}};
  for (const Caso& c : casos) EXPECT_EQ(fuera_del_vocabulario(c.palabra, *c.vocabulario), c.fuera) << c.palabra;
}

// A word of up to eight ASCII letters and digits is folded once for all the vocabulary's
// tests: its answer and key stay those of the word read anew, at that length and past it,
// with a digit, a sign or a byte past ASCII in it, a word of the indexed common words or of
// the non-name vocabulary, and a buffer too short for the key.
TEST(PalabrasDeNombreDeLosPases, FueraDelVocabularioConLaClaveCorta) {
  const uint64_t huella = huella_sembrada(7, "weber");
  VocabularioDelPase con_weber{};
  con_weber.conjuntos[2] = {{kPrestada, &huella, 1}, 7};
  const std::string_view palabras[] = {"Weber",  "WEBER",    "Webers",     "Grupo",   "GRUPO", "Rechnung",
                                       "Rossi1", "Rossiana", "Rossianas",  "O'Neil",  "Ab-Cd", "Zo\xC3\xAB",
                                       "R",      "9",        "Weber.",     "Banco"};
  for (const size_t espacio : {size_t{4}, size_t{8}, size_t{64}})
    for (const std::string_view w : palabras) {
      char plegadas[64];
      std::optional<std::string_view> clave;
      EXPECT_EQ(fuera_del_vocabulario(w, con_weber, std::span<char>(plegadas, espacio), clave),
                fuera_del_vocabulario(w, con_weber))
          << w << " " << espacio;
      if (clave) {
        EXPECT_EQ(*clave, plegar_a_palabras_recortado(w)) << w;
      }
    }
}

// A first word of an organisation is read from its key alone: the answer is fixed table 2's
// for the one word, whether the key is folded here or handed in, for a word of the table,
// one it turns away, one past ASCII and the text's last word.
TEST(PalabrasDeNombreDeLosPases, EmpiezaNombreDeOrganizacionComoLaTablaFija) {
  const std::string texto = "Grupo Weber Jos\xC3\xA9 GRUPO Grupos Grupo";
  const std::vector<TramoDePalabra> f = palabras_del_texto(texto);
  const bool esperadas[] = {true, false, false, true, false, true};
  ASSERT_EQ(f.size(), std::size(esperadas));
  for (size_t k = 0; k < f.size(); ++k) {
    const std::string clave = plegar_a_palabras_recortado(texto_de_la_palabra(texto, f[k]));
    const std::string_view una[] = {clave};
    EXPECT_EQ(buscar_en_tabla_fija(una, 2).al_principio, esperadas[k]) << clave;
    EXPECT_EQ(empieza_nombre_de_organizacion(texto, f, k), esperadas[k]) << clave;
    EXPECT_EQ(empieza_nombre_de_organizacion(texto, f, k, clave), esperadas[k]) << clave;
  }
}

// The keys the vocabulary test hands on are the candidate check's own: both answers stay
// those of the words read anew, whichever keys fit the caller's buffer.
TEST(DescartarPersonaTrasGuia, ConLasClavesDelVocabulario) {
  const uint64_t huella = huella_sembrada(7, "weber");
  VocabularioDelPase con_weber{};
  con_weber.conjuntos[2] = {{kPrestada, &huella, 1}, 7};
  const std::string larga = "A" + std::string(300, 'b');
  // The candidate is tokens 1 and 2, after the form of address.
  const std::string textos[] = {"Sr Hospital Central today", "Sr Jos\xC3\xA9 Garc\xC3\xAD" "a said",
                                "Sr WEBER Smith said",       "Sr John " + larga + " said",
                                "Sr Banco Weber S.A. x",     "Sr Ministerio de Salud"};
  for (const size_t espacio : {size_t{8}, size_t{256}})
    for (const std::string& texto : textos) {
      const std::vector<TramoDePalabra> f = palabras_del_texto(texto);
      char plegadas[256];
      size_t usado = 0;
      std::optional<std::string_view> claves[3];
      for (size_t k = 0; k < 3; ++k) {
        const std::string_view w = texto_de_la_palabra(texto, f[k + 1]);
        const size_t libre = std::min(espacio, sizeof plegadas - usado);
        EXPECT_EQ(fuera_del_vocabulario(w, con_weber, std::span<char>(plegadas + usado, libre), claves[k]),
                  fuera_del_vocabulario(w, con_weber))
            << w;
        if (!claves[k]) continue;
        EXPECT_EQ(*claves[k], plegar_a_palabras_recortado(w)) << w;
        usado += claves[k]->size();
      }
      EXPECT_EQ(descartar_persona_tras_guia(texto, f, 1, 2, nullptr, claves),
                descartar_persona_tras_guia(texto, f, 1, 2))
          << texto;
    }
}

}  // namespace
}  // namespace motor
