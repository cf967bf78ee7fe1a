// The imported-terms search over lists built by the list readers, so each test also holds
// the reader and the search to one hash and one filter: a list the reader fingerprints any
// other way than the search hashes the text is never found.
#include "motor/deteccion/terminos_importados.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "motor/nucleo/categorias.h"
#include "motor/nucleo/claves_del_hilo.h"
#include "motor/nucleo/conversacion.h"
#include "motor/nucleo/perfil.h"
#include "motor/interfaz/listas_compiladas_de_prueba.h"
#include "motor/interfaz/listas_importadas.h"
#include "motor/interfaz/motor.h"
#include "motor/interfaz/prueba_de_entradas.h"

namespace motor {
namespace {

using namespace categoria;
using prueba::bytes;
using prueba::en_un_hilo_nuevo;

std::shared_ptr<const ListaImportada> lista_de(std::string_view olt1) {
  ClaveDeLista clave;
  for (size_t i = 0; i < clave.bytes.size(); ++i) clave.bytes[i] = static_cast<uint8_t>(7 * i + 1);
  auto leida = leer_lista_de_texto(olt1, clave);
  if (auto* f = std::get_if<FalloDeListaDeTexto>(&leida)) {
    ADD_FAILURE() << texto_del_fallo(*f);
    return nullptr;
  }
  return std::make_shared<const ListaImportada>(std::move(std::get<ListaLeida>(leida).lista));
}

Conversacion conversacion_con(std::shared_ptr<const IndiceDeTerminos> indice) {
  Conversacion c{perfil_por_defecto(), AlmacenDeMarcadores(claves_frescas(kTablasDelAlmacen))};
  c.contexto.listas_importadas = std::move(indice);
  return c;
}

// Spans as "start-end category/confidence", joined by spaces, so a failure shows them all.
std::string escribir(const std::vector<Tramo>& tramos) {
  std::string s;
  for (const Tramo& t : tramos) {
    if (!s.empty()) s += ' ';
    s += std::to_string(t.inicio) + '-' + std::to_string(t.fin) + ' ' + std::to_string(t.categoria) + '/' +
         std::to_string(t.confianza);
  }
  return s;
}

const char kLista[] =
    "OLT1\n"
    "persona\tAna Ruiz\n"
    "persona\tAna Ruiz Pérez\n"
    "empresa\tACME\n"
    "persona\tMüller\n"
    "termino\tsol\n"
    "termino\tTormenta\n"
    "referencia\tAB12\n"
    "correo\tana.ruiz@example.com\n"
    "telefono\t+34 600 123 456\n"
    "direccion\tCalle Mayor 5\n"
    "persona?\tLuis Gil\n"
    "termino\tXQ\n";

struct CasoDeBusqueda {
  const char* texto;
  const char* tramos;
};

// Every hit on an empty span list: the range, the category of the value's kind, and
// confidence 2 unless the list doubted the kind or the value has two characters only.
TEST(TerminosImportados, HallaCadaValorComoSeEscriba) {
  const Conversacion c = conversacion_con(lista_de(kLista));
  const CasoDeBusqueda casos[] = {
      {"Vi a Ana Ruiz ayer", "5-13 236/2"},
      {"Vi a Ana    Ruiz ayer", "5-16 236/2"},
      {"Vi a Ana\nRuiz ayer", "5-13 236/2"},
      {"Vi a Ana\t \nRuiz ayer", "5-15 236/2"},
      {"Vi a ANA ruíz ayer", "5-14 236/2"},
      {"Vi a Ana-Ruiz ayer", "5-13 236/2"},
      {"Vi a Ana Ruiz Pérez ayer", "5-20 236/2"},  // the longer of two values from one start
      {"Vi a Ana. Ruiz ayer", ""},                 // a full stop breaks the value
      {"Vi a Ana\n\nRuiz ayer", ""},               // and so does a blank line
      {"Vi a Anabel Ruiz", ""},
      {"Vi a Ruiz", ""},
      {"Los ACMEs y las ACMEes", "4-9 237/2 16-22 237/2"},  // plurals of a value in capitals
      {"Tormentas y tormentaes", "0-9 242/2 12-22 242/2"},  // of a last word of four letters
      {"sol y soles", "0-3 242/2"},                         // a short word takes no plural
      {"Herr Müller und Herr Mueller", "5-12 236/2 22-29 236/2"},
      {"ref AB12, AB 12, AB-12; A B12", "4-8 242/2 10-15 242/2 17-22 242/2"},
      {"escribe a ana.ruiz@example.com hoy", "10-30 239/2"},
      {"llama al +34 600 123 456", "10-24 240/2"},
      {"vive en Calle Mayor 5.", "8-21 238/2"},
      {"de Luis Gil", "3-11 236/1"},
      {"código XQ", "8-10 242/1"},
      {"", ""},
  };
  for (const CasoDeBusqueda& caso : casos) {
    std::vector<Tramo> tramos;
    buscar_terminos_importados(c, caso.texto, tramos);
    EXPECT_EQ(escribir(tramos), caso.tramos) << caso.texto;
  }
}

TEST(TerminosImportados, SinIndiceNoHaceNada) {
  const std::vector<Tramo> antes = {{0, 3, kPersona, 1, 0}, {5, 9, kCorreo, 2, 0}};
  for (const auto& indice : {std::shared_ptr<const IndiceDeTerminos>(), std::shared_ptr<const IndiceDeTerminos>(
                                                                               lista_de("OLT1\npersona\tA\n"))}) {
    const Conversacion c = conversacion_con(indice);
    std::vector<Tramo> tramos = antes;
    EXPECT_FALSE(buscar_terminos_importados(c, "Ana y Ruiz", tramos));
    EXPECT_EQ(escribir(tramos), escribir(antes));
  }
}

// A person switched off is never a span, while the company of the same text still is.
TEST(TerminosImportados, UnaCategoriaApagadaNoLlegaALosTramos) {
  Conversacion c = conversacion_con(lista_de(kLista));
  c.contexto.apagadas.poner(kPersona);
  std::vector<Tramo> tramos = {{0, 2, kCorreo, 2, 0}};
  EXPECT_FALSE(buscar_terminos_importados(c, "Ana Ruiz", tramos));
  EXPECT_EQ(escribir(tramos), "0-2 239/2");
  EXPECT_TRUE(buscar_terminos_importados(c, "Ana Ruiz, de ACME", tramos));
  EXPECT_EQ(escribir(tramos), "0-2 239/2 13-17 237/2");
}

struct CasoDeFusion {
  const char* que;
  std::vector<Tramo> antes;
  const char* despues;
};

// "Ana Ruiz" at 0-8 and "ACME" at 13-17 of "Ana Ruiz con ACME Consulting en Calle Mayor 5";
// the default profile suggests or cleans persons, organisations, e-mail addresses and the
// user's terms, and only watches a date of low confidence.
TEST(TerminosImportados, LaFusionConLosTramosQueHabia) {
  const Conversacion c = conversacion_con(lista_de(kLista));
  const std::string_view texto = "Ana Ruiz con ACME Consulting en Calle Mayor 5";
  const CasoDeFusion casos[] = {
      {"the same range as a person: the hit replaces it",
       {{0, 8, kPersona, 1, 0}},
       "0-8 236/2 13-17 237/2 32-45 238/2"},
      {"the same range as an e-mail span: the hit goes",
       {{0, 8, kCorreo, 2, 0}},
       "0-8 239/2 13-17 237/2 32-45 238/2"},
      {"strictly inside an active span: the hit goes",
       {{0, 12, kTermino, 2, 0}},
       "0-12 242/2 13-17 237/2 32-45 238/2"},
      {"over part of one active span: one span of the span's kind",
       {{4, 12, kOrganizacion, 1, 0}},
       "0-12 237/1 13-17 237/2 32-45 238/2"},
      {"a third span over the union: the union grows and keeps the hit's kind, then takes in ACME",
       {{4, 12, kCorreo, 2, 0}, {10, 16, kFecha, 0, 0}},
       "0-17 236/2 32-45 238/2"},
      {"a watched span reaching out of the hit is taken in, the hit keeps its kind",
       {{6, 12, kFecha, 0, 0}},
       "0-12 236/2 13-17 237/2 32-45 238/2"},
      {"an active span inside the hit goes, spans elsewhere stay, all in text order",
       {{40, 45, kImporte, 2, 0}, {29, 31, kFecha, 0, 0}},
       "0-8 236/2 13-17 237/2 29-31 235/0 32-45 238/2"},
  };
  for (const CasoDeFusion& caso : casos) {
    std::vector<Tramo> tramos = caso.antes;
    EXPECT_TRUE(buscar_terminos_importados(c, texto, tramos)) << caso.que;
    EXPECT_EQ(escribir(tramos), caso.despues) << caso.que;
  }
}

// A hit the profile only watches stays out of every active span's way.
TEST(TerminosImportados, UnHitQueSoloSeObservaNoPisaNada) {
  Conversacion c = conversacion_con(lista_de("OLT1\ntermino\tTormenta\n"));
  for (PropiedadesDeCategoria& p : c.contexto.propiedades)
    if (p.codigo() == kTermino) p = PropiedadesDeCategoria::de(kTermino, 2, AccionDeCategoria::Observar, AccionDeCategoria::Observar);
  const std::string_view texto = "Tormenta Azul y Tormenta";
  std::vector<Tramo> tramos = {{0, 13, kPersona, 1, 0}};
  EXPECT_TRUE(buscar_terminos_importados(c, texto, tramos));
  EXPECT_EQ(escribir(tramos), "0-13 236/1 16-24 242/2");
}

// A compiled list is searched just as the text list it came from.
TEST(TerminosImportados, UnaListaCompiladaSeBuscaIgual) {
  const auto texto = lista_de(kLista);
  const std::vector<uint8_t> compilada = prueba::lista_compilada(*texto);
  auto leida = leer_lista_compilada(compilada);
  ASSERT_TRUE(std::holds_alternative<ListaLeida>(leida));
  const Conversacion c =
      conversacion_con(std::make_shared<const ListaImportada>(std::move(std::get<ListaLeida>(leida).lista)));
  std::vector<Tramo> tramos;
  EXPECT_TRUE(buscar_terminos_importados(c, "Ana  Ruiz, de ACME", tramos));
  EXPECT_EQ(escribir(tramos), "0-9 236/2 14-18 237/2");
}

// Word starts that pass the filter by chance, and words that a value could be split across
// without end, cost a bounded walk each: 20,000 pieces of "ab 12" joined by spaces.
TEST(TerminosImportados, UnTextoDeTrozosNoSeDesborda) {
  const Conversacion c = conversacion_con(lista_de("OLT1\nreferencia\tab12ab12ab12\nreferencia\tab 12 ab\n"));
  std::string texto;
  for (int i = 0; i < 20000; ++i) texto += "ab 12 ";
  std::vector<Tramo> tramos;
  EXPECT_TRUE(buscar_terminos_importados(c, texto, tramos));
  ASSERT_EQ(tramos.size(), 6667u);
  EXPECT_EQ(escribir({tramos.front(), tramos.back()}), "0-17 242/2 119988-119996 242/2");
}

// ---- Through the entry points ---------------------------------------------------------

std::string salida_de_tapar(std::string_view t) {
  const std::string json = prueba::tomar(motor_tapar(bytes(t), t.size())).value_or("<null>");
  const size_t p = json.find("\"output\":\"");
  return p == std::string::npos ? "<none>" : json.substr(p + 10, json.size() - 2 - (p + 10));
}

TEST(TerminosImportados, ElTapadoCubreLoDeLaListaCargada) {
  en_un_hilo_nuevo([] {
    const std::string_view texto = "Zorbax  Quintel firmó el acta de tormenta azul.";
    EXPECT_EQ(salida_de_tapar(texto), texto);
    const std::string_view olt1 = "OLT1\npersona\tZorbax Quintel\ntermino\tTormenta Azul\n";
    ASSERT_EQ(prueba::tomar(motor_cargar_listas_importadas(bytes(olt1), olt1.size())).value_or("").substr(0, 10),
              "{\"ok\":true");
    EXPECT_EQ(salida_de_tapar(texto), "[PERSON_1] firmó el acta de [TERM_1].");
    EXPECT_EQ(salida_de_tapar("zorbax\nquintel."), "[PERSON_1].");
    const std::string_view persona = "PERSON";
    motor_apagar_categorias(bytes(persona), persona.size());
    EXPECT_EQ(salida_de_tapar(texto), "Zorbax  Quintel firmó el acta de [TERM_1].");
    motor_vaciar_listas_importadas();
    EXPECT_EQ(salida_de_tapar(texto), texto);
  });
}

}  // namespace
}  // namespace motor
