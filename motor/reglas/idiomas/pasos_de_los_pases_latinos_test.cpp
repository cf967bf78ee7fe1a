#include "motor/reglas/idiomas/pasos_de_los_pases_latinos.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "motor/datos/listas_veladas.h"
#include "motor/reglas/idiomas/fechas_numericas.h"
#include "motor/texto/listas_plegadas.h"
#include "motor/texto/plegado.h"
#include "motor/texto/velo.h"

namespace motor {
namespace {

// The gap before the last token of each text.
TEST(HuecoDeNumero, SoloBlancosYSignosDeNumeroEnUnaLinea) {
  struct Caso {
    std::string texto;
    bool esperado;
  };
  const Caso casos[] = {
      {"Roma 12", true},          {"Roma, 12", true},       {"Roma nº 34", true}, {"Roma º34", true},
      {"Roma °34", true},         {"Roma - 5", true},       {"Roma\t12", true},   {"Roma\u00A012", true},
      {"Roma: 12", false},        {"Roma\n12", false},      {"Roma\r\n12", false}, {"Roma  ,  ,  12", false},
      {"Roma / 12", false},       {"Roma (12", false},
  };
  for (const Caso& c : casos) {
    const std::vector<TramoDePalabra> fichas = palabras_del_texto(c.texto);
    ASSERT_GE(fichas.size(), 2u) << c.texto;
    EXPECT_EQ(hueco_de_numero(c.texto, fichas, fichas.size() - 1), c.esperado) << c.texto;
  }
}

// The plain ". " is told before the flexible match; the gaps it does not cover still go to it.
TEST(HuecoTrasFormaDeTrato, UnEspacioOPuntoYEspacioDeCualquierAncho) {
  struct Caso {
    std::string hueco;
    bool esperado;
  };
  const Caso casos[] = {
      {" ", true},          {". ", true},          {".\u00A0", true},  {"\u00A0", true},
      {"", false},          {".", false},          {"  ", false},       {".  ", false},
      {", ", false},        {".\n", false},        {": ", false},       {" .", false},
  };
  for (const Caso& c : casos) EXPECT_EQ(hueco_tras_forma_de_trato(c.hueco), c.esperado) << c.hueco;
}

TEST(HuecoDeNumero, FueraDeLasFichasNoHayHueco) {
  const std::string texto = "Roma 12";
  const std::vector<TramoDePalabra> fichas = palabras_del_texto(texto);
  EXPECT_FALSE(hueco_de_numero(texto, fichas, 0));
  EXPECT_FALSE(hueco_de_numero(texto, fichas, fichas.size()));
}

// The last byte alone and ASCII, the three before it no lead byte: words shorter than four
// bytes and longer ones, with the lead byte in each of the places read and just past them.
TEST(TerminaEnAsciiSuelto, NingunoDeLosTresBytesAnterioresAbreUnCaracter) {
  struct Caso {
    std::string palabra;
    bool esperado;
  };
  const Caso casos[] = {
      {"a", true},                 {"ab", true},                {"abc", true},              {"abcd", true},
      {"abcde", true},             {"\xC3\xA9", false},         {"caf\xC3\xA9", false},     {"\xC3" "a", false},
      {"\xC3" "ab", false},        {"\xC3" "abc", false},       {"a\xC3" "bc", false},      {"ab\xC3" "c", false},
      {"x\xC3" "abc", false},      {"\xC3" "abcd", true},       {"\xC3\xA9" "abc", true},   {"\xE2\x80\x94" "ab", true},
      {"\xBF\xBF\xBF" "z", true},  {"\xC0\xBF\xBF" "z", false}, {"\x7F\x7F\x7F\x7F", true}, {"abc\x80", false},
  };
  for (const Caso& c : casos) EXPECT_EQ(termina_en_ascii_suelto(c.palabra), c.esperado) << c.palabra;
}

// Every length up to past two words of eight, ASCII throughout and with one byte past ASCII
// in each place: the overlapping reads of the last bytes miss none of them.
TEST(BytesAscii, UnByteFueraDeAsciiEnCualquierLugarDeCualquierLargo) {
  for (size_t largo = 0; largo <= 20; ++largo) {
    std::string palabra(largo, 'a');
    for (size_t k = 0; k < largo; ++k) palabra[k] = static_cast<char>('a' + k % 26);
    EXPECT_TRUE(bytes_ascii(palabra)) << largo;
    for (size_t k = 0; k < largo; ++k) {
      for (const char alto : {'\x80', '\xC3', '\xFF'}) {
        std::string con_alto = palabra;
        con_alto[k] = alto;
        EXPECT_FALSE(bytes_ascii(con_alto)) << largo << " " << k;
      }
    }
  }
  // The bytes around the view are not read: a view of ASCII bytes inside others is ASCII.
  const std::string texto = "\xC3\xA9" "abcdefghijk" "\xC3\xA9";
  for (size_t largo = 0; largo <= 11; ++largo) EXPECT_TRUE(bytes_ascii(std::string_view(texto).substr(2, largo))) << largo;
}

// The table of first bytes answers as the list's mask does, for every first byte.
TEST(InicialesDeLista, ComoLaMascaraDeLaListaParaCadaPrimerByte) {
  for (const IdiomaDeFechas idioma : {IdiomaDeFechas::Italiano, IdiomaDeFechas::Portugues, IdiomaDeFechas::Espanol}) {
    const ListaVelada& lista = *fechas_del_idioma(idioma).frases;
    const InicialesDeLista iniciales(lista);
    EXPECT_FALSE(iniciales.admite(""));
    size_t admitidas = 0;
    for (unsigned b = 0; b < 256; ++b) {
      const std::string palabra{static_cast<char>(b), 'x'};
      EXPECT_EQ(iniciales.admite(palabra), inicial_en_lista(lista, palabra)) << b;
      admitidas += iniciales.admite(palabra);
    }
    // Some letters open no entry: the table turns their words away.
    EXPECT_LT(admitidas, 256u);
  }
}

// The first words of a list answer as their fingerprints do, through the pairs test: each
// first word in several spellings, and words that share its first and last letters.
TEST(PrimerasPalabras, ContieneLoQueContienenLasHuellas) {
  struct Caso {
    std::string palabra;
    bool esperado;
  };
  const Caso fijos[] = {
      {"", false}, {"x", false}, {"12", false}, {"\u00E9", false}, {"zzq", false},
      {"a\xC3", false}, {"\xC3" "a", false}, {"ab\xE2z", false},
  };
  for (const IdiomaDeFechas idioma : {IdiomaDeFechas::Italiano, IdiomaDeFechas::Portugues}) {
    const ListaVelada& lista = *fechas_del_idioma(idioma).frases;
    const PrimerasPalabras primeras = primeras_palabras_con_pares(lista);
    for (const Caso& c : fijos)
      EXPECT_EQ(primeras.contiene(c.palabra), c.esperado) << c.palabra;
    size_t leidas = 0;
    alguna_entrada_velada(lista, [&](std::string_view entrada) {
      const std::string palabra(entrada.substr(0, entrada.find(' ')));
      std::string mayusculas = palabra;
      for (char& b : mayusculas)
        if (b >= 'a' && b <= 'z') b = static_cast<char>(b - 0x20);
      const Caso casos[] = {
          {palabra, true},
          {mayusculas, true},
          {palabra + "s", es_primera_palabra(primeras.huellas, palabra + "s")},
          {palabra.substr(0, 1) + "q" + palabra.substr(1), es_primera_palabra(primeras.huellas, palabra.substr(0, 1) + "q" + palabra.substr(1))},
          {palabra.substr(0, palabra.size() - 1), es_primera_palabra(primeras.huellas, palabra.substr(0, palabra.size() - 1))},
      };
      for (const Caso& c : casos) EXPECT_EQ(primeras.contiene(c.palabra), c.esperado) << c.palabra;
      ++leidas;
      return false;
    });
    EXPECT_GT(leidas, 0u);
  }
}

// The pairs test alone, which a walk asks before dearer tests: it lets through every first
// word in either case and every word it cannot read the pair of (empty, opening past ASCII,
// ending inside a character), and turns away a word whose ends no first word has.
TEST(PrimerasPalabras, ElParDeExtremosSoloApartaPalabrasQueNoSonPrimeras) {
  for (const IdiomaDeFechas idioma : {IdiomaDeFechas::Italiano, IdiomaDeFechas::Portugues}) {
    const PrimerasPalabras primeras = primeras_palabras_con_pares(*fechas_del_idioma(idioma).frases);
    for (const std::string_view sin_par : {"", "\u00E9", "\u00E9t\u00E9", "a\xC3"})
      EXPECT_TRUE(primeras.puede(sin_par)) << sin_par;
    EXPECT_FALSE(primeras.puede("zzq"));
    size_t leidas = 0;
    alguna_entrada_velada(*fechas_del_idioma(idioma).frases, [&](std::string_view entrada) {
      std::string palabra(entrada.substr(0, entrada.find(' ')));
      EXPECT_TRUE(primeras.puede(palabra)) << palabra;
      for (char& b : palabra)
        if (b >= 'a' && b <= 'z') b = static_cast<char>(b - 0x20);
      EXPECT_TRUE(primeras.puede(palabra)) << palabra;
      ++leidas;
      return false;
    });
    EXPECT_GT(leidas, 0u);
  }
}

// The street and form-of-address lists of the Italian and Portuguese passes.
struct ListasDeVias {
  const ListaVelada* vias;
  const ListaVelada* vias_abreviadas;
  const ListaVelada* tratos_f;
  const ListaVelada* tratos_s;
};
const ListasDeVias kListasDeVias[] = {
    {&datos::tipos_de_via_it, &datos::tipos_de_via_abreviados_it, &datos::tratamientos_f_it, &datos::tratamientos_s_it},
    {&datos::tipos_de_via_pt, &datos::tipos_de_via_abreviados_pt, &datos::tratamientos_f_pt, &datos::tratamientos_s_pt},
};

// Every entry of the street and form-of-address lists is held by its set, in capitals and
// with a full stop too; a word that differs from an entry in its last letter or by one
// more letter (at its end or after its first) is held only when it is an entry itself.
TEST(HuellasDeViasYTratos, CadaEntradaEnSuConjuntoYLasCasiEntradasFuera) {
  for (const ListasDeVias& l : kListasDeVias) {
    const HuellasDeViasYTratos huellas(*l.vias, *l.vias_abreviadas, *l.tratos_f, *l.tratos_s);
    std::vector<std::string> entradas;
    for (const ListaVelada* lista : {l.vias, l.vias_abreviadas, l.tratos_f, l.tratos_s})
      alguna_entrada_velada(*lista, [&](std::string_view e) {
        if (e.find(' ') == std::string_view::npos && !e.empty() && e.size() <= 20) entradas.emplace_back(e);
        return false;
      });
    ASSERT_GT(entradas.size(), 4u);
    const auto es_entrada = [&](const std::string& w) {
      for (const std::string& e : entradas)
        if (igual_plegado(e, w)) return true;
      return false;
    };
    const auto en_algun_conjunto = [&](std::string_view w) {
      const uint64_t h = huellas.de(w);
      // A word of ASCII bytes without a full stop, as its shape tells, gets the same answer
      // by the way that reads only its two ends.
      if (bytes_ascii(w) && w.find('.') == std::string_view::npos) {
        EXPECT_EQ(huellas.de_ascii_sin_puntos(w), h) << w;
      }
      // The one search of both answers gives each as its own search does.
      const uint32_t de_h = huellas.conjuntos(h);
      EXPECT_EQ((de_h & HuellasDeViasYTratos::kEsVia) != 0, huellas.es_via(h)) << w;
      EXPECT_EQ((de_h & HuellasDeViasYTratos::kEsTrato) != 0, huellas.es_trato(h)) << w;
      return huellas.es_via(h) || huellas.es_trato(h);
    };
    for (const std::string& e : entradas) {
      std::string mayusculas = e;
      for (char& b : mayusculas)
        if (b >= 'a' && b <= 'z') b = static_cast<char>(b - 0x20);
      const std::string otra_final = e.substr(0, e.size() - 1) + (e.back() == 'q' ? "w" : "q");
      struct Caso {
        std::string palabra;
        bool esperado;
      };
      const Caso casos[] = {
          {e, true},
          {mayusculas, true},
          {e + ".", true},
          {otra_final, es_entrada(otra_final)},
          {e + "x", es_entrada(e + "x")},
          // The same first and last letters, one letter longer.
          {e.substr(0, 1) + e, es_entrada(e.substr(0, 1) + e)},
      };
      for (const Caso& c : casos) EXPECT_EQ(en_algun_conjunto(c.palabra), c.esperado) << c.palabra;
    }
    for (const char* w : {"", "...", "zzzz", "12", "\u00E9t\u00E9", "a\xC3", "viaviaviaviaviaviaviaviav"})
      EXPECT_FALSE(en_algun_conjunto(w)) << w;
  }
}

// The walks to the next token that opens with a digit or may open a name, and the window of
// neighbours, answer at every token as the texts cut afresh do.
TEST(VecinasDeLaFicha, ComoLasFichasCortadasDeNuevo) {
  const std::string texto = "Calle Mayor 12, 3º B\nÁvila 05001 el Sr. Ñúñez y 7 más; fin";
  const std::vector<TramoDePalabra> fichas = palabras_del_texto(texto);
  ASSERT_GE(fichas.size(), 12u);
  ProximaFicha cifra(empieza_por_cifra), nombre(puede_abrir_nombre);
  ProximaFichaPorByte<byte_de_cifra> cifra_por_byte;
  ProximaFichaPorByte<byte_que_abre_nombre> nombre_por_byte;
  VentanaDeFichas ventana(texto, fichas);
  const auto cortada = [&](size_t k) {
    return k < fichas.size() ? texto_de_la_palabra(texto, fichas, k) : std::string_view();
  };
  for (size_t i = 0; i < fichas.size(); ++i, ventana.avanzar()) {
    EXPECT_EQ(cifra_por_byte.tras(texto, fichas, i), cifra.tras(texto, fichas, i)) << i;
    EXPECT_EQ(nombre_por_byte.tras(texto, fichas, i), nombre.tras(texto, fichas, i)) << i;
    EXPECT_EQ(ventana.anterior(), i == 0 ? std::string_view() : cortada(i - 1)) << i;
    EXPECT_EQ(ventana.actual(), cortada(i)) << i;
    EXPECT_EQ(ventana.siguiente(), cortada(i + 1)) << i;
    EXPECT_EQ(ventana.tras(), cortada(i + 2)) << i;
  }
}

// The lists that hold each token, asked twice in a walk (the second time from the memo),
// are those the lookups of the token without its trailing dots find, among the lists its
// fingerprint sets let through; the second list only for a token that opens with an s.
TEST(TratosDeLasFichas, LasListasQueLaBusquedaHallaAunRepetidas) {
  for (const ListasDeVias& l : kListasDeVias) {
    const HuellasDeViasYTratos huellas(*l.vias, *l.vias_abreviadas, *l.tratos_f, *l.tratos_s);
    std::vector<std::string> fichas = {"Sr", "sr.", "SR", "Sra", "Sig", "sig.", "Dott", "dott.", "Rua", "Via", "Senhor",
                                       "Signora", "Silva", "Rossi", "s", "", "x"};
    for (const ListaVelada* lista : {l.tratos_f, l.tratos_s})
      alguna_entrada_velada(*lista, [&](std::string_view e) {
        if (e.find(' ') == std::string_view::npos && !e.empty()) {
          fichas.emplace_back(e);
          fichas.push_back(std::string(e) + ".");
        }
        return false;
      });
    TratosDeLasFichas leidos(*l.tratos_f, *l.tratos_s);
    for (int vuelta = 0; vuelta < 2; ++vuelta)
      for (const std::string& w : fichas) {
        const uint32_t de_h = huellas.conjuntos(huellas.de(w));
        const bool con_s = !w.empty() && (w[0] | 0x20) == 's';
        const std::string_view limpia = sin_puntos_finales(w);
        uint32_t esperado = 0;
        if ((de_h & HuellasDeViasYTratos::kEsTratoF) != 0 && buscar_plegado_en_lista_velada(*l.tratos_f, limpia))
          esperado |= HuellasDeViasYTratos::kEsTratoF;
        if (con_s && (de_h & HuellasDeViasYTratos::kEsTratoS) != 0 && buscar_plegado_en_lista_velada(*l.tratos_s, limpia))
          esperado |= HuellasDeViasYTratos::kEsTratoS;
        EXPECT_EQ(leidos.de(w, de_h, con_s), esperado) << w << " " << vuelta;
      }
  }
}

// Whether a position opens its line, answered from the bytes before it where they tell, is
// what the walk back answers, at every position of texts with quotation marks, tabs,
// no-break spaces, carriage returns and a byte-order mark before their words.
TEST(AbreSuLinea, ComoLaVueltaAtrasEnCadaPosicion) {
  const std::string textos[] = {
      "Hola Ana\n> Bom dia, Sr. Silva\n\t  Caro Marco\r\nCiao",
      "\u00A0\u00A0Ol\u00E1\n \u00A1Hola!\n\uFEFFBuongiorno a tutti",
      " x\n\n  >> y z, w\n",
      "",
  };
  for (const std::string& texto : textos)
    for (size_t p = 0; p <= texto.size(); ++p)
      EXPECT_EQ(abre_su_linea(texto, p), al_principio_de_linea(texto, p)) << texto << " " << p;
}

// Every ASCII word whose fold is an entry of the entry lists, or the first word of a phrase
// of the phrase lists, passes in either case; a word of no entry's pair is turned away, and
// a table of no list lets no word through, one byte long or with a full stop.
TEST(ParesDePliegues, LasEntradasYLasPrimerasPalabrasAsciiPasan) {
  const ListaVelada& frases = *fechas_del_idioma(IdiomaDeFechas::Espanol).frases;
  const ParesDePliegues pares({&datos::tratamientos_primeros_es, &datos::vias_de_cuadricula}, {&frases});
  const auto pasa_en_los_dos_casos = [&](std::string palabra) {
    if (palabra.empty() || !bytes_ascii(palabra)) return;
    EXPECT_TRUE(pares.puede_ascii(palabra)) << palabra;
    for (char& b : palabra)
      if (b >= 'a' && b <= 'z') b = static_cast<char>(b - 0x20);
    EXPECT_TRUE(pares.puede_ascii(palabra)) << palabra;
  };
  size_t leidas = 0;
  for (const ListaVelada* lista : {&datos::tratamientos_primeros_es, &datos::vias_de_cuadricula})
    alguna_entrada_velada(*lista, [&](std::string_view entrada) {
      pasa_en_los_dos_casos(std::string(entrada));
      ++leidas;
      return false;
    });
  alguna_entrada_velada(frases, [&](std::string_view entrada) {
    pasa_en_los_dos_casos(std::string(entrada.substr(0, entrada.find(' '))));
    ++leidas;
    return false;
  });
  EXPECT_GT(leidas, 0u);
  for (const std::string_view fuera : {"zzq", "Qz", "qxq"}) EXPECT_FALSE(pares.puede_ascii(fuera)) << fuera;
  const ParesDePliegues vacia({}, {});
  for (const std::string_view w : {"y", "de", "Sr."}) EXPECT_FALSE(vacia.puede_ascii(w)) << w;
}

// A fingerprint's sets are those whose search holds it, from one search of the union.
TEST(ConjuntosDeHuellas, CadaHuellaConLosConjuntosQueLaTienen) {
  const std::vector<uint64_t> a = {3, 9, 40}, b = {9, 12}, c = {}, d = {1, 40, 99};
  const ConjuntosDeHuellas conjuntos{a, b, c, d};
  for (const uint64_t h : {0, 1, 2, 3, 9, 12, 13, 40, 99, 100}) {
    const uint32_t esperado = (en_huellas(a, h) ? 1u : 0u) | (en_huellas(b, h) ? 2u : 0u) |
                              (en_huellas(c, h) ? 4u : 0u) | (en_huellas(d, h) ? 8u : 0u);
    EXPECT_EQ(conjuntos.de(h), esperado) << h;
  }
}

}  // namespace
}  // namespace motor
