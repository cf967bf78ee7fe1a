/*
 * Checks the stages of the word classifier against small hand-made label sets, so that each
 * expected class rests on a few phrases in view. A helper hashes phrases into a sorted set; the
 * fixture loads the built-in catalogue, then puts three such sets in place of its own, leaving the
 * constant tables to tell the finer classes apart. One test compares the built-in sets with copies
 * of them, and the last brings its own sets to pin down the order in which word windows are tried.
 */
#include "motor/reglas/reconocedores/clasificacion_detallada.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "motor/nucleo/catalogo_de_reglas.h"

namespace motor {
namespace {

TEST(QuitarNumeracion, EnumeracionesDeListas) {
  struct Caso {
    const char* texto;
    const char* esperado;
  };
  // A single number needs a mark, and the mark needs white space or the end after it: "1. Informe"
  // is cut, "1 Informe" and "1.Informe" are not. Several dotted parts need only the space, so
  // "1.2.3 Informe" is cut and "12.5 kg" leaves "kg", but "1.2.3" with nothing after it stays.
  const Caso casos[] = {
      {"1. Informe", "Informe"},     {"2) Informe", "Informe"},   {"3- Informe", "Informe"},
      {"1.2.3 Informe", "Informe"},  {"1.2. Informe", "Informe"}, {"- Informe", "Informe"},
      {"2024 Informe", "2024 Informe"}, {"1 Informe", "1 Informe"}, {"1,Informe", "1,Informe"},
      {"1.Informe", "1.Informe"},    {"1.", ""},                  {"12.5 kg", "kg"},
      {"123. Informe", "Informe"},   {"1.2.3", "1.2.3"},          {"1.2.3x Informe", "1.2.3x Informe"},
      {"1.2) Informe", "Informe"},   {"1.2.. Informe", "1.2.. Informe"}, {"123", "123"},
      {"", ""},                      {"Informe", "Informe"},      {"1.   Informe  ", "Informe"},
  };
  for (const Caso& c : casos) EXPECT_EQ(quitar_numeracion(c.texto), c.esperado) << c.texto;
}

// Owns the fingerprints that `conjunto` only borrows: the pointer is taken after the last push and
// the sort, and adding a phrase later could leave it dangling. The seed that hashed the phrases is
// stored beside them, since a lookup must hash with the same one.
struct ConjuntoDePrueba {
  std::vector<uint64_t> huellas;
  ConjuntoDeHuellas conjunto;
  ConjuntoDePrueba(uint64_t semilla, std::initializer_list<std::string_view> frases) {
    for (const std::string_view f : frases) huellas.push_back(huella_sembrada(semilla, f));
    std::sort(huellas.begin(), huellas.end());
    conjunto = {{kPrestada, huellas.data(), huellas.size()}, semilla};
  }
};

// The built-in sets are read through a filter of their own; the same fingerprints held
// elsewhere are read without it. Both give every key the same class.
TEST(ClasePorCatalogo, LosConjuntosIncorporadosYSusCopiasDanLaMismaClase) {
  CatalogoDeReglas incorporado;
  catalogo_de_reglas(incorporado);
  CatalogoDeReglas copia;
  catalogo_de_reglas(copia);
  const auto copiar = [](const ConjuntoDeHuellas& c, std::vector<uint64_t>& destino) {
    destino.assign(c.huellas.vista().begin(), c.huellas.vista().end());
    return ConjuntoDeHuellas{{kPrestada, destino.data(), destino.size()}, c.semilla};
  };
  // These vectors own what the three copied sets point to, so they have to outlive each lookup
  // made through `copia`.
  std::vector<uint64_t> persona, papel, otros;
  copia.rotulos_de_persona = copiar(incorporado.rotulos_de_persona, persona);
  copia.rotulos_de_papel_de_persona = copiar(incorporado.rotulos_de_papel_de_persona, papel);
  copia.rotulos_de_otros_campos = copiar(incorporado.rotulos_de_otros_campos, otros);
  const char* claves[] = {"nombre",    "apellidos", "nombre y apellidos", "dni",     "domicilio", "direccion",
                          "empresa",   "fecha",     "fecha de nacimiento", "telefono", "titular",  "paciente",
                          "cliente",   "name",      "full name",          "address", "company",  "date of birth",
                          "nom",       "adresse",   "societe",            "vorname", "anschrift", "",
                          "x",         "et 02 123", "zzzz zzzz zzzz zzzz zzzz"};
  // Without this count the test would also pass if both catalogues answered 255 to each key.
  size_t con_clase = 0;
  for (const char* k : claves) {
    const uint8_t clase = clase_por_catalogo(k, incorporado);
    EXPECT_EQ(clase, clase_por_catalogo(k, copia)) << k;
    con_clase += clase != kSinClase;
  }
  EXPECT_GT(con_clase, 0u);
}

class Detallada : public ::testing::Test {
 protected:
  ConjuntoDePrueba personas{21, {"texto", "informe", "titular", "comprador", "vendedor", "directeur", "mieter",
                                 "nombre", "abcd texto", "padre", "madre", "beneficiario", "nombre completo"}};
  ConjuntoDePrueba papeles{22, {"erede", "cotitular", "hijo", "vater"}};
  ConjuntoDePrueba otros{23, {"empresa", "domicilio"}};
  CatalogoDeReglas c;

  void SetUp() override {
    // The built-in catalogue is loaded first because the call fills the whole structure; the three
    // test sets then replace its own. They borrow from the fixture's members, which live as long
    // as `c`.
    catalogo_de_reglas(c);
    c.rotulos_de_persona = personas.conjunto;
    c.rotulos_de_papel_de_persona = papeles.conjunto;
    c.rotulos_de_otros_campos = otros.conjunto;
  }
};

struct Caso {
  const char* texto;
  uint8_t clase;
};

TEST_F(Detallada, EtapasEnOrden) {
  // "Ré" is found with its accent composed or as a separate mark, while "Re" is not. "[abcd]
  // Texto" can also match the entry "abcd texto"; no entry helps "[abcde] Texto". "Empresa /
  // Titular" gives 0, although "empresa" alone is 2 in the catalogue. "Garc\xC3\xAD" and "a" are
  // separate literals because a hexadecimal escape would take the "a" as one more digit.
  const Caso casos[] = {
      {"R\xC3\xA9", 4},              {"RE\xCC\x81", 4},            {"Re", 255},
      {"[ab] Texto", 4},             {"[abcd] Texto", 4},          {"[abcde] Texto", 255},
      {"[ab]Texto", 255},            {"1.2. Informe", 4},          {"1,Informe", 255},
      {"2) Titular", 4},             {"Titulares", 4},             {"Titulars", 4},
      {"Eredi", 4},                  {"Compradores", 4},           {"Domicilios", 3},
      {"Titular/Cotitular", 4},      {"Empresa / Titular", 0},     {"Titular/uno dos tres", 255},
      {"Titular/Garc\xC3\xAD" "a", 4}, {"Comprador y vendedor", 4}, {"Comprador y", 255},
      {"y comprador vendedor", 255}, {"Padre e hijo", 4},          {"Mieterin", 4},
      {"Directrice", 4},             {"Name des Mieters", 4},      {"Name des Vaters", 4},
      {"Garc\xC3\xAD" "a der Mieter", 255}, {"Nombre del beneficiario", 4}, {"Nombre de la empresa", 255},
      {"Nombre completo", 4},        {"Padre o madre", 4},         {"Jardin", 255},
  };
  for (const Caso& k : casos) EXPECT_EQ(categoria_detallada(k.texto, c), k.clase) << k.texto;
}

TEST_F(Detallada, VentanasConDosPalabrasSoloLaPrimera) {
  const std::string_view dos[] = {"nombre", "completo"};
  // "nombre completo" is in set 1 but a head of two words is tried only with three or more.
  EXPECT_EQ(clase_por_ventanas(dos, c), 255);
  const std::string_view tres[] = {"nombre", "completo", "padre"};
  EXPECT_EQ(clase_por_ventanas(tres, c), 4);
  const std::string_view cabeza_otra[] = {"empresa", "titular"};
  EXPECT_EQ(clase_por_ventanas(cabeza_otra, c), 2) << "a head of another class answers as it is";
  // Compare "nombre completo" above: "nombre" is in set 1 and gives 255 when no class follows it,
  // whereas "hijo", in set 2, answers 4 although "garcia" has no class.
  const std::string_view en_el_segundo[] = {"hijo", "garcia"};
  EXPECT_EQ(clase_por_ventanas(en_el_segundo, c), 4) << "a head in set 2 is enough";
  EXPECT_EQ(clase_por_ventanas({}, c), 255);
}

TEST_F(Detallada, ClasePorCatalogoDeLasTablasIncorporadas) {
  EXPECT_EQ(clase_por_catalogo("titular", c), 4);
  EXPECT_EQ(clase_por_catalogo("hijo", c), 4);
  // "empresa" and "domicilio" sit in the same test set; the built-in tables turn one into 2 and
  // the other into 3.
  EXPECT_EQ(clase_por_catalogo("empresa", c), 2);
  EXPECT_EQ(clase_por_catalogo("domicilio", c), 3);
  // "fecha" is in none of the three test sets, so this 6 can come only from the built-in table.
  EXPECT_EQ(clase_por_catalogo("fecha", c), 6);
  EXPECT_EQ(clase_por_catalogo("Titular", c), 255) << "only normalised keys are found";
  EXPECT_EQ(clase_por_catalogo("", c), 255);
  const std::string_view frase[] = {"nombre", "completo"};
  EXPECT_TRUE(frase_en_conjunto(c.rotulos_de_persona, frase));
  EXPECT_FALSE(frase_en_conjunto(ConjuntoDeHuellas{}, frase));
}

// The windows of three to five words: the longest with a class wins, then the leftmost of
// that length; windows opening or closing on a border word are not asked.
TEST(ClaseDeLasVentanas, LaMasLargaYLaPrimeraSinBordes) {
  ConjuntoDePrueba personas{31, {"uno dos tres", "dos tres cuatro cinco"}};
  ConjuntoDePrueba papeles{32, {"seis siete ocho"}};
  ConjuntoDePrueba otros{33, {"tres cuatro cinco"}};
  CatalogoDeReglas c;
  catalogo_de_reglas(c);
  c.rotulos_de_persona = personas.conjunto;
  c.rotulos_de_papel_de_persona = papeles.conjunto;
  c.rotulos_de_otros_campos = otros.conjunto;
  struct CasoDeVentanas {
    const char* texto;
    const char* bordes;  // one mark a word: 'b' a border word
    uint8_t clase;
  };
  // In "cero uno dos tres cuatro cinco" the four words from "dos" beat the three from "uno".
  // Marking "uno" and "dos" as borders shuts out both windows, and "tres cuatro cinco" answers 0.
  // With two windows of three words the left one wins: "tres cuatro cinco uno dos tres" gives 0. A
  // border matters only at the ends of a window, so "x seis siete ocho" loses its class when
  // "ocho" is marked.
  const CasoDeVentanas casos[] = {
      {"uno dos tres", "...", 4},
      {"uno dos", "..", 255},
      {"cero uno dos tres cuatro cinco", "......", 4},
      {"cero uno dos tres cuatro cinco", ".bb...", 0},
      {"cero uno dos tres cuatro cinco", "b.....", 4},
      {"tres cuatro cinco uno dos tres", "......", 0},
      {"tres cuatro cinco x dos tres cuatro cinco", "........", 4},
      {"uno dos tres x tres cuatro cinco", ".......", 4},
      {"uno dos tres x tres cuatro cinco", "b......", 0},
      {"x seis siete ocho", "....", 4},
      {"x seis siete ocho", "...b", 255},
      {"a b c d e f g", ".......", 255},
  };
  for (const CasoDeVentanas& k : casos) {
    std::vector<std::string_view> palabras;
    const std::string_view t = k.texto;
    for (size_t desde = 0; desde < t.size();) {
      size_t fin = t.find(' ', desde);
      if (fin == std::string_view::npos) fin = t.size();
      palabras.push_back(t.substr(desde, fin - desde));
      desde = fin + 1;
    }
    // Bytes rather than `bool`, because `std::vector<bool>` has no contiguous elements to view as
    // a span.
    std::vector<uint8_t> borde;
    for (const char b : std::string_view(k.bordes)) borde.push_back(b == 'b');
    // The marks and the words are parallel lists; a mistyped row must stop the test here, before
    // the call indexes one by the other.
    ASSERT_EQ(borde.size(), palabras.size()) << k.texto;
    EXPECT_EQ(clase_de_las_ventanas(palabras, borde, c), k.clase) << k.texto << " / " << k.bordes;
  }
}

}  // namespace
}  // namespace motor
