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

constexpr TramoDePais kTramosDePais[] = {
    {0, 6, 0},      {7, 17, 1},     {18, 27, 2},    {28, 41, 3},    {42, 52, 4},
    {53, 73, 5},    {74, 89, 6},    {90, 102, 7},   {103, 104, 8},  {105, 107, 6},
    {108, 108, 4},  {109, 115, 8},  {116, 122, 0},  {123, 131, 1},  {132, 140, 3},
    {141, 141, 1},  {142, 145, 9},  {146, 151, 10}, {152, 163, 11}, {164, 165, 12},
    {166, 169, 13}, {170, 173, 14}, {174, 177, 16}, {178, 181, 17}, {182, 187, 18},
    {188, 193, 19}, {194, 196, 20}, {197, 200, 21}, {201, 204, 22}, {205, 207, 23},
    {208, 210, 24}, {211, 214, 25}, {215, 218, 26}, {219, 221, 15}, {222, 231, kSinPais},
    {232, 232, 1},  {233, 243, kSinPais}};

constexpr std::array<uint8_t, 256> hacer_tabla_de_paises() {
  std::array<uint8_t, 256> t{};  // 244-255 stay 0
  for (const TramoDePais& r : kTramosDePais) {
    for (unsigned c = r.desde; c <= r.hasta; ++c) t[c] = r.pais;
  }
  return t;
}

constexpr std::array<uint8_t, 256> kPaisDeCategoria = hacer_tabla_de_paises();

const ListaVelada& lista_de_etiquetas(uint8_t idioma) noexcept {
  switch (idioma) {
    case 1: return datos::etiquetas_es;
    case 2: return datos::etiquetas_de;
    case 3: return datos::etiquetas_fr;
    case 4: return datos::etiquetas_it;
    case 5: return datos::etiquetas_pt;
    default: return datos::claves_de_categoria;
  }
}

}  // namespace

std::string_view clave_de_categoria(uint8_t c) { return entrada_desvelada(datos::claves_de_categoria, c); }

uint8_t pais_de_categoria(uint8_t c) noexcept { return kPaisDeCategoria[c]; }

std::string_view codigo_de_pais(uint8_t pais) noexcept {
  return pais < kCodigosDePais.size() ? kCodigosDePais[pais] : std::string_view();
}

bool se_busca_con_grupos(uint8_t c, uint32_t grupos_de_paises) noexcept {
  const uint8_t pais = pais_de_categoria(c);
  if (pais >= kGrupoDePais.size()) return true;
  return (grupos_de_paises >> kGrupoDePais[pais]) & 1U;
}

ConjuntoDeCategorias apagadas_de_serie() noexcept {
  ConjuntoDeCategorias s;
  s.poner(categoria::kImporte);
  return s;
}

std::string_view etiqueta_de_categoria(uint8_t c, uint8_t idioma) {
  return entrada_desvelada(lista_de_etiquetas(idioma), c);
}

std::optional<uint8_t> categoria_de_etiqueta(std::string_view etiqueta) noexcept {
  for (uint8_t idioma = 0; idioma < kIdiomasDeEtiquetas; ++idioma) {
    if (auto i = buscar_en_lista_velada(lista_de_etiquetas(idioma), etiqueta)) return static_cast<uint8_t>(*i);
  }
  return std::nullopt;
}

}  // namespace motor
