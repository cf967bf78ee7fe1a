#include "motor/reglas/idiomas/nombres_tras_frases.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/nucleo/categorias.h"
#include "motor/nucleo/pasada_de_las_reglas.h"
#include "motor/nucleo/perfil.h"
#include "motor/reglas/idiomas/nombres_tras_tratamiento.h"
#include "motor/reglas/idiomas/tabla_de_frases_de_prueba.h"

namespace motor {
namespace {

using Textos = std::vector<std::string>;

Textos textos(const std::string& texto, const std::vector<Tramo>& tramos) {
  Textos r;
  for (const Tramo& t : tramos) {
    EXPECT_EQ(t.categoria, categoria::kPersona);
    EXPECT_EQ(t.confianza, 1);
    r.push_back(texto.substr(t.inicio, t.fin - t.inicio));
  }
  return r;
}

Textos pase_a(const std::string& texto, const TablaDeFrasesDeTokens& a, const TablaDeFrasesDeTokens& b,
              const TablaDeFrasesDeTokens& c) {
  const std::vector<TramoDePalabra> fichas = palabras_del_texto(texto);
  std::vector<Tramo> tramos;
  for (size_t i = 0; i < fichas.size(); ++i) nombres_tras_frases_en_palabra(texto, fichas, i, a, b, c, tramos);
  return textos(texto, tramos);
}

Textos pase_b(const std::string& texto, const TablaDeFrasesDeTokens& tabla) {
  const std::vector<TramoDePalabra> fichas = palabras_del_texto(texto);
  std::vector<Tramo> tramos;
  for (size_t i = 0; i < fichas.size(); ++i) nombre_tras_frase_comprobado(texto, fichas, i, tabla, tramos);
  return textos(texto, tramos);
}

TEST(PaseA, CadaTablaConSusHuecos) {
  const TablaDePrueba vacia(""), a("senhor\nsr\t1\n"), b("attn\nfao\t1\n"), c("kind regards\n");
  // The first table: its dotted phrases accept ". " and ": " before the name.
  EXPECT_EQ(pase_a("Falei com o Sr. Paulo Mendes ontem", a.tabla, vacia.tabla, vacia.tabla), Textos{"Paulo Mendes"});
  EXPECT_EQ(pase_a("o senhor: Paulo Mendes", a.tabla, vacia.tabla, vacia.tabla), Textos{});
  // The second: one space only, unless the phrase is dotted.
  EXPECT_EQ(pase_a("attn Laura Pike", vacia.tabla, b.tabla, vacia.tabla), Textos{"Laura Pike"});
  EXPECT_EQ(pase_a("attn: Laura Pike", vacia.tabla, b.tabla, vacia.tabla), Textos{});
  for (const char* hueco : {" ", ". ", ".  ", ".: ", ": ", ".- "}) {
    const std::string texto = std::string("fao") + hueco + "Laura Pike";
    EXPECT_EQ(pase_a(texto, vacia.tabla, b.tabla, vacia.tabla), Textos{"Laura Pike"}) << texto;
  }
  // The third: the name on the next line, or alone in the next paragraph.
  EXPECT_EQ(pase_a("Kind regards,\nLaura Pike", vacia.tabla, vacia.tabla, c.tabla), Textos{"Laura Pike"});
  EXPECT_EQ(pase_a("Kind regards,\n\nLaura Pike\n", vacia.tabla, vacia.tabla, c.tabla), Textos{"Laura Pike"});
  // Without tables, nothing.
  EXPECT_EQ(pase_a("Sr. Paulo Mendes, attn Laura Pike", vacia.tabla, vacia.tabla, vacia.tabla), Textos{});
  EXPECT_EQ(pase_a("", a.tabla, b.tabla, c.tabla), Textos{});
}

TEST(PaseB, GuardaSoloLosNombresQuePasanLasPruebas) {
  const TablaDePrueba t("name\t1\nnome\t1\n");
  const struct {
    const char* texto;
    Textos nombres;
  } casos[] = {
      {"Name: Laura Pike", {"Laura Pike"}},
      {"Name: Laura", {}},                     // one word is no checked name
      {"Name: Laura Pike 12", {}},             // a number right after it
      {"Nome: Maria Rua Augusta", {}},         // a street word
      {"Name: Laura PIKE", {}},                // a word in capitals
      {"Name: Laura van Pike", {"Laura van Pike"}},  // the particle does not count, but stays
      {"", {}},
  };
  for (const auto& c : casos) EXPECT_EQ(pase_b(c.texto, t.tabla), c.nombres) << c.texto;
}

TEST(PaseB, LasTablasDelCatalogo) {
  static const auto catalogo = nuevo_catalogo_de_reglas();
  EXPECT_EQ(pase_b("Patient: Laura Pike\nPatient: Laura 12", catalogo->frases_de_nombre_comprobado_en), Textos{"Laura Pike"});
  EXPECT_EQ(pase_b("Paziente: Marco Rossi", catalogo->frases_de_nombre_comprobado_it), Textos{"Marco Rossi"});
  // The first phrase of a table that matches is the one read: a label stands before the
  // shorter label it begins with, or "Nome" would leave "completo" before the name.
  EXPECT_EQ(pase_b("Nome completo: João Silva", catalogo->frases_de_nombre_comprobado_pt), Textos{"João Silva"});
  EXPECT_EQ(pase_b("Nombre completo: Ana López Ruiz", catalogo->frases_de_tokens_pendientes_del_pase_espanol),
            Textos{"Ana López Ruiz"});
  EXPECT_EQ(pase_a("Mit freundlichen Grüßen\nJonas Weber", catalogo->trio_aleman_a, catalogo->trio_aleman_b,
                   catalogo->trio_aleman_c),
            Textos{"Jonas Weber"});
  EXPECT_EQ(pase_a("Cordialement,\nCamille Roux", catalogo->trio_frances_a, catalogo->trio_frances_b,
                   catalogo->trio_frances_c),
            Textos{"Camille Roux"});
}

// The built-in tables' first-word filters fold a token as their probes do: accented and
// capital first words, a dotted abbreviation and an elided article still reach the probe.
TEST(PaseA, LosFiltrosDePrimeraPalabraDejanPasarLasFrasesDelCatalogo) {
  static const auto catalogo = nuevo_catalogo_de_reglas();
  const auto& c = *catalogo;
  struct Caso {
    const char* texto;
    const TablaDeFrasesDeTokens* a;
    const TablaDeFrasesDeTokens* b;
    const TablaDeFrasesDeTokens* tc;
    Textos nombres;
  };
  const Caso casos[] = {
      {"À l'attention de Camille Roux", &c.trio_frances_a, &c.trio_frances_b, &c.trio_frances_c, {"Camille Roux"}},
      {"REPRÉSENTÉE PAR Camille Roux", &c.trio_frances_a, &c.trio_frances_b, &c.trio_frances_c, {"Camille Roux"}},
      {"Exma. Sra. Joana Matos", &c.trio_portugues_a, &c.trio_portugues_b, &c.trio_portugues_c, {"Joana Matos"}},
      {"Sehr geehrte Frau Müller", &c.trio_aleman_a, &c.trio_aleman_b, &c.trio_aleman_c, {"Müller"}},
      {"Con osservanza,\nMarco Rossi", &c.trio_italiano_a, &c.trio_italiano_b, &c.trio_italiano_c, {"Marco Rossi"}},
  };
  for (const Caso& k : casos) EXPECT_EQ(pase_a(k.texto, *k.a, *k.b, *k.tc), k.nombres) << k.texto;
}

// Pass A reads one span for one name: a shorter phrase ending the same way ("an Herrn",
// "Herrn") adds no copy, and no name is read past a small-letter particle after the phrase
// (the particle is the name's own) or past a capitalised word, while a particle inside the
// phrase is no bar.
TEST(PaseA, UnNombreUnaVezYNuncaTrasUnaParticula) {
  static const auto catalogo = nuevo_catalogo_de_reglas();
  const auto& c = *catalogo;
  EXPECT_EQ(pase_a("Bitte an Herrn Weber weiterleiten.", c.trio_aleman_a, c.trio_aleman_b, c.trio_aleman_c),
            Textos{"Weber"});
  EXPECT_EQ(pase_a("Schreiben an Herrn von Stein, bitte", c.trio_aleman_a, c.trio_aleman_b, c.trio_aleman_c), Textos{});
  EXPECT_EQ(pase_a("Aux bons soins de Camille Roux", c.trio_frances_a, c.trio_frances_b, c.trio_frances_c),
            Textos{"Camille Roux"});
  // The Spanish "D." (don) after a title is a title too, outside the name.
  EXPECT_EQ(pase_a("Atentamente,\nSr. D. Carlos Gómez", c.trio_portugues_a, c.trio_portugues_b, c.trio_portugues_c),
            Textos{"Carlos Gómez"});
  // Nor a name cut short before a capitalised word of its line.
  EXPECT_EQ(pase_a("Merci,\nYann Le Goff", c.trio_frances_a, c.trio_frances_b, c.trio_frances_c), Textos{});
  // Nor past a capitalised word that is no title: the company's own word.
  EXPECT_EQ(pase_a("He signs on behalf of Construcciones Aldama S.L.", c.trio_ingles_1_a, c.trio_ingles_1_b,
                   c.trio_ingles_1_c),
            Textos{});
}

// The joined filter of a walk turns a token away only when no table of the walk lets it
// through; an empty table adds nothing to it.
TEST(FiltroDeTablas, SoloApartaLasFichasQueNingunaTablaDejaPasar) {
  const TablaDePrueba a("senhor\nsr\t1\n"), b("attn\nfao\t1\n"), vacia("");
  const TablaFiltrada fa(a.tabla), fb(b.tabla), fv(vacia.tabla);
  const FiltroDeTablas juntas{&fa, &fb, &fv};
  for (const char* w : {"senhor", "Sr", "SR.", "attn", "FAO", "fao:", "Señor", "sa", "at", "f", "Ábaco", "9"}) {
    const FiltroDeFicha f(w);
    if (fa.deja_pasar(f, w) || fb.deja_pasar(f, w)) {
      EXPECT_TRUE(juntas.puede_pasar(f)) << w;
    }
  }
  EXPECT_TRUE(juntas.puede_pasar(FiltroDeFicha("Sr")));
  for (const char* w : {"zebra", "Lisboa", "x"}) EXPECT_FALSE(juntas.puede_pasar(FiltroDeFicha(w))) << w;
}

// The tables a token may open a phrase of, read at once, are those whose own filters let it
// through one by one: an empty table never, a token that does not open with an ASCII byte
// as each table answers it.
TEST(TablasQueDejanPasar, NombraLasTablasQueDejanPasarLaFicha) {
  const TablaDePrueba a("senhor\nsr\t1\n"), b("attn\nfao\t1\n"), c("sehr geehrte\nsenor\n"), vacia("");
  const TablaFiltrada fa(a.tabla), fb(b.tabla), fc(c.tabla), fv(vacia.tabla);
  const TablasQueDejanPasar filtros{&fa, &fb, &fv, &fc};
  struct Caso {
    const char* ficha;
    unsigned esperadas;
  };
  for (const Caso& caso : std::initializer_list<Caso>{{"senhor", 0b1001},
                                                      {"Sr", 0b0001},
                                                      {"SR.", 0b0001},
                                                      {"sehr", 0b1001},
                                                      {"attn", 0b0010},
                                                      {"FAO", 0b0010},
                                                      {"Señor", 0b1001},
                                                      {"Ábaco", 0b0000},
                                                      {"zebra", 0b0000},
                                                      {"f", 0b0010},
                                                      {"9", 0b0000},
                                                      {"s", 0b1001},
                                                      {"sx", 0b0000},
                                                      {"S9", 0b1001},
                                                      {"", 0b0000}}) {
    const FiltroDeFicha f(caso.ficha);
    unsigned una_a_una = 0;
    for (const auto& [k, t] : {std::pair{0u, &fa}, std::pair{1u, &fb}, std::pair{2u, &fv}, std::pair{3u, &fc}})
      if (f.pasa(*t->tabla, caso.ficha)) una_a_una |= 1u << k;
    EXPECT_EQ(filtros.cuales(f, caso.ficha), una_a_una) << caso.ficha;
    EXPECT_EQ(filtros.cuales(f, caso.ficha), caso.esperadas) << caso.ficha;
    // From the token alone, the filter made on the way as its constructor makes it.
    const auto [tablas, hecho] = filtros.cuales(caso.ficha);
    EXPECT_EQ(tablas, caso.esperadas) << caso.ficha;
    // The first bytes as written tell the same, a token past ASCII left to the tables.
    const std::string_view w = caso.ficha;
    if (!w.empty()) {
      EXPECT_EQ(filtros.pueden_abrir(static_cast<unsigned char>(w[0]),
                                     w.size() >= 2 ? static_cast<unsigned char>(w[1]) : 0x80),
                caso.esperadas != 0 || static_cast<unsigned char>(w[0]) >= 0x80)
          << caso.ficha;
    }
    if (caso.esperadas != 0) {
      EXPECT_EQ(hecho.b0, f.b0) << caso.ficha;
      EXPECT_EQ(hecho.ascii, f.ascii) << caso.ficha;
      EXPECT_EQ(hecho.con_par, f.con_par) << caso.ficha;
      EXPECT_EQ(hecho.par, f.par) << caso.ficha;
      EXPECT_EQ(hecho.primera, -1) << caso.ficha;
    }
  }
  // A table without filters lets every token through, whatever its first two bytes.
  const TablaDePrueba libre("# filtros: no\nzz top\n");
  const TablaFiltrada fl(libre.tabla);
  const TablasQueDejanPasar con_libre{&fa, &fl};
  for (const char* w : {"sx", "Qq", "zebra", "9", "s"}) {
    EXPECT_EQ(con_libre.cuales(FiltroDeFicha(w), w), w == std::string_view("s") ? 0b11u : 0b10u) << w;
    EXPECT_EQ(con_libre.cuales(w).tablas, w == std::string_view("s") ? 0b11u : 0b10u) << w;
    EXPECT_TRUE(con_libre.pueden_abrir(static_cast<unsigned char>(w[0]),
                                       w[1] != '\0' ? static_cast<unsigned char>(w[1]) : 0x80))
        << w;
  }
}

// The tokens' first bytes, read once for every walk over one word list, find each next token
// a walk reads, with the same tables, as the tokens' bytes read in the text do: pairs of
// letters, digits and signs, one-byte tokens, bytes past ASCII first or second, a token that
// runs past the text's end and one that starts past it.
TEST(TablasQueDejanPasar, LasAperturasDeLasFichasLeenLoMismoQueElTexto) {
  const TablaDePrueba a("senhor\nsr\t1\n"), b("attn\nfao\t1\n"), c("sehr geehrte\nsenor\n");
  const TablaFiltrada fa(a.tabla), fb(b.tabla), fc(c.tabla);
  const TablasQueDejanPasar filtros{&fa, &fb, &fc};
  const std::string texto = "zebra Sr f 9 s sx Señor Ábaco attn. S9 x FAO ñs sé q";
  std::vector<TramoDePalabra> fichas = palabras_del_texto(texto);
  ASSERT_GE(fichas.size(), 10u);
  fichas.push_back({texto.size() - 1, texto.size() + 3});
  fichas.push_back({texto.size() + 2, texto.size() + 4});
  const std::vector<uint16_t> aperturas = TablasQueDejanPasar::aperturas(texto, fichas);
  ASSERT_EQ(aperturas.size(), fichas.size());
  for (size_t desde = 0; desde <= fichas.size() + 1; ++desde) {
    unsigned en_el_texto = 0, en_las_aperturas = 0;
    const size_t i = filtros.siguiente_que_puede_pasar(texto, fichas, desde, en_el_texto);
    EXPECT_EQ(filtros.siguiente_por_aperturas(aperturas, desde, en_las_aperturas), i) << desde;
    EXPECT_EQ(en_las_aperturas, en_el_texto) << desde;
  }
  // "zebra" is passed, "Sr" opens a phrase of the first table; the token past the text's end
  // is left to the tables.
  unsigned tablas = 0;
  EXPECT_EQ(filtros.siguiente_por_aperturas(aperturas, 0, tablas), 1u);
  EXPECT_EQ(tablas, 0b001u);
  EXPECT_EQ(filtros.siguiente_por_aperturas(aperturas, fichas.size() - 1, tablas), fichas.size() - 1);
  EXPECT_EQ(tablas, TablasQueDejanPasar::kPorLeer);
}

// A first-word bit already known turns a token away only when no table its first two bytes
// let through holds the bit; an unknown bit, or a token that opens past ASCII, never does.
TEST(TablasQueDejanPasar, UnaPrimeraPalabraSabidaApartaSoloLaFichaQueNingunaTablaAbre) {
  const TablaDePrueba a("senhor\nsr\t1\n"), b("attn\nfao\t1\n"), c("sehr geehrte\nsenor\n");
  const TablaFiltrada fa(a.tabla), fb(b.tabla), fc(c.tabla);
  const TablasQueDejanPasar filtros{&fa, &fb, &fc};
  const std::string texto = "zebra Sr f Ábaco sx FAO";
  std::vector<TramoDePalabra> fichas = palabras_del_texto(texto);
  ASSERT_EQ(fichas.size(), 6u);
  fichas.push_back({texto.size() + 2, texto.size() + 4});
  const std::vector<uint16_t> aperturas = TablasQueDejanPasar::aperturas(texto, fichas);
  uint8_t por_primera[1024] = {};
  por_primera[5] = 0b010;  // a bit only the second table's first words hold
  por_primera[7] = 0b011;
  struct Caso {
    std::vector<uint16_t> primeras;
    size_t desde;
    size_t siguiente;
    unsigned tablas;
  };
  constexpr uint16_t n = 0xFFFF;
  for (const Caso& caso : std::initializer_list<Caso>{
           {{n, n, n, n, n, n, n}, 0, 1, 0b001},
           {{n, 7, n, n, n, n, n}, 0, 1, 0b001},
           // "Sr" is turned away, the one-byte "f" and "Ábaco" are left to the tables.
           {{n, 5, 0, n, n, n, n}, 0, 2, TablasQueDejanPasar::kPorLeer},
           {{n, 5, 0, 0, n, n, n}, 3, 3, TablasQueDejanPasar::kPorLeer},
           {{n, 5, 0, 0, n, 5, n}, 4, 5, 0b010},
           {{n, 5, 0, 0, n, 0, 0}, 4, 6, TablasQueDejanPasar::kPorLeer},
           {{n, 5, 0, 0, n, 0, 0}, 7, 7, TablasQueDejanPasar::kPorLeer},
       }) {
    unsigned tablas = 0;
    EXPECT_EQ(filtros.siguiente_por_aperturas(aperturas, caso.primeras.data(), por_primera, caso.desde, tablas),
              caso.siguiente)
        << caso.desde;
    EXPECT_EQ(tablas, caso.tablas) << caso.desde;
  }
}

// The whole-text walk of the other languages reads what pass A and then pass B read token
// by token, in that order.
TEST(PasesAyB, ElRecorridoDelTextoLeeLoMismoQuePalabraAPalabra) {
  static const auto catalogo = nuevo_catalogo_de_reglas();
  const auto& c = *catalogo;
  const std::string texto =
      "Mit freundlichen Grüßen\nJonas Weber\nPatient: Laura Pike\nBitte an Herrn Weber weiterleiten.\n"
      "Patient: Anna Berg";
  const std::vector<TramoDePalabra> fichas = palabras_del_texto(texto);
  std::vector<Tramo> tramos;
  nombres_tras_frases_en_el_texto(texto, fichas, c.trio_aleman_a, c.trio_aleman_b, c.trio_aleman_c,
                                  c.frases_de_nombre_comprobado_en, tramos);
  Textos esperados = pase_a(texto, c.trio_aleman_a, c.trio_aleman_b, c.trio_aleman_c);
  for (const std::string& n : pase_b(texto, c.frases_de_nombre_comprobado_en)) esperados.push_back(n);
  EXPECT_EQ(textos(texto, tramos), esperados);
  EXPECT_EQ(esperados, (Textos{"Jonas Weber", "Weber", "Laura Pike", "Anna Berg"}));
  // Through a run's memo, whose tokens' first bytes the first walk reads and the next one
  // takes, both read the same again.
  MemoriaDeNombresTrasTratamiento memoria(texto, fichas);
  for (int vez = 0; vez < 2; ++vez) {
    std::vector<Tramo> con_memoria;
    nombres_tras_frases_en_el_texto(texto, fichas, c.trio_aleman_a, c.trio_aleman_b, c.trio_aleman_c,
                                    c.frases_de_nombre_comprobado_en, con_memoria, &memoria);
    EXPECT_EQ(textos(texto, con_memoria), esperados) << vez;
    EXPECT_EQ(memoria.aperturas().size(), fichas.size()) << vez;
  }
  // Another language's walk through the same memo reads the first bytes the German one kept,
  // and reads what it reads alone.
  std::vector<Tramo> solos, tras_el_aleman;
  nombres_tras_frases_en_el_texto(texto, fichas, c.trio_italiano_a, c.trio_italiano_b, c.trio_italiano_c,
                                  c.frases_de_nombre_comprobado_en, solos);
  nombres_tras_frases_en_el_texto(texto, fichas, c.trio_italiano_a, c.trio_italiano_b, c.trio_italiano_c,
                                  c.frases_de_nombre_comprobado_en, tras_el_aleman, &memoria);
  EXPECT_EQ(textos(texto, tras_el_aleman), textos(texto, solos));
  // The first-word bits the walks kept by token, which the later walks read, are the tokens'
  // own.
  size_t guardadas = 0;
  for (size_t k = 0; k < fichas.size(); ++k) {
    const uint16_t bit = memoria.primera_palabra(k);
    if (bit == MemoriaDeNombresTrasTratamiento::kPrimeraPorSaber) continue;
    ++guardadas;
    const std::string_view w = std::string_view(texto).substr(fichas[k].inicio, fichas[k].fin - fichas[k].inicio);
    EXPECT_EQ(bit, bit_de_primera_palabra(w)) << k;
  }
  EXPECT_GT(guardadas, 0u);
}

// A long word list is walked with the tables' first-byte filters joined and a short one with
// each table's own: both read what pass A and then pass B read token by token, with the
// run's memo or without it.
TEST(PasesAyB, ConLosFiltrosUnidosOSinEllosLeeLoMismo) {
  static const auto catalogo = nuevo_catalogo_de_reglas();
  const auto& c = *catalogo;
  const std::string parrafo =
      "Mit freundlichen Grüßen\nJonas Weber\nPatient: Laura Pike\nBitte an Herrn Weber weiterleiten.\n";
  for (const size_t veces : {size_t{1}, size_t{2}, size_t{40}}) {
    std::string texto;
    for (size_t k = 0; k < veces; ++k) texto += parrafo;
    const std::vector<TramoDePalabra> fichas = palabras_del_texto(texto);
    Textos esperados = pase_a(texto, c.trio_aleman_a, c.trio_aleman_b, c.trio_aleman_c);
    for (const std::string& n : pase_b(texto, c.frases_de_nombre_comprobado_en)) esperados.push_back(n);
    EXPECT_EQ(esperados.size(), 3 * veces) << veces;
    std::vector<Tramo> sin_memoria, con_memoria;
    nombres_tras_frases_en_el_texto(texto, fichas, c.trio_aleman_a, c.trio_aleman_b, c.trio_aleman_c,
                                    c.frases_de_nombre_comprobado_en, sin_memoria);
    MemoriaDeNombresTrasTratamiento memoria(texto, fichas);
    nombres_tras_frases_en_el_texto(texto, fichas, c.trio_aleman_a, c.trio_aleman_b, c.trio_aleman_c,
                                    c.frases_de_nombre_comprobado_en, con_memoria, &memoria);
    EXPECT_EQ(textos(texto, sin_memoria), esperados) << veces << " " << fichas.size();
    EXPECT_EQ(textos(texto, con_memoria), esperados) << veces << " " << fichas.size();
  }
}

// Through the memo of a run, whose numbering of the words lets a walk read each spelling's
// tables once, a long text reads what pass A and then pass B read token by token: at every
// repetition of a phrase, after a word that opens past ASCII and at the text's last word,
// and again for another language's walk through the same memo. A text that repeats its
// words is walked by their spellings' chains, one of mostly distinct words word by word.
TEST(PasesAyB, ConLaNumeracionDeLaPasadaLeeLoMismo) {
  static const Perfil perfil = perfil_por_defecto();
  const auto& c = *perfil.catalogo;
  const std::string parrafo =
      "Mit freundlichen Gr\xC3\xBC\xC3\x9F" "en\nJonas Weber\n\xC3\x9C" "ber Herrn Weber weiterleiten.\n";
  struct Caso {
    std::string texto;
    size_t parrafos;
  };
  Caso repetido{"", 30}, distinto{parrafo, 1};
  for (size_t k = 0; k < 30; ++k) repetido.texto += parrafo;
  for (size_t k = 0; k < 200; ++k) {
    distinto.texto += 'w';
    distinto.texto += std::to_string(k);
    distinto.texto += k % 10 == 9 ? '\n' : ' ';
  }
  for (Caso* caso : {&repetido, &distinto}) {
    const std::string texto = caso->texto + "Patient: Anna Berg";
    PasadaDeLasReglas pasada(texto, 0, perfil, c, false, {}, false, apagadas_de_serie());
    pasada.palabras = palabras_del_texto(texto);
    const std::span<const TramoDePalabra> fichas = pasada.palabras;
    ASSERT_GE(fichas.size(), 128u);
    MemoriaDeNombresTrasTratamiento memoria(pasada);
    ASSERT_NE(memoria.numeracion(), nullptr);
    const auto una_a_una = [&](const TablaDeFrasesDeTokens& a, const TablaDeFrasesDeTokens& b,
                               const TablaDeFrasesDeTokens& d, const TablaDeFrasesDeTokens& comprobada) {
      std::vector<Tramo> tramos;
      for (size_t i = 0; i < fichas.size(); ++i) nombres_tras_frases_en_palabra(texto, fichas, i, a, b, d, tramos);
      for (size_t j = 0; j < fichas.size(); ++j) nombre_tras_frase_comprobado(texto, fichas, j, comprobada, tramos);
      return textos(texto, tramos);
    };
    const Textos aleman = una_a_una(c.trio_aleman_a, c.trio_aleman_b, c.trio_aleman_c, c.frases_de_nombre_comprobado_en);
    Textos esperados;
    for (size_t k = 0; k < caso->parrafos; ++k) esperados.insert(esperados.end(), {"Jonas Weber", "Weber"});
    esperados.push_back("Anna Berg");
    EXPECT_EQ(aleman, esperados) << caso->parrafos;
    for (int vez = 0; vez < 2; ++vez) {
      std::vector<Tramo> tramos;
      nombres_tras_frases_en_el_texto(texto, fichas, c.trio_aleman_a, c.trio_aleman_b, c.trio_aleman_c,
                                      c.frases_de_nombre_comprobado_en, tramos, &memoria);
      EXPECT_EQ(textos(texto, tramos), aleman) << caso->parrafos << " " << vez;
    }
    std::vector<Tramo> italiano;
    nombres_tras_frases_en_el_texto(texto, fichas, c.trio_italiano_a, c.trio_italiano_b, c.trio_italiano_c,
                                    c.frases_de_nombre_comprobado_it, italiano, &memoria);
    EXPECT_EQ(textos(texto, italiano), una_a_una(c.trio_italiano_a, c.trio_italiano_b, c.trio_italiano_c,
                                                  c.frases_de_nombre_comprobado_it))
        << caso->parrafos;
  }
}

// The memo of a walk's short words answers every word as its question does, whatever other
// words share its set and wherever the word stands (at the text's end too), and asks the
// question again only for words it no longer holds.
TEST(RespuestasDePalabrasCortas, RespondeComoLaPregunta) {
  std::string texto;
  for (int k = 0; k < 600; ++k) {
    texto += 'w';
    texto += std::to_string(k * 7919 % 1000);
    texto += k % 3 == 0 ? "abcdefgh " : " ";
  }
  texto += "Zorblatex S.L. en Vigo abcdefghijklmnopq";
  const std::vector<TramoDePalabra> fichas = palabras_del_texto(texto);
  ASSERT_GT(fichas.size(), 600u);
  const auto respuesta = [](std::string_view w) { return static_cast<uint32_t>(std::hash<std::string_view>{}(w)); };
  RespuestasDePalabrasCortas<uint32_t> memoria(texto);
  size_t preguntas = 0;
  for (int vuelta = 0; vuelta < 3; ++vuelta) {
    for (const TramoDePalabra& f : fichas) {
      const std::string_view w = std::string_view(texto).substr(f.inicio, f.fin - f.inicio);
      const uint32_t leida = memoria.de(f.inicio, f.fin, [&] {
        ++preguntas;
        return respuesta(w);
      });
      EXPECT_EQ(leida, respuesta(w)) << w;
    }
  }
  EXPECT_LT(preguntas, 3 * fichas.size());
  // A text of a few words repeated asks each once.
  std::string repetido;
  for (int k = 0; k < 50; ++k) repetido += "Ana de la Vega, calle Mayor 12. ";
  RespuestasDePalabrasCortas<uint32_t> otra(repetido);
  preguntas = 0;
  for (const TramoDePalabra& f : palabras_del_texto(repetido))
    otra.de(f.inicio, f.fin, [&] {
      ++preguntas;
      return 0u;
    });
  EXPECT_EQ(preguntas, 7u);
}

}  // namespace
}  // namespace motor
