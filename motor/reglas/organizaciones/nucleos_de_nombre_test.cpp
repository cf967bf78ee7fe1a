#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "motor/nucleo/categorias.h"
#include "motor/reglas/organizaciones/organizaciones.h"
#include "motor/reglas/organizaciones/prueba_de_organizaciones.h"

namespace motor {
namespace {

using prueba::kTodos;
using prueba::Nombres;

// The cores of the organisation spans given as (text of the span) in `texto`; with
// `mencionables`, only those that may be mentioned outside the spans.
Nombres nucleos(std::string_view texto, std::vector<std::string_view> organizaciones, bool mencionables = false) {
  std::vector<Tramo> tramos;
  for (std::string_view o : organizaciones) {
    const uint64_t p = texto.find(o);
    tramos.push_back({p, p + o.size(), categoria::kOrganizacion, 1, 0});
  }
  ReconocimientoDeOrganizaciones r(texto, kTodos, tramos);
  if (!mencionables) return recoger_nucleos_de_nombre(r);
  // The runs made before the cores are read, or where the first core is found.
  RunsDeMencion hechas = runs_de_mencion(r), por_hacer;
  const NucleosDeNombre con_hechas = recoger_nucleos_en_vistas(r, nullptr, &hechas);
  const NucleosDeNombre con_por_hacer = recoger_nucleos_en_vistas(r, nullptr, &por_hacer);
  EXPECT_EQ(con_hechas.nucleos, con_por_hacer.nucleos) << texto;
  return Nombres(con_hechas.nucleos.begin(), con_hechas.nucleos.end());
}

// A text, the organisation spans in it (by their text) and the cores expected of them.
struct CasoDeNucleos {
  std::string_view texto;
  std::vector<std::string_view> organizaciones;
  Nombres nucleos;
};

TEST(NucleosDeNombre, LoQueQuedaDelanteDeLasFormas) {
  const CasoDeNucleos casos[] = {
      {"Compra a Talleres Norte S.A. de C.V. hoy", {"Talleres Norte S.A. de C.V."}, {"Talleres Norte"}},
      {"Compra a Talleres Norte hoy", {"Talleres Norte"}, {}},                      // no legal form
      {"Compra a S.A. de C.V. hoy", {"S.A. de C.V."}, {}},                           // forms only
      {"Compra a Talleres Norte S.L. y a Talleres Norte S.A.", {"Talleres Norte S.L.", "Talleres Norte S.A."},
       {"Talleres Norte"}},                                                          // once
      {"Compra a talleres Norte S.L. hoy", {"talleres Norte S.L."}, {}},            // lower case first
      {"Compra a Mar\u00EDa L\u00F3pez S.L. hoy", {"Mar\u00EDa L\u00F3pez S.L."}, {}},  // person names only
      // A word the first span needs no judgement of is judged where a later one needs it.
      {"Compra a Zorblat Quimbex S.L. y a Gil Quimbex S.L.", {"Zorblat Quimbex S.L.", "Gil Quimbex S.L."},
       {"Zorblat Quimbex", "Gil Quimbex"}},
      {"Compra a Hospital Zorblat S.L. hoy", {"Hospital Zorblat S.L."}, {}},        // an institution word
      {"Compra a Zorblat Hospital S.L. hoy", {"Zorblat Hospital S.L."}, {}},        // not first, as well
      {"Compra a Zorblat Ferrox S.L. y a Ferrox Hospital S.L.", {"Zorblat Ferrox S.L.", "Ferrox Hospital S.L."},
       {"Zorblat Ferrox"}},                                                          // each word judged alone once
      // A German body spelled "bundes..." counts only as the first word.
      {"Compra a Zorblat bundesxyzamt S.L. hoy", {"Zorblat bundesxyzamt S.L."}, {"Zorblat bundesxyzamt"}},
      // A one-word core must be distinctive in the text.
      {"Compra a Globex S.L. hoy", {"Globex S.L."}, {"Globex"}},
      {"Compra a Globex S.L. hoy; un globex es caro", {"Globex S.L."}, {}},
      {"Compra a Globex S.L. hoy; www.globex.com no cuenta", {"Globex S.L."}, {"Globex"}},
      {"Compra a Globex S.L. hoy. Globex, 2024", {"Globex S.L."}, {}},              // a place before a date
      // The run before ", " and a digit need only end in the core.
      {"Compra a Globex S.L. hoy. ZGlobex, 2024", {"Globex S.L."}, {}},
      {"Compra a Globex S.L. hoy. AB12Globex, 2024", {"Globex S.L."}, {}},
      {"Compra a Globex S.L. hoy. Globexa, 2024", {"Globex S.L."}, {"Globex"}},
      {"Compra a Globex S.L. hoy. GLOBEX, 2024", {"Globex S.L."}, {"Globex"}},
      {"Compra a Globex S.L. hoy. Globex 2024", {"Globex S.L."}, {"Globex"}},
      {"Compra a McGlobex S.L. hoy. XMcGlobex, 2024", {"McGlobex S.L."}, {}},     // a capital inside the core
      {"Compra a McGlobex S.L. hoy. Globex, 2024", {"McGlobex S.L."}, {"McGlobex"}},
      {"Compra a \u00D1orblatex S.L. hoy. X\u00D1orblatex, 2024", {"\u00D1orblatex S.L."}, {}},
      {"Compra Globex S.L. hoy", {"Globex S.L."}, {}},                               // after a capitalised word
      {"\u00C9lan Globex S.L. hoy", {"Globex S.L."}, {}},                           // one that opens past ASCII
      {"vendi\u00F3 Globex S.L. hoy", {"Globex S.L."}, {"Globex"}},                 // lower case, ends past ASCII
      {"Compra ZORB S.L. hoy", {"ZORB S.L."}, {"ZORB"}},                             // an acronym of four letters
      {"Compra a Servicios S.L. hoy", {"Servicios S.L."}, {}},                       // generic
  };
  for (const auto& c : casos) EXPECT_EQ(nucleos(c.texto, c.organizaciones), c.nucleos) << c.texto;
}

// A core is kept for its mentions only where a run of the text outside the spans opens as
// its first word does, of its first byte and length: elsewhere in the text, at its end, with
// a letter past ASCII; not one of another length or bytes, nor one inside a span.
TEST(NucleosDeNombre, SoloLosQuePuedenMencionarseFueraDeLosTramos) {
  const CasoDeNucleos casos[] = {
      {"Talleres Zorblat S.L. vende hoy", {"Talleres Zorblat S.L."}, {}},
      {"Talleres Zorblat S.L. vende a Talleres", {"Talleres Zorblat S.L."}, {"Talleres Zorblat"}},
      {"Talleres Zorblat S.L. vende a Tallerex", {"Talleres Zorblat S.L."}, {"Talleres Zorblat"}},
      {"Talleres Zorblat S.L. vende a Taller", {"Talleres Zorblat S.L."}, {}},
      {"Talleres Zorblat S.L. vende a Talleres Norte S.A.", {"Talleres Zorblat S.L.", "Talleres Norte S.A."}, {}},
      {"Vende a Z\u00F6rblat Ferrox S.L. y a Z\u00F6rblat", {"Z\u00F6rblat Ferrox S.L."}, {"Z\u00F6rblat Ferrox"}},
      {"Vende a Z\u00F6rblat Ferrox S.L. y a Zo\u0308rblat", {"Z\u00F6rblat Ferrox S.L."}, {}},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(nucleos(c.texto, c.organizaciones, true), c.nucleos) << c.texto;
    // Without the runs, every core is kept.
    EXPECT_EQ(nucleos(c.texto, c.organizaciones).size(), c.organizaciones.size()) << c.texto;
  }
}

// The same span written twice gives its core from the place where it may: a one-word core
// after a capitalised word is no core, the same span after a word in lower case is.
TEST(NucleosDeNombre, UnTramoRepetidoCuentaDondeNoVaPrecedido) {
  const std::string_view texto = "Compra Globex S.L. hoy y vende Globex S.L. luego y Compra Globex S.L.";
  for (const bool libre_primero : {false, true}) {
    std::vector<Tramo> tramos;
    const uint64_t primera = texto.find("Globex"), segunda = texto.find("Globex", primera + 1),
                   tercera = texto.rfind("Globex");
    for (const uint64_t p : libre_primero ? std::vector<uint64_t>{segunda, primera, tercera}
                                          : std::vector<uint64_t>{primera, tercera, segunda})
      tramos.push_back({p, p + 11, categoria::kOrganizacion, 1, 0});
    ReconocimientoDeOrganizaciones r(texto, kTodos, tramos);
    EXPECT_EQ(recoger_nucleos_de_nombre(r), Nombres{"Globex"}) << libre_primero;
  }
}

// Spans and words alike in their first and last eight bytes and their length, more than
// the walk's memory keeps side by side, give each its core once, in span order, as any
// others do.
TEST(NucleosDeNombre, MuchosTramosParecidosDanCadaNucleoUnaVez) {
  std::string texto = "Compra";
  std::vector<std::string> organizaciones;
  Nombres esperados;
  for (char c = 'A'; c <= 'T'; ++c) {
    const std::string nombre = std::string("Zorblate") + c + "ndustria Ferrox";
    organizaciones.push_back(nombre + " S.L.");
    esperados.push_back(nombre);
    texto += " a " + organizaciones.back() + " y";
  }
  organizaciones.push_back(organizaciones.front());
  texto += " hoy";
  EXPECT_EQ(nucleos(texto, std::vector<std::string_view>(organizaciones.begin(), organizaciones.end())), esperados);
}

TEST(MencionesDeNucleo, SoloDondeEstaSolo) {
  struct Caso {
    std::string_view texto;
    std::string nucleo;
    Nombres menciones;
  } casos[] = {
      {"Vimos Norte Digitales hoy", "Norte Digital", {}},
      {"Vimos (Norte Digital) hoy", "Norte Digital", {"Norte Digital"}},
      {"Vimos la Norte Digital hoy", "Norte Digital", {"Norte Digital"}},
      {"Vimos Grupo Norte Digital hoy", "Norte Digital", {}},
      {"vimos Norte Digital Sur hoy", "Norte Digital", {}},
      {"vimos NORTE DIGITAL hoy", "Norte Digital", {}},
      {"vimos Norte  Digital hoy", "Norte Digital", {}},
      {"vimos Norte Digital y Norte Digital.", "Norte Digital", {"Norte Digital", "Norte Digital"}},
      {"vimos Globex 2024 hoy", "Globex", {}},
      {"vimos de Globex hoy", "Globex", {}},
      {"vimos a Globex hoy", "Globex", {"Globex"}},
      {"vimos de ZORB hoy y ZORB 2024", "ZORB", {"ZORB", "ZORB"}},
  };
  for (const auto& c : casos) {
    std::vector<Tramo> tramos;
    ReconocimientoDeOrganizaciones r(c.texto, kTodos, tramos);
    marcar_menciones_de_nucleo(r, {c.nucleo});
    EXPECT_EQ(prueba::textos_desde(c.texto, tramos), c.menciones) << c.texto;
  }
  std::vector<Tramo> tramos;
  ReconocimientoDeOrganizaciones r("Norte Digital", kTodos, tramos);
  marcar_menciones_de_nucleo(r, {});
  EXPECT_TRUE(tramos.empty());
}

TEST(MencionesDeNucleo, ElPrimerNucleoDeLaListaGana) {
  const std::string_view texto = "vimos Norte Digital hoy";
  std::vector<Tramo> tramos;
  ReconocimientoDeOrganizaciones r(texto, kTodos, tramos);
  marcar_menciones_de_nucleo(r, {"NORTE", "Norte Digital", "Norte"});
  EXPECT_EQ(prueba::textos_desde(texto, tramos), Nombres{"Norte Digital"});
}

// Cores that share their first two words are each found where the text writes them whole;
// one cut inside a word of the text ("Talleres Gi") is found nowhere.
TEST(MencionesDeNucleo, NucleosConLasMismasDosPrimerasPalabras) {
  const std::string_view texto = "vimos a Talleres Gil 12 y a Talleres Gil 1, luego Talleres Gil.";
  std::vector<Tramo> tramos;
  ReconocimientoDeOrganizaciones r(texto, kTodos, tramos);
  marcar_menciones_de_nucleo(r, {"Talleres Gil 1", "Talleres Gi", "Talleres Gil 12", "Talleres Gil"});
  EXPECT_EQ(prueba::textos_desde(texto, tramos), (Nombres{"Talleres Gil 1", "Talleres Gil 12", "Talleres Gil"}));
}

// A core met where a letter runs on after it is passed there, and where it comes back inside
// itself it is met only after its end: "ab ab a" is at 6 and, not free, at 9 too, which
// lies before the end of the first.
TEST(MencionesDeNucleo, UnNucleoQueVuelveDentroDeSiMismo) {
  const struct {
    std::string_view texto;
    Nombres menciones;
  } casos[] = {
      {"vimos ab ab ab a hoy", {}},
      {"vimos ab ab a hoy", {"ab ab a"}},
      {"vimos ab ab ab y ab ab a hoy", {"ab ab a"}},
  };
  for (const auto& c : casos) {
    std::vector<Tramo> tramos;
    ReconocimientoDeOrganizaciones r(c.texto, kTodos, tramos);
    marcar_menciones_de_nucleo(r, {"ab ab a"});
    EXPECT_EQ(prueba::textos_desde(c.texto, tramos), c.menciones) << c.texto;
  }
}

// The runs that open as a core does inside a span of the list open no mention, and where
// every one of them lies so nothing is looked up at all; but a core that comes back inside
// itself is still read there, as what it meets there bears on its next place.
TEST(MencionesDeNucleo, DentroDeLosTramosDeLaLista) {
  const struct {
    std::string_view texto;
    std::string nucleo;
    RangoDeBytes tramo;
    Nombres menciones;
  } casos[] = {
      {"vimos a Norte Digital hoy", "Norte Digital", {8, 21}, {}},
      {"vimos a Norte Digital y a Norte Digital hoy", "Norte Digital", {8, 21}, {"Norte Digital"}},
      {"vimos a Norte Digital y a Norte Digital hoy", "Norte Digital", {26, 39}, {"Norte Digital"}},
      {"vimos ab ab ab a hoy", "ab ab a", {6, 8}, {}},
      {"vimos ab ab ab a hoy", "ab ab a", {0, 5}, {}},
      {"vimos ab ab a hoy", "ab ab a", {0, 5}, {"ab ab a"}},
  };
  for (const auto& c : casos) {
    std::vector<Tramo> tramos = {{c.tramo.inicio, c.tramo.fin, categoria::kPersona, 1, 0}};
    ReconocimientoDeOrganizaciones r(c.texto, kTodos, tramos);
    marcar_menciones_de_nucleo(r, {c.nucleo});
    EXPECT_EQ(prueba::textos_desde(c.texto, tramos, 1), c.menciones) << c.texto << " " << c.tramo.inicio;
  }
}

TEST(MencionesDeNucleo, UnNucleoHalladoDeNuevoSeCubre) {
  const std::string_view texto = "Talleres Zorblat S.L. vende y luego Talleres Zorblat compra.";
  std::vector<Tramo> tramos;
  detectar_organizaciones(texto, kTodos, tramos);
  EXPECT_EQ(prueba::textos_desde(texto, tramos), (Nombres{"Talleres Zorblat S.L.", "Talleres Zorblat"}));
}

// The mentions over the span a core came from are dropped before they are read, as the
// overlap would drop them: with the origins or without, the same spans come out.
TEST(MencionesDeNucleo, ConLosOrigenesOSinEllos) {
  const struct {
    std::string_view texto;
    Nombres organizaciones;
  } casos[] = {
      {"Talleres Zorblat S.L. vende y luego Talleres Zorblat compra.", {"Talleres Zorblat S.L.", "Talleres Zorblat"}},
      {"Firma con Talleres Gil 1, S.L. hoy.\nFirma con Talleres Gil 12, S.L. y Talleres Gil 1 hoy.",
       {"Talleres Gil 1, S.L.", "Talleres Gil 12, S.L.", "Talleres Gil 1"}},
      {"Globexia S.A. y Globexia S.A. otra vez, luego (Globexia).", {"Globexia S.A.", "Globexia S.A.", "Globexia"}},
      {"Talleres Norte Digital S.L. compra a Talleres Norte Digital y (Talleres Norte Digital).",
       {"Talleres Norte Digital S.L.", "Talleres Norte Digital", "Talleres Norte Digital"}},
  };
  for (const auto& [texto, organizaciones] : casos) {
    std::vector<Tramo> con, sin;
    for (std::vector<Tramo>* tramos : {&con, &sin}) {
      ReconocimientoDeOrganizaciones r(texto, kTodos, *tramos);
      for (size_t i = 0; i < r.palabras.size();) {
        const std::optional<size_t> ultima = nombre_con_forma_juridica(r, i);
        i = ultima ? *ultima + 1 : i + 1;
      }
      std::vector<RangoDeBytes> origenes;
      const std::vector<std::string> n = recoger_nucleos_de_nombre(r, &origenes);
      ASSERT_EQ(origenes.size(), n.size()) << texto;
      if (tramos == &con) marcar_menciones_de_nucleo(r, n, origenes);
      else marcar_menciones_de_nucleo(r, n);
    }
    EXPECT_EQ(prueba::textos_desde(texto, con), prueba::textos_desde(texto, sin)) << texto;
    EXPECT_EQ(prueba::textos_desde(texto, con), organizaciones) << texto;
  }
}

// A mention may open after a join or a mark inside a word of the text: it starts a run of
// letters there all the same.
TEST(MencionesDeNucleo, TrasUnaUnionOUnaMarcaDentroDeUnaPalabra) {
  const std::string_view texto =
      "Talleres Zorblat S.L. vende y luego pre-Talleres Zorblat compra; l\u2019Talleres Zorblat y "
      "Mu\u0308Talleres Zorblat.";
  std::vector<Tramo> tramos;
  detectar_organizaciones(texto, kTodos, tramos);
  std::vector<std::pair<uint64_t, uint64_t>> rangos;
  for (const Tramo& t : tramos) rangos.emplace_back(t.inicio, t.fin);
  EXPECT_EQ(rangos, (std::vector<std::pair<uint64_t, uint64_t>>{{0, 21}, {40, 56}, {69, 85}, {92, 108}}));
}

}  // namespace
}  // namespace motor
