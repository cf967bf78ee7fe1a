/*
 * Answers questions about a category code from constant tables: its key, country, labels and
 * default state. The country ranges are spread at compile time into one 256-entry table, so a code
 * leads to a country index by one read, and that index leads on to the two-letter code and the
 * group bit. Labels go through lista_de_etiquetas, which picks the list for a language; the code
 * is the position in that list, and the reverse search turns a position back into a code.
 */
#include "motor/nucleo/categorias.h"

#include <array>

#include "motor/datos/listas_veladas.h"
#include "motor/texto/velo.h"

namespace motor {

namespace {

// Country indices: 0 ES, 1 AU, 2 DE, 3 IT, 4 FR, 5 PT, 6 GB, 7 IE, 8 US, 9 MX, 10 AR,
// 11 BR, 12 CL, 13 CO, 14 PE, 15 UY, 16 PA, 17 CH, 18 LU, 19 AT, 20 CA, 21 BE, 22 LI,
// 23 MC, 24 SG, 25 NZ, 26 CR.
constexpr std::array<std::string_view, 27> kCodigosDePais = {
    "ES", "AU", "DE", "IT", "FR", "PT", "GB", "IE", "US", "MX", "AR", "BR", "CL", "CO",
    "PE", "UY", "PA", "CH", "LU", "AT", "CA", "BE", "LI", "MC", "SG", "NZ", "CR"};

// The country-group bit of each country index.
constexpr std::array<uint8_t, 27> kGrupoDePais = {
    1, 2, 9, 8, 7, 6, 3, 5, 4, 1, 1, 6, 1, 1, 1, 1, 1, 9, 7, 9, 0, 7, 9, 7, 0, 0, 1};

struct TramoDePais {
  uint8_t desde, hasta, pais;  // codes desde-hasta, both included
};

// A country may have several rows, as its codes need not be contiguous. A code that no row covers
// keeps index 0, which is ES and not kSinPais, so a new category needs a row even when it has no
// country. Should two rows overlap, the later one wins.
constexpr TramoDePais kTramosDePais[] = {
    {categoria::kDni, categoria::kEsReferencia, 0},  // ES
    {categoria::kAuTfn, categoria::kAuCrn, 1},  // AU
    {categoria::kDeExpedienteJudicial, categoria::kDeIdEmpresa, 2},  // DE
    {categoria::kItNumExpediente, categoria::kItTarjetaSanitaria, 3},  // IT
    {categoria::kFrNumExtranjero, categoria::kFrSiret, 4},  // FR
    {categoria::kPtLicencia, categoria::kPtNiss, 5},  // PT
    {categoria::kGbReference, categoria::kGbNifIva, 6},  // GB
    {categoria::kIeOng, categoria::kIeDatosBancarios, 7},  // IE
    {categoria::kUsANumber, categoria::kUsCuentaBancaria, 8},  // US
    {categoria::kGbCuentaBancaria, categoria::kGbShareCode, 6},  // GB
    {categoria::kFrRib, categoria::kFrRib, 4},  // FR
    {categoria::kUsEin, categoria::kUsUscisReceipt, 8},  // US
    {categoria::kCcc, categoria::kMatriculaM, 0},  // ES
    {categoria::kAuCuentaBancaria, categoria::kAuReference, 1},  // AU
    {categoria::kItMatriculaAntigua, categoria::kItCodigoCliente, 3},  // IT
    {categoria::kAuLabelledCode, categoria::kAuLabelledCode, 1},  // AU
    {categoria::kMxCurp, categoria::kMxNss, 9},  // MX
    {categoria::kArCuil, categoria::kArTramite, 10},  // AR
    {categoria::kBrCpf, categoria::kBrMatricula, 11},  // BR
    {categoria::kClRut, categoria::kClPatente, 12},  // CL
    {categoria::kCoNit, categoria::kCoPlaca, 13},  // CO
    {categoria::kPeRuc, categoria::kPePlaca, 14},  // PE
    {categoria::kPaCedula, categoria::kPaCss, 16},  // PA
    {categoria::kChAhv, categoria::kChMatricula, 17},  // CH
    {categoria::kLuMatricule, categoria::kLuCatastro, 18},  // LU
    {categoria::kAtSvnr, categoria::kAtRegistroPropiedad, 19},  // AT
    {categoria::kCaSin, categoria::kCaTarjetaSanitaria, 20},  // CA
    {categoria::kBeNrn, categoria::kBeMatricula, 21},  // BE
    {categoria::kLiPeid, categoria::kLiMatricula, 22},  // LI
    {categoria::kMcRci, categoria::kMcMatricula, 23},  // MC
    {categoria::kSgNric, categoria::kSgMatricula, 24},  // SG
    {categoria::kNzIrd, categoria::kNzMatricula, 25},  // NZ
    {categoria::kCrCedula, categoria::kCrPlaca, 26},  // CR
    {categoria::kUyCedula, categoria::kUyMatricula, 15},  // UY
    {categoria::kPasaporte, categoria::kImporte, kSinPais},
    {categoria::kAuBsb, categoria::kAuBsb, 1},  // AU
    {categoria::kIdentificador, categoria::kRecordado, kSinPais},
};

constexpr std::array<uint8_t, 256> hacer_tabla_de_paises() {
  std::array<uint8_t, 256> t{};  // 244-255 stay 0
  for (const TramoDePais& r : kTramosDePais) {
    // The counter is wider than the bounds: a uint8_t would wrap from 255 to 0 and never end on a
    // row reaching 255.
    for (unsigned c = r.desde; c <= r.hasta; ++c) t[c] = r.pais;
  }
  return t;
}

// With 256 entries, every uint8_t is a valid index, so pais_de_categoria needs no range check.
constexpr std::array<uint8_t, 256> kPaisDeCategoria = hacer_tabla_de_paises();

const ListaVelada& lista_de_etiquetas(uint8_t idioma) noexcept {
  switch (idioma) {
    case 1: return datos::etiquetas_es;
    case 2: return datos::etiquetas_de;
    case 3: return datos::etiquetas_fr;
    case 4: return datos::etiquetas_it;
    case 5: return datos::etiquetas_pt;
    // Language 0 shares the list that clave_de_categoria reads, which is what makes its labels
    // equal to the keys.
    default: return datos::claves_de_categoria;
  }
}

}  // namespace

std::string_view clave_de_categoria(uint8_t c) { return entrada_desvelada(datos::claves_de_categoria, c); }

uint8_t pais_de_categoria(uint8_t c) noexcept { return kPaisDeCategoria[c]; }

std::string_view codigo_de_pais(uint8_t pais) noexcept {
  // kSinPais is 27, the size of the array, so it fails this test like any larger index. A country
  // added to the array must move kSinPais as well.
  return pais < kCodigosDePais.size() ? kCodigosDePais[pais] : std::string_view();
}

bool se_busca_con_grupos(uint8_t c, uint32_t grupos_de_paises) noexcept {
  const uint8_t pais = pais_de_categoria(c);
  // A code without a country has index 27 and is searched for even when the mask is 0.
  if (pais >= kGrupoDePais.size()) return true;
  // BE has index 21 and group 7: mask 128 shifted right by 7 leaves 1, so it is searched for,
  // while mask 2 leaves 0.
  return (grupos_de_paises >> kGrupoDePais[pais]) & 1U;
}

ConjuntoDeCategorias apagadas_de_serie() noexcept {
  ConjuntoDeCategorias s;
  // The set is built anew on each call, so a caller may change its copy freely.
  s.poner(categoria::kImporte);
  return s;
}

std::string_view etiqueta_de_categoria(uint8_t c, uint8_t idioma) {
  return entrada_desvelada(lista_de_etiquetas(idioma), c);
}

std::optional<uint8_t> categoria_de_etiqueta(std::string_view etiqueta) noexcept {
  for (uint8_t idioma = 0; idioma < kIdiomasDeEtiquetas; ++idioma) {
    // "PERSONA" is not found among the keys of language 0 and is found in the Spanish list; its
    // position there is the code. The cast loses nothing while the lists hold no more than 256
    // entries.
    if (auto i = buscar_en_lista_velada(lista_de_etiquetas(idioma), etiqueta)) return static_cast<uint8_t>(*i);
  }
  return std::nullopt;
}

}  // namespace motor
