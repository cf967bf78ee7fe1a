/*
 * Exercises the import of term lists from text and the per-thread state that holds the result.
 * Most reader tests call the text reader under a fixed key and look at the list it builds, while
 * the rest go through the public load call and compare its JSON reply. The loaded list and a
 * generation counter belong to the thread, so tests that load run in a new thread and can count
 * generations from zero. A successful load or a clear raises the counter, and a refused load
 * leaves both list and counter as they were. The last tests follow ownership: a conversation keeps
 * its list until it is refreshed, and weak pointers show when a replaced list is gone.
 */
#include "motor/interfaz/listas_importadas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "motor/comun/respuesta.h"
#include "motor/comun/utf8.h"
#include "motor/texto/tabla_de_terminos.h"
#include "motor/interfaz/conversacion.h"
#include "motor/interfaz/estado_de_la_conversacion.h"
#include "motor/interfaz/estado_del_motor.h"
#include "motor/interfaz/listas_compiladas_de_prueba.h"
#include "motor/interfaz/motor.h"
#include "motor/interfaz/prueba_de_entradas.h"

namespace motor {
namespace {

using prueba::en_un_hilo_nuevo;

// Loads through the public call and returns the reply's JSON. The text is copied out before the
// buffer is released, and the release size is the text plus the 4-byte length that precedes it.
std::string cargar(std::string_view t) {
  uint8_t* r = motor_cargar_listas_importadas(reinterpret_cast<const uint8_t*>(t.data()), t.size());
  if (r == nullptr) return "(null)";
  std::string texto(texto_de_respuesta(r));
  motor_liberar(r, static_cast<int64_t>(texto.size()) + 4);
  return texto;
}

// Returns a shared pointer, so a test that keeps the result also keeps that list alive after the
// thread replaces it. Tests about lifetime store it in a weak pointer instead.
std::shared_ptr<const ListaImportada> listas_del_hilo() { return ParteDelHilo<ListasImportadasDelHilo>::leer()->listas; }
uint32_t generacion() { return ParteDelHilo<ContadoresDeGeneracion>::leer()->vocabulario; }

// Fills the key with consecutive bytes from 0xA0, so fingerprints are the same in each run. The
// public load takes a new key each time, which would make them incomparable.
ClaveDeLista clave_fija() {
  ClaveDeLista c;
  for (size_t i = 0; i < c.bytes.size(); ++i) c.bytes[i] = static_cast<uint8_t>(0xA0 + i);
  return c;
}

// A refused text is recorded as a test failure but still yields an empty list. Callers that index
// the first mark therefore assert the number of fingerprints first.
ListaLeida leer(std::string_view texto) {
  auto r = leer_lista_de_texto(texto, clave_fija());
  if (auto* f = std::get_if<FalloDeListaDeTexto>(&r)) ADD_FAILURE() << texto_del_fallo(*f) << " en " << texto;
  return std::get_if<ListaLeida>(&r) ? std::move(std::get<ListaLeida>(r)) : ListaLeida{};
}

// Encodes a folded form as UTF-8, because fingerprints are hashes of the encoded bytes and not of
// the code points.
std::string utf8(std::u32string_view forma) {
  std::string s;
  for (const char32_t c : forma) anadir_utf8(s, c);
  return s;
}

const char* const kErrorSinTipo = "{\"ok\":false,\"error\":\"OLT1 LineaSinTipo: línea 3\"}";

// ---- Text lists: what the reader refuses ------------------------------------------------

TEST(ListasDeTexto, CadaFalloConSuTextoYSinCambiarNada) {
  struct Caso {
    std::string_view entrada;
    std::string_view error;
  };
  // The header error counts characters of the header line, not bytes: "OLT1 versión 2" is reported
  // as 14 although its ó takes two bytes.
  const Caso casos[] = {
      // Not a text list: read as compiled.
      {"", "OLC1 Vacia"},
      {"persona\tAna Ruiz\n", "OLC1 CabeceraDesconocida: no se parece a la cabecera"},
      {"olt1\npersona\tAna\n", "OLC1 CabeceraDesconocida: no se parece a la cabecera"},
      {"OLT", "OLC1 CabeceraDesconocida: no se parece a la cabecera"},
      {"\xEF\xBB\xBF", "OLC1 CabeceraDesconocida: no se parece a la cabecera"},
      {" OLT1\n", "OLC1 CabeceraDesconocida: no se parece a la cabecera"},
      // The header.
      {"OLT1x\npersona\tAna\n",
       "OLT1 CabeceraDesconocida: 5 caracteres, se parece a OLT1 (¿otra versión o mayúsculas?)"},
      {"OLT1 versión 2\n", "OLT1 CabeceraDesconocida: 14 caracteres, se parece a OLT1 (¿otra versión o mayúsculas?)"},
      // Encoding, anywhere in the text.
      {"OLT1\npersona\tAna \xC3(\n", "OLT1 NoEsUtf8"},
      {"OLT1\n# \xED\xA0\x80\n", "OLT1 NoEsUtf8"},
      // Entry lines; blank, comment and header lines count in the line numbers.
      {"OLT1\n# clientes\nAna Ruiz\n", "OLT1 LineaSinTipo: línea 3"},
      {"OLT1\r\n\r\nAna Ruiz\r\n", "OLT1 LineaSinTipo: línea 3"},
      {"\xEF\xBB\xBFOLT1\npersona\tAna\nAna Ruiz", "OLT1 LineaSinTipo: línea 3"},
      {"OLT1\npersona\t \n", "OLT1 LineaSinTipo: línea 2"},  // trimming takes the tab with it
      {"OLT1\nPersona\tAna\n", "OLT1 TipoDesconocido: línea 2"},
      {"OLT1\npersona ?\tAna\n", "OLT1 TipoDesconocido: línea 2"},
      {"OLT1\npersona??\tAna\n", "OLT1 TipoDesconocido: línea 2"},
      {"OLT1\n?\tAna\n", "OLT1 TipoDesconocido: línea 2"},
      {"OLT1\nno_usar\tAna\n", "OLT1 TipoDesconocido: línea 2"},
      {"OLT1\n\tAna\n", "OLT1 LineaSinTipo: línea 2"},
      // The first bad line wins.
      {"OLT1\npersona\tAna\nclientes\tAna\nAna\n", "OLT1 TipoDesconocido: línea 3"},
      {"OLT1\npersona\tAna\nAna\nclientes\tAna\n", "OLT1 LineaSinTipo: línea 3"},
  };
  en_un_hilo_nuevo([&] {
    // A good load comes first, so that each refused one has a list and a generation of 1 that it
    // could wrongly disturb.
    ASSERT_NE(cargar("OLT1\npersona\tAna Ruiz\n").find("\"ok\":true"), std::string::npos);
    // Holding the pointer keeps the first list allocated, so an equal address later means the same
    // list and not a new one placed in freed memory.
    const auto antes = listas_del_hilo();
    for (const Caso& c : casos) {
      std::string esperado = "{\"ok\":false,\"error\":\"";
      esperado += c.error;
      esperado += "\"}";
      EXPECT_EQ(cargar(c.entrada), esperado) << c.entrada;
      EXPECT_EQ(listas_del_hilo(), antes) << c.entrada;
      EXPECT_EQ(generacion(), 1u) << c.entrada;
    }
  });
}

TEST(ListasDeTexto, UnaCabeceraSolaCargaUnaListaVacia) {
  // A repeated header inside the text is skipped even with a space before it, whereas the same
  // space before the opening header stops the text from being taken as a list.
  for (std::string_view t : {"OLT1", "OLT1\n", "OLT1 \t\r\n\n# nada\n OLT1\n\n", "\xEF\xBB\xBFOLT1\r\n"}) {
    en_un_hilo_nuevo([&] {
      EXPECT_EQ(cargar(t),
                "{\"ok\":true,\"cargados\":0,\"por_tipo\":{\"persona\":0,\"empresa\":0,\"direccion\":0,\"correo\":0,"
                "\"telefono\":0,\"referencia\":0,\"termino\":0},\"rechazados\":0,\"huella\":0,\"generacion\":1}")
          << t;
      // This must stop the run on failure, since the next line dereferences the pointer.
      ASSERT_NE(listas_del_hilo(), nullptr);
      const ListaImportada& l = *listas_del_hilo();
      EXPECT_EQ(l.bits_del_filtro, 12);
      // The smallest filter has 2^12 = 4096 bits, which is 64 words of 64 bits, and with no
      // entries none of them is set.
      EXPECT_EQ(l.filtro, std::vector<uint64_t>(64, 0));
      // The size is that of the compiled form: 90 bytes of fixed fields and checksum, 9 for each
      // fingerprint (here none), and 512 bytes of filter.
      EXPECT_EQ(l.tamano, 90u + 512u);
      EXPECT_EQ(l.palabras_maximas, 6u);
      EXPECT_EQ(l.origen, 1);
      EXPECT_EQ(l.version, 1);
    });
  }
}

// ---- Text lists: what a load holds ------------------------------------------------------

TEST(ListasDeTexto, RespuestaDeUnaCarga) {
  en_un_hilo_nuevo([] {
    // Seven entry lines give five loaded values. The one-letter person is rejected, and the last
    // line folds to the first person, so it counts neither as loaded nor as rejected. The company
    // shares its fingerprint with that person, which leaves four fingerprints for five values.
    EXPECT_EQ(cargar("OLT1\n"
                     "# clientes\n"
                     "persona\tAna Ruiz\n"
                     "empresa\tAna Ruiz\n"
                     "correo\tana.ruiz@example.com\n"
                     "direccion?\tCalle Mayor 5, Madrid\n"
                     "telefono\t+34 600 111 222\n"
                     "persona\tX\n"
                     "persona\t  Ana   Ruiz \n"),
              "{\"ok\":true,\"cargados\":5,\"por_tipo\":{\"persona\":1,\"empresa\":1,\"direccion\":1,\"correo\":1,"
              "\"telefono\":1,\"referencia\":0,\"termino\":0},\"rechazados\":1,\"huella\":4,\"generacion\":1}");
    EXPECT_EQ(listas_del_hilo()->palabras_maximas, 10u);  // it holds an address
  });
}

// The fingerprints against the term tables' own comparison forms, hashed naively.
TEST(ListasDeTexto, HuellasYFiltroComoLasFormasDeComparacion) {
  // The values mix umlauts, ligatures, apostrophes, full-width letters, Greek and a dotted capital
  // I, where folding is most likely to differ between two routes. The last value repeats the first
  // with a double space and must add no fingerprint.
  const std::vector<std::string> valores = {
      "Ana Ruiz",   "Müller-Lüdenscheidt GmbH", "O'Brien",   "ACME, S.A.",         "Jean-Pierre Dupont",
      "Straße 5",   "ÆRØ Ølsted",               "AB 12",     "Σοφία Παπαδοπούλου", "ＡＢＣ Ｄ",
      "İzmir Oto", "de la Cruz",                "Ana  Ruiz"};
  std::string texto = "OLT1\n";
  for (const auto& v : valores) texto += "termino\t" + v + "\n";
  const ListaLeida leida = leer(texto);
  const ListaImportada& l = leida.lista;
  EXPECT_EQ(leida.rechazados, 0u);
  const auto& k = l.clave.bytes;
  // The seed is the hash of the key bytes, and it starts every later hash, so the same value gets
  // other fingerprints under another key.
  EXPECT_EQ(l.semilla, fnv1a_64(std::string_view(reinterpret_cast<const char*>(k.data()), k.size())));

  std::vector<uint64_t> esperadas;
  for (const auto& v : valores) {
    for (const std::u32string& f : formas_de_comparacion(v)) {
      const uint64_t h = fnv1a_64(utf8(f), l.semilla);
      esperadas.push_back(h);
      EXPECT_TRUE(es_fin_de_termino(l, h).has_value()) << v;
      std::u32string iniciales;
      // Rebuilds the partial keys that a scan probes before a whole term is complete. For "ana
      // ruiz" the word prefix is "ana ", with its space, and the initial characters are "anar", at
      // most four and without spaces.
      for (size_t i = 0; i < f.size(); ++i) {
        if (f[i] == U' ') {
          EXPECT_TRUE(pasa_sonda_de_palabra(l, fnv1a_64(utf8(f.substr(0, i + 1)), l.semilla))) << v;
        } else if (iniciales.size() < 4) {
          iniciales += f[i];
        }
      }
      // The number of initial characters is passed too, because a form shorter than four
      // characters is probed with the few it has.
      EXPECT_TRUE(pasa_sonda_de_inicio(l, fnv1a_64(utf8(iniciales), l.semilla), iniciales.size())) << v;
    }
  }
  // The list keeps its fingerprints sorted and without repeats, so the expected ones are brought
  // to that shape before the two are compared.
  std::sort(esperadas.begin(), esperadas.end());
  esperadas.erase(std::unique(esperadas.begin(), esperadas.end()), esperadas.end());
  EXPECT_EQ(l.huellas, esperadas);
  // A loaded form with one more letter must not count as a complete term.
  EXPECT_EQ(es_fin_de_termino(l, fnv1a_64("ana ruiza", l.semilla)), std::nullopt);
}

TEST(ListasDeTexto, FormaDeComparacionDeLista) {
  struct Caso {
    std::string_view valor;
    // Chooses how an umlaut folds: ü becomes u when false and ue when true.
    bool aleman;
    std::u32string_view forma;
  };
  const Caso casos[] = {
      {"ana.ruiz@example.com", false, U"anaruizexamplecom"},  // an e-mail address is one word
      {"Ana Ruiz <ana@example.com>", false, U"ana ruiz anaexamplecom"},
      {"ana @ example.com", false, U"ana examplecom"},  // only a bare at sign joins
      {"ana@@example", false, U"ana example"},
      {"Müller", false, U"muller"},
      {"Müller", true, U"mueller"},
      {"ACME, S.A.", false, U"acme sa"},
      {"--", false, U""},
  };
  for (const Caso& c : casos) EXPECT_EQ(forma_de_comparacion_de_lista(c.valor, c.aleman), c.forma) << c.valor;
}

TEST(ListasDeTexto, MarcasDeUnaEntrada) {
  struct Caso {
    std::string_view linea;
    // The type number, 1 to 7 in the order of the reply's counts, combined with the flag bits.
    uint8_t marcas;
  };
  // A phone number has no lower-case letters but is not marked reliable, because it lacks the two
  // letters that rule needs. Shortness is judged on the folded form, so "X-1" counts as the two
  // characters "x1".
  const Caso casos[] = {
      {"persona\tANA", 1 | kMarcaFiable},  // two or more letters, none in lower case
      {"persona\tAna", 1},
      {"persona\tAna Lopez", 1 | kMarcaFiable},  // last word of four or more
      {"empresa\tAB", 2 | kMarcaCorta | kMarcaFiable},
      {"empresa\tab", 2 | kMarcaCorta},
      {"termino?\tab", 7 | kMarcaDudosa | kMarcaCorta},
      {"referencia\tX-1", 6 | kMarcaCorta},  // one word "x1"
      {"telefono\t600 111 222", 5},
      {"direccion\tCalle Mayor 5", 3},
      {"correo?\tINFO@ACME.ES", 4 | kMarcaDudosa | kMarcaFiable},
  };
  for (const Caso& c : casos) {
    const ListaImportada l = leer("OLT1\n" + std::string(c.linea) + "\n").lista;
    ASSERT_EQ(l.huellas.size(), 1u) << c.linea;
    EXPECT_EQ(l.marcas[0], c.marcas) << c.linea;
  }
}

TEST(ListasDeTexto, UnValorBajoDosTipos) {
  struct Caso {
    std::string_view lineas;
    uint8_t marcas;
    // Indexed by type number minus one. Both types are counted even though the shared fingerprint
    // can carry just one of them.
    std::array<uint32_t, 7> por_tipo;
  };
  // The type that wins depends neither on line order nor on the lower number: person beats company
  // in both orders, yet phone (5) beats person (1) and reference (6) beats e-mail (4).
  const Caso casos[] = {
      {"persona\tAna Ruiz\nempresa\tAna Ruiz\n", 1 | kMarcaFiable, {1, 1, 0, 0, 0, 0, 0}},
      {"empresa\tAna Ruiz\npersona\tAna Ruiz\n", 1 | kMarcaFiable, {1, 1, 0, 0, 0, 0, 0}},
      {"correo\tAB12CD\nreferencia\tAB12CD\n", 6 | kMarcaFiable, {0, 0, 0, 1, 0, 1, 0}},
      {"termino\tab\ndireccion\tab\n", 3 | kMarcaCorta, {0, 0, 1, 0, 0, 0, 1}},
      {"telefono\t600 111\npersona\t600 111\n", 5, {1, 0, 0, 0, 1, 0, 0}},
      // Doubtful and short stay only when both have them; reliable when either has it.
      {"persona?\tab\npersona\tab\n", 1 | kMarcaCorta, {1, 0, 0, 0, 0, 0, 0}},
      {"persona?\tab\npersona?\tAB\n", 1 | kMarcaDudosa | kMarcaCorta | kMarcaFiable, {1, 0, 0, 0, 0, 0, 0}},
      {"persona\tAna\npersona\tÁNA\n", 1 | kMarcaFiable, {1, 0, 0, 0, 0, 0, 0}},
  };
  for (const Caso& c : casos) {
    const ListaImportada l = leer("OLT1\n" + std::string(c.lineas)).lista;
    ASSERT_EQ(l.huellas.size(), 1u) << c.lineas;
    EXPECT_EQ(l.marcas[0], c.marcas) << c.lineas;
    EXPECT_EQ(l.por_tipo, c.por_tipo) << c.lineas;
  }
}

TEST(ListasDeTexto, DieresisDanDosHuellasYUnValor) {
  // The umlaut folds two ways, so one entry must be found under either spelling while it counts as
  // a single person.
  const ListaImportada una = leer("OLT1\npersona\tMüller\n").lista;
  EXPECT_EQ(una.huellas.size(), 2u);
  EXPECT_EQ(una.por_tipo[0], 1u);
  // Counted by their first forms, muller and mueller, which differ.
  const ListaImportada dos = leer("OLT1\npersona\tMüller\npersona\tMueller\n").lista;
  // The second entry adds no fingerprint, since its form mueller is already there from the first.
  EXPECT_EQ(dos.huellas, una.huellas);
  EXPECT_EQ(dos.por_tipo[0], 2u);
}

TEST(ListasDeTexto, PalabrasDeMasORechazadas) {
  struct Caso {
    std::string_view linea;
    bool cargada;
  };
  // Addresses may have up to 10 words and other types up to 6. The hyphen and the apostrophe split
  // words for this count, so "Jean-Luc O'Brien de la Cruz" has 7 and is over the limit.
  const Caso casos[] = {
      {"direccion\tCalle de la Virgen de los Dolores 12 bajo B", true},  // 10 words
      {"direccion\tCalle de la Virgen de los Dolores 12 bajo B Madrid", false},
      {"persona\tMaría de la Cruz y Ortega", true},  // 6 words
      {"persona\tMaría de la Cruz y Ortega Díaz", false},
      {"persona\tJean-Luc O'Brien de la Cruz", false},  // every run of word characters counts
      {"termino\tA", false},
      {"termino\t- . -", false},
      {"termino\t\xCC\x81\xCC\x81", false},  // marks only: no folded word
      {"termino\tA B", true},
  };
  for (const Caso& c : casos) {
    // An entry over the limit, or one that folds to too little, is skipped and counted. It does
    // not make the load fail as a malformed line does.
    const ListaLeida l = leer("OLT1\n" + std::string(c.linea) + "\n");
    EXPECT_EQ(l.lista.huellas.size(), c.cargada ? 1u : 0u) << c.linea;
    EXPECT_EQ(l.rechazados, c.cargada ? 0u : 1u) << c.linea;
  }
  EXPECT_EQ(leer("OLT1\npersona\tAna Ruiz\n").lista.palabras_maximas, 6u);
  // The limit follows from the kinds present and not from the longest entry: a two-word address
  // already raises it to 10.
  EXPECT_EQ(leer("OLT1\ndireccion\tCalle Mayor\n").lista.palabras_maximas, 10u);
}

// Builds a list with the given number of distinct entries. Comment and blank lines after each
// thousandth one make the line count exceed the entry count, so a limit applied to lines would
// show.
std::string lista_de_clientes(uint64_t cuantos) {
  std::string t = "OLT1\n# generada\n";
  for (uint64_t i = 0; i < cuantos; ++i) {
    t += "persona\tCliente ";
    t += std::to_string(i);
    t += i % 1000 == 0 ? "\n# bloque\n\n" : "\n";
  }
  return t;
}

TEST(ListasDeTexto, DoscientasMilEntradasYNiUnaMas) {
  en_un_hilo_nuevo([] {
    EXPECT_TRUE(cargar(lista_de_clientes(200000)).starts_with("{\"ok\":true,\"cargados\":200000,\""));
    const ListaImportada& l = *listas_del_hilo();
    // The filter size is a power of two: 600000 values at 12 bits need 7200000 bits, more than
    // 2^22 = 4194304, so it takes 2^23 = 8388608.
    EXPECT_EQ(l.huellas.size(), 200000u);
    // 12 bits for each of 200000 fingerprints, 200000 word-prefix and 200000 first-character values.
    EXPECT_EQ(l.bits_del_filtro, 23);
    EXPECT_EQ(cargar(lista_de_clientes(200001)), "{\"ok\":false,\"error\":\"OLT1 Demasiadas: 200001 de 200000\"}");
    // The refused load left the same object in place, which is also why the reference is still
    // valid here.
    EXPECT_EQ(listas_del_hilo().get(), &l);
  });
}

TEST(ListasDeTexto, CadaCargaTraeSuClave) {
  en_un_hilo_nuevo([] {
    const std::string t = "OLT1\npersona\tAna Ruiz\nempresa\tACME\n";
    const std::string primera = cargar(t);
    const auto a = listas_del_hilo();
    const std::string segunda = cargar(t);
    const auto b = listas_del_hilo();
    // The replies are compared up to the generation, which is 1 for the first load and 2 for the
    // second.
    EXPECT_EQ(primera.substr(0, primera.find("\"generacion\"")), segunda.substr(0, segunda.find("\"generacion\"")));
    EXPECT_NE(a->clave.bytes, b->clave.bytes);
    // Equal input under two keys gives unrelated fingerprints, so those of one load cannot be
    // looked up in another.
    EXPECT_NE(a->huellas, b->huellas);
  });
}

// ---- The thread's lists -----------------------------------------------------------------

TEST(ListasDelHilo, CargarYVaciarMuevenLaGeneracion) {
  en_un_hilo_nuevo([] {
    EXPECT_EQ(listas_del_hilo(), nullptr);
    EXPECT_EQ(generacion(), 0u);
    EXPECT_NE(cargar("OLT1\npersona\tAna Ruiz\n").find("\"generacion\":1}"), std::string::npos);
    const auto primeras = listas_del_hilo();
    ASSERT_NE(primeras, nullptr);
    // The failed load comes between two successful changes, to show that it neither replaces the
    // list nor uses up a generation.
    EXPECT_EQ(cargar("OLT1\n# clientes\nAna Ruiz\n"), kErrorSinTipo);
    EXPECT_EQ(listas_del_hilo(), primeras);
    EXPECT_EQ(generacion(), 1u);
    motor_vaciar_listas_importadas();
    EXPECT_EQ(listas_del_hilo(), nullptr);
    EXPECT_EQ(generacion(), 2u);
    // Clearing when nothing is loaded still raises the generation.
    motor_vaciar_listas_importadas();
    EXPECT_EQ(generacion(), 3u);
  });
}

TEST(ListasDelHilo, UnPunteroNuloNoTraeBytes) {
  en_un_hilo_nuevo([] {
    // The length of 12 is ignored when the pointer is null: the input counts as empty and gives
    // the empty-list error, with nothing read.
    uint8_t* r = motor_cargar_listas_importadas(nullptr, 12);
    ASSERT_NE(r, nullptr);
    uint32_t n;
    // Reads the reply by hand: a 4-byte length, then that many bytes of text with no reliance on a
    // terminator. The release needs the two sizes added together.
    std::memcpy(&n, r, 4);
    EXPECT_EQ(std::string_view(reinterpret_cast<const char*>(r) + 4, n), "{\"ok\":false,\"error\":\"OLC1 Vacia\"}");
    motor_liberar(r, n + 4);
    EXPECT_EQ(generacion(), 0u);
  });
}

// The conversation keeps the lists it took until its next refresh; then the old ones go.
TEST(ListasDelHilo, LaConversacionLasTomaAlRefrescar) {
  en_un_hilo_nuevo([] {
    cargar("OLT1\npersona\tAna Ruiz\n");
    // A weak pointer observes the first list without keeping it alive, so its expiry depends on
    // the thread and the conversation alone.
    std::weak_ptr<const ListaImportada> primeras = listas_del_hilo();
    nueva_conversacion(0);
    // Returns a copy that dies at the end of the statement using it, so asking for the context's
    // list does not prolong its life.
    const auto del_contexto = [] {
      return ParteDelHilo<ConversacionDelHilo>::leer()->conversacion->contexto.listas_importadas;
    };
    EXPECT_EQ(del_contexto(), primeras.lock());
    cargar("OLT1\nempresa\tACME\n");
    EXPECT_EQ(del_contexto(), primeras.lock());
    // The thread has already moved on to the second list, so the conversation is now what keeps
    // the first one alive.
    EXPECT_FALSE(primeras.expired());
    refrescar_contexto_de_la_conversacion();
    EXPECT_EQ(del_contexto(), listas_del_hilo());
    EXPECT_TRUE(primeras.expired());
    // Clearing reaches the conversation in the same way as a load, at its next refresh, which
    // leaves it with no list.
    motor_vaciar_listas_importadas();
    refrescar_contexto_de_la_conversacion();
    EXPECT_EQ(del_contexto(), nullptr);
  });
}

// Leaks show under the leak checker of the sanitizer build.
TEST(ListasDelHilo, MilVueltasDeCargarYVaciar) {
  en_un_hilo_nuevo([] {
    // Compiled once outside the loop, so that each round loads both formats through the same call,
    // which tells them apart by their header.
    const std::vector<uint8_t> compilada = prueba::lista_compilada(leer("OLT1\ncorreo\tana@acme.es\n").lista);
    const std::string_view bytes(reinterpret_cast<const char*>(compilada.data()), compilada.size());
    std::weak_ptr<const ListaImportada> ultima;
    for (int i = 0; i < 1000; ++i) {
      ASSERT_EQ(cargar("OLT1\npersona\tAna Ruiz\ndireccion\tCalle Mayor 5\n").substr(0, 12), "{\"ok\":true,\"");
      motor_vaciar_listas_importadas();
      ASSERT_EQ(cargar(bytes).substr(0, 12), "{\"ok\":true,\"");
      // Fails while a list is loaded, so the error path is repeated as often as the successful
      // ones.
      EXPECT_EQ(cargar("OLT1\nAna\n").substr(0, 12), "{\"ok\":false,");
      ultima = listas_del_hilo();
    }
    // Each round makes three changes, the text load, the clear and the compiled load. The refused
    // load adds none.
    EXPECT_EQ(generacion(), 3000u);
    motor_vaciar_listas_importadas();
    // After the final clear nothing else may hold the last list.
    EXPECT_TRUE(ultima.expired());
  });
}

}  // namespace
}  // namespace motor
