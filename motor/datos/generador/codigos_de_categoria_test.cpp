#include "motor/datos/generador/codigos_de_categoria.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "motor/datos/generador/fuentes_de_listas.h"

namespace motor::generador {
namespace {

const std::string kCabecera = "# rol: r\n# idiomas: es\n# fuente: f\n# licencia: l\n";

ListaFuente lista(const std::string& archivo, const std::vector<std::string>& entradas) {
  std::string contenido = kCabecera;
  for (const std::string& e : entradas) contenido += e + "\n";
  return leer_lista("datos/" + archivo, contenido);
}

// The header for these keys and labels, or the message of the fault it stops at.
std::string cabecera_o_fallo(const std::vector<std::string>& claves, const std::vector<std::string>& etiquetas) {
  try {
    return cabecera_de_codigos(lista("claves_de_categoria.txt", claves), lista("etiquetas_es.txt", etiquetas), "");
  } catch (const ErrorDeFuente& e) {
    return e.what();
  }
}

TEST(CodigosDeCategoria, NamesALabelInCamelCaseWithoutAccents) {
  const struct {
    const char* etiqueta;
    const char* nombre;
  } casos[] = {
      {"PERSONA", "kPersona"},
      {"ORGANIZACIÓN", "kOrganizacion"},  // an accented capital inside a word
      {"TELÉFONO", "kTelefono"},
      {"ÁREA", "kArea"},                   // ... at the start of a word
      {"ES_REFERENCIA", "kEsReferencia"},  // "_" splits words
      {"AU_HPI_I", "kAuHpiI"},             // a word of one letter
      {"CO_CÉDULA_EXTRANJERÍA", "kCoCedulaExtranjeria"},
      {"DE_NÚM_PENSIÓN", "kDeNumPension"},
      {"IT_PÓLIZA", "kItPoliza"},
      {"AR_TRÁMITE", "kArTramite"},
      {"MATRÍCULA-M", "kMatriculaM"},  // "-" splits words too
      {"NIF_KLM", "kNifKlm"},
      {"ZONA_2B", "kZona2b"},  // digits stay, a letter after one is small
      {"A__B", "kAB"},         // an empty word adds nothing
  };
  for (const auto& c : casos) {
    const NombreDeCodigo n = nombre_de_codigo(c.etiqueta);
    EXPECT_EQ(n.nombre, c.nombre) << c.etiqueta;
    EXPECT_EQ(n.motivo, "") << c.etiqueta;
  }
}

TEST(CodigosDeCategoria, RefusesALabelItCannotFold) {
  const struct {
    const char* etiqueta;
    const char* motivo;  // a piece of the reason
  } casos[] = {
      {"NIÑO", "\"Ñ\""},                                // an accented capital that no label has yet
      {"GÜELL", "\"Ü\""},        {"Persona", "\"e\""},  // a small letter
      {"NÚM.REGISTRO", "\".\""},                        // punctuation
      {"DOS PALABRAS", "\" \""}, {"__", "no letter or digit"},
  };
  for (const auto& c : casos) {
    const NombreDeCodigo n = nombre_de_codigo(c.etiqueta);
    EXPECT_EQ(n.nombre, "") << c.etiqueta;
    EXPECT_NE(n.motivo.find(c.motivo), std::string::npos) << n.motivo << "\nwanted " << c.motivo;
  }
  // In the build the fault names the label's line.
  const std::string fallo = cabecera_o_fallo({"ES_DNI", "CHILD"}, {"DNI", "NIÑO"});
  EXPECT_TRUE(fallo.starts_with("datos/etiquetas_es.txt:6: ")) << fallo;
  EXPECT_NE(fallo.find("\"Ñ\""), std::string::npos) << fallo;
}

TEST(CodigosDeCategoria, RefusesTwoLabelsOfOneName) {
  const struct {
    std::vector<std::string> etiquetas;
    const char* inicio;  // "file:line: " the message must start with
    const char* motivo;
  } casos[] = {
      {{"DNI", "NÚMERO", "NUMERO"},
       "datos/etiquetas_es.txt:7: ",
       "kNumero, already given to code 1 (\"NÚMERO\", line 6)"},
      {{"ES_DNI", "DNI", "ES-DNI"}, "datos/etiquetas_es.txt:7: ", "kEsDni, already given to code 0"},
      {{"DNI", "CUANTAS", "NIE"}, "datos/etiquetas_es.txt:6: ", "kCuantas, which the header uses itself"},
  };
  for (const auto& c : casos) {
    const std::string fallo = cabecera_o_fallo({"A", "B", "C"}, c.etiquetas);
    EXPECT_TRUE(fallo.starts_with(c.inicio)) << fallo << "\nwanted " << c.inicio;
    EXPECT_NE(fallo.find(c.motivo), std::string::npos) << fallo << "\nwanted " << c.motivo;
  }
}

TEST(CodigosDeCategoria, RefusesListsThatDoNotMatch) {
  const struct {
    std::vector<std::string> claves, etiquetas;
    const char* inicio;
    const char* motivo;
  } casos[] = {
      {{"A", "B"}, {"X"}, "datos/etiquetas_es.txt:1: ", "holds 1 labels, claves_de_categoria.txt 2 keys"},
      // A key ending in "\" would carry its comment over the next constant.
      {{"A", "B\\"}, {"X", "Y"}, "datos/claves_de_categoria.txt:6: ", "a category key is"},
  };
  for (const auto& c : casos) {
    const std::string fallo = cabecera_o_fallo(c.claves, c.etiquetas);
    EXPECT_TRUE(fallo.starts_with(c.inicio)) << fallo << "\nwanted " << c.inicio;
    EXPECT_NE(fallo.find(c.motivo), std::string::npos) << fallo << "\nwanted " << c.motivo;
  }
}

TEST(CodigosDeCategoria, WritesOneConstantPerCodeAndTheCount) {
  const std::string cabecera = cabecera_o_fallo({"ES_DNI", "PERSON", "PHONE"}, {"DNI", "PERSONA", "TELÉFONO"});
  const size_t dni = cabecera.find("inline constexpr uint8_t kDni = 0;  // ES_DNI\n");
  const size_t persona = cabecera.find("inline constexpr uint8_t kPersona = 1;  // PERSON\n");
  const size_t telefono = cabecera.find("inline constexpr uint8_t kTelefono = 2;  // PHONE\n");
  ASSERT_NE(dni, std::string::npos) << cabecera;
  ASSERT_NE(persona, std::string::npos) << cabecera;
  ASSERT_NE(telefono, std::string::npos) << cabecera;
  EXPECT_LT(dni, persona);
  EXPECT_LT(persona, telefono);
  EXPECT_NE(cabecera.find("inline constexpr unsigned kCuantas = 3;\n"), std::string::npos) << cabecera;
  EXPECT_NE(cabecera.find("namespace motor::categoria {"), std::string::npos) << cabecera;
}

}  // namespace
}  // namespace motor::generador
