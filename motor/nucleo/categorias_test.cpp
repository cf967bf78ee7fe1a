/*
 * Pins the category tables by walking all 244 codes and by spot checks at chosen codes and just
 * past the end. Two kinds of promise are kept apart: values that must never change, such as the
 * keys and a few numeric codes, and relations that must hold between tables, such as a label
 * leading back to its category or a key beginning with its country. The helpers at the top build a
 * marker from a label and test it against the marker pattern, so that labels are judged inside the
 * markers that will carry them. The last test covers the switched-off set held in
 * CategoriasApagadas.
 */
#include "motor/nucleo/categorias.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "motor/comun/hash.h"
#include "motor/comun/utf8.h"
#include "motor/interfaz/estado_del_motor.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

// The marker pattern \[\p{Lu}[\p{Lu}\p{N}_-]*_\d+\] over a whole text.
bool es_marcador(std::string_view m) {
  // The shortest marker has five bytes, such as "[A_1]": two brackets, a letter, the underscore
  // and a digit.
  if (m.size() < 5 || m.front() != '[' || m.back() != ']') return false;
  const std::string_view dentro = m.substr(1, m.size() - 2);
  // Labels may hold underscores themselves, so the last one parts label from number: "ES_DNI_1"
  // splits into "ES_DNI" and "1".
  const size_t barra = dentro.rfind('_');
  // A bar at 0 means an empty label, as in "[_1]". With nothing after the bar, as in "[PERSONA_]",
  // the digit test gets an empty text and must refuse it.
  if (barra == std::string_view::npos || barra == 0 || !son_cifras_ascii(dentro.substr(barra + 1))) return false;
  size_t pos = 0;
  bool primero = true;
  while (pos < barra) {
    // Characters are decoded rather than read as bytes, so a two-byte capital such as U+00C9
    // counts as one letter; the call also moves pos to the next character.
    const char32_t c = leer_caracter(dentro, pos, &pos);
    const bool vale = primero ? es_letra_mayuscula(c) : es_letra_mayuscula(c) || es_digito(c) || c == U'_' || c == U'-';
    if (!vale) return false;
    primero = false;
  }
  return true;
}

std::string marcador(std::string_view etiqueta, std::string_view numero) {
  std::string m = "[";
  m.append(etiqueta).append("_").append(numero).append("]");
  return m;
}

// Tells a label that would itself read as a label with its number: "PERSONA_1" could be taken for
// "PERSONA" numbered 1.
bool termina_en_barra_y_cifras(std::string_view e) {
  const size_t barra = e.rfind('_');
  return barra != std::string_view::npos && son_cifras_ascii(e.substr(barra + 1));
}

TEST(Categorias, LasClavesSonDistintasCortasYDeSuAlfabeto) {
  // Views can be stored without copying because the key texts stay valid for the life of the
  // process.
  std::set<std::string_view> vistas;
  for (unsigned c = 0; c < kCategorias; ++c) {
    const std::string_view k = clave_de_categoria(static_cast<uint8_t>(c));
    EXPECT_GE(k.size(), 3u) << c;
    EXPECT_LE(k.size(), 21u) << c;
    EXPECT_EQ(k.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-"), std::string_view::npos) << k;
    EXPECT_TRUE(vistas.insert(k).second) << "repeated key " << k;
  }
  EXPECT_EQ(clave_de_categoria(244), "");
  EXPECT_EQ(clave_de_categoria(255), "");
}

// Saved sessions and markers carry the keys, so a shipped key must never change: this
// fingerprint of all 244 changes with any of them and must only be updated on purpose.
TEST(Categorias, LasClavesNoCambian) {
  std::string todas;
  // The line break after each key makes the boundaries count: "AB", "C" and "A", "BC" would
  // otherwise give the same text and the same fingerprint.
  for (unsigned c = 0; c < kCategorias; ++c) todas.append(clave_de_categoria(static_cast<uint8_t>(c))).push_back('\n');
  EXPECT_EQ(fnv1a_64(todas), 0x72b6623ad15a57bcULL) << std::hex << fnv1a_64(todas);
  EXPECT_EQ(clave_de_categoria(categoria::kPersona), "PERSON");
  EXPECT_EQ(clave_de_categoria(categoria::kOrganizacion), "ORGANIZATION");
  EXPECT_EQ(clave_de_categoria(categoria::kImporte), "AMOUNT");
}

// The generated names stand for the codes the engine already writes, and each for the
// category its key says.
TEST(Categorias, LosNombresGeneradosSonLosCodigosDeSiempre) {
  // Literal numbers, checked when compiling: adding or moving a category in the generated list
  // cannot shift these codes unnoticed.
  static_assert(categoria::kPersona == 236);
  static_assert(categoria::kOrganizacion == 237);
  static_assert(categoria::kImporte == 231);
  static_assert(categoria::kDni == 0);
  static_assert(categoria::kCuantas == kCategorias);
  const struct {
    uint8_t codigo;
    std::string_view clave;
  } casos[] = {
      {categoria::kDni, "ES_DNI"},
      {categoria::kEsReferencia, "ES_REFERENCE"},
      {categoria::kAuHpiI, "AU_HPI_I"},
      {categoria::kDeNumPension, "DE_PENSION_NUMBER"},
      {categoria::kCoCedulaExtranjeria, "CO_CE"},
      {categoria::kMatriculaM, "ES_M_PLATE"},
      {categoria::kPendiente, "PENDING"},
      {categoria::kPersona, "PERSON"},
      {categoria::kOrganizacion, "ORGANIZATION"},
      {categoria::kTelefono, "PHONE"},
      {categoria::kRecordado, "REMEMBERED"},
  };
  // The code is turned into an int for the message, since a uint8_t would be printed as a
  // character.
  for (const auto& c : casos) EXPECT_EQ(clave_de_categoria(c.codigo), c.clave) << int{c.codigo};
  // kRecordado has to stay the last code, 243.
  EXPECT_EQ(int{categoria::kRecordado}, int{kCategorias} - 1);
}

TEST(Categorias, CadaEtiquetaEsUnMarcadorUnicoQueVuelveASuCategoria) {
  std::map<std::string_view, unsigned> de_todas;  // a text names one category in all languages
  for (uint8_t idioma = 0; idioma < kIdiomasDeEtiquetas; ++idioma) {
    std::set<std::string_view> del_idioma;
    for (unsigned c = 0; c < kCategorias; ++c) {
      const std::string_view e = etiqueta_de_categoria(static_cast<uint8_t>(c), idioma);
      SCOPED_TRACE(std::string(e) + " in language " + std::to_string(idioma));
      EXPECT_GE(e.size(), 3u);
      EXPECT_LE(e.size(), 24u);
      EXPECT_TRUE(es_marcador(marcador(e, "1")));
      // Ten digits, beyond a signed 32-bit number: the length of the number must not matter to the
      // pattern.
      EXPECT_TRUE(es_marcador(marcador(e, "4000000000")));
      EXPECT_FALSE(termina_en_barra_y_cifras(e));
      EXPECT_TRUE(del_idioma.insert(e).second) << "repeated within its language";
      // emplace leaves an existing entry as it was, so it->second is the category that used this
      // text first. Two languages may share a label for the same category, but not for different
      // ones.
      const auto [it, nueva] = de_todas.emplace(e, c);
      EXPECT_EQ(it->second, c) << "names two categories";
      // The reverse search tries the languages in order and stops at the first hit; with the
      // uniqueness checked above, that hit can only be this category.
      EXPECT_EQ(categoria_de_etiqueta(e), c);
    }
  }
  // The pattern check itself refuses what a marker cannot hold.
  EXPECT_FALSE(es_marcador("[Persona_1]"));
  EXPECT_FALSE(es_marcador("[N\u00BA_CLIENTE_1]"));  // U+00BA is no capital letter
  EXPECT_FALSE(es_marcador("[PERSONA_]"));
  EXPECT_FALSE(es_marcador("[_1]"));
  EXPECT_TRUE(es_marcador("[T\u00C9L\u00C9PHONE_12]"));
  EXPECT_EQ(categoria_de_etiqueta("PERSONA"), categoria::kPersona);
  // A label with its number is no label: the caller has to take the number off before asking.
  EXPECT_EQ(categoria_de_etiqueta("PERSONA_1"), std::nullopt);
  EXPECT_EQ(categoria_de_etiqueta(""), std::nullopt);
}

TEST(Categorias, EnLaLenguaCeroLaEtiquetaEsLaClave) {
  for (unsigned c = 0; c < kCategorias; ++c) {
    EXPECT_EQ(etiqueta_de_categoria(static_cast<uint8_t>(c), 0), clave_de_categoria(static_cast<uint8_t>(c)));
  }
  // 9 is no marker language, so the label falls back to the key.
  EXPECT_EQ(etiqueta_de_categoria(categoria::kPersona, 9), "PERSON");
  EXPECT_EQ(etiqueta_de_categoria(categoria::kPersona, 1), "PERSONA");
  EXPECT_EQ(etiqueta_de_categoria(244, 1), "");
}

TEST(Categorias, PaisDeCadaCodigo) {
  struct Caso {
    uint8_t codigo;
    std::string_view pais;
  };
  // Several countries appear at more than one code because their codes lie in separate ranges; the
  // codes without a country expect an empty text.
  const Caso casos[] = {
      {categoria::kDni, "ES"},
      {categoria::kEsReferencia, "ES"},
      {categoria::kCcc, "ES"},
      {categoria::kMatriculaM, "ES"},
      {categoria::kAuTfn, "AU"},
      {categoria::kAuLabelledCode, "AU"},
      {categoria::kAuBsb, "AU"},
      {categoria::kGbCuentaBancaria, "GB"},
      {categoria::kFrRib, "FR"},
      {categoria::kUsEin, "US"},
      {categoria::kBrCpf, "BR"},
      {categoria::kBeNrn, "BE"},
      {categoria::kBeMatricula, "BE"},
      {categoria::kLiPeid, "LI"},
      {categoria::kCrPlaca, "CR"},
      {categoria::kUyCedula, "UY"},
      {categoria::kUyMatricula, "UY"},
      {categoria::kPasaporte, ""},
      {categoria::kImporte, ""},
      {categoria::kIdentificador, ""},
      {categoria::kRecordado, ""},
  };
  for (const Caso& k : casos) EXPECT_EQ(codigo_de_pais(pais_de_categoria(k.codigo)), k.pais) << int(k.codigo);
  // The empty text is returned for any index from 27 on, so the index itself is checked here as
  // well.
  EXPECT_EQ(pais_de_categoria(categoria::kIdentificador), kSinPais);
  EXPECT_EQ(pais_de_categoria(categoria::kBeNrn), 21);
  // No range covers the codes past the last category, so they keep the table's initial 0.
  EXPECT_EQ(pais_de_categoria(244), 0);
  EXPECT_EQ(pais_de_categoria(255), 0);
  EXPECT_EQ(codigo_de_pais(kSinPais), "");
  EXPECT_EQ(codigo_de_pais(200), "");
}

TEST(Categorias, LosCodigosDePaisEmpiezanLaClave) {
  for (unsigned c = 0; c < kCategorias; ++c) {
    const std::string_view pais = codigo_de_pais(pais_de_categoria(static_cast<uint8_t>(c)));
    const std::string_view clave = clave_de_categoria(static_cast<uint8_t>(c));
    // Only codes with a country promise a prefix. A code left out of the ranges would count as ES
    // and fail below unless its key began with "ES_".
    if (pais.empty()) continue;
    EXPECT_EQ(clave.substr(0, 2), pais) << c;
    // Reading the third byte is within bounds, as keys have at least three.
    EXPECT_EQ(clave[2], '_') << c;
  }
}

TEST(Categorias, GruposDePaisesDeLaBusquedaDeValoresConocidos) {
  EXPECT_FALSE(se_busca_con_grupos(categoria::kBeNrn, 2));  // BE is in group 128
  EXPECT_TRUE(se_busca_con_grupos(categoria::kPasaporte, 2));   // no country: always
  EXPECT_TRUE(se_busca_con_grupos(categoria::kDni, 2));     // ES
  EXPECT_TRUE(se_busca_con_grupos(categoria::kUyCedula, 2));   // UY
  // AU is in group 2, whose mask is 4; mask 2 has only bit 1 set, the group of ES and UY.
  EXPECT_FALSE(se_busca_con_grupos(categoria::kAuTfn, 2));
  EXPECT_TRUE(se_busca_con_grupos(categoria::kBeNrn, 128));
  EXPECT_TRUE(se_busca_con_grupos(categoria::kBrCpf, 64));  // BR with PT
  EXPECT_TRUE(se_busca_con_grupos(categoria::kCaSin, 1));   // CA
  EXPECT_TRUE(se_busca_con_grupos(categoria::kLiPeid, 512)); // LI
  EXPECT_FALSE(se_busca_con_grupos(categoria::kDni, 0));
  EXPECT_TRUE(se_busca_con_grupos(categoria::kRecordado, 0));
  // 1023 sets bits 0 to 9, and the groups run from 0 to 9, so no category may be left out.
  for (unsigned c = 0; c < kCategorias; ++c) EXPECT_TRUE(se_busca_con_grupos(static_cast<uint8_t>(c), 1023)) << c;
}

TEST(Categorias, UnHiloSinConjuntoFijadoTieneApagadosLosImportes) {
  // Starts with fijadas false, which makes the default set apply instead of the stored one.
  CategoriasApagadas del_hilo;
  EXPECT_TRUE(esta_apagada(del_hilo, categoria::kImporte));
  EXPECT_FALSE(esta_apagada(del_hilo, 0));
  EXPECT_EQ(del_hilo.vigentes(), apagadas_de_serie());

  // Once the application gave a set, exactly that set holds: an empty one switches money amounts on.
  del_hilo.fijadas = true;
  // The stored set is still empty, and now it is the one asked.
  EXPECT_FALSE(esta_apagada(del_hilo, categoria::kImporte));
  del_hilo.conjunto.poner(categoria::kPersona);
  EXPECT_TRUE(esta_apagada(del_hilo, categoria::kPersona));
  // Adding persons to the stored set must not bring the default back: the two sets are never
  // merged.
  EXPECT_FALSE(esta_apagada(del_hilo, categoria::kImporte));
  del_hilo.conjunto.poner(categoria::kImporte);
  EXPECT_TRUE(esta_apagada(del_hilo, categoria::kImporte));
}

}  // namespace
}  // namespace motor
