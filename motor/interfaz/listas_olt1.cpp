// The OLT1 text reader: one typed value per line, reduced to fingerprints as it is read.
// Lines are sorted in one pass (stopping at the first bad one, so a bad file costs no
// hashing); the values are then walked in place and hashed character by character, without
// building their comparison forms.
#include <algorithm>
#include <utility>

#include "motor/comun/utf8.h"
#include "motor/texto/plegado.h"
#include "motor/texto/tabla_de_terminos.h"
#include "motor/interfaz/listas_importadas.h"

namespace motor {
namespace {

struct EntradaDeTexto {
  std::string_view valor;
  uint8_t tipo;
  bool dudosa;
};

// ---- Lines ----


// The next physical line of `resto` (without its line feed); `resto` moves past it.
std::string_view tomar_linea(std::string_view& resto) noexcept {
  const size_t salto = resto.find('\n');
  const std::string_view linea = resto.substr(0, salto);
  resto = salto == std::string_view::npos ? std::string_view() : resto.substr(salto + 1);
  return linea;
}

// Sorts every line after the header; the first bad entry line ends the reading. Entries past
// the limit are counted, not kept.
std::optional<FalloDeListaDeTexto> leer_entradas(std::string_view resto, uint64_t tope,
                                                 std::vector<EntradaDeTexto>& entradas) {
  uint64_t cuantas = 0;
  for (uint64_t numero = 2; !resto.empty(); ++numero) {
    const std::string_view linea = recortar_espacios(tomar_linea(resto));
    if (linea.empty() || linea.front() == '#' || linea == "OLT1") continue;
    const size_t tab = linea.find('\t');
    if (tab == std::string_view::npos) return FalloDeListaDeTexto{ErrorDeListaDeTexto::LineaSinTipo, numero};
    std::string_view nombre = recortar_espacios(linea.substr(0, tab));
    const bool dudosa = !nombre.empty() && nombre.back() == '?';
    if (dudosa) nombre.remove_suffix(1);
    const uint8_t tipo = nombre_de_tipo_de_columna(nombre);
    if (tipo == 0) return FalloDeListaDeTexto{ErrorDeListaDeTexto::TipoDesconocido, numero};
    if (++cuantas <= tope) entradas.push_back({recortar_espacios(linea.substr(tab + 1)), tipo, dudosa});
  }
  if (cuantas > tope) return FalloDeListaDeTexto{ErrorDeListaDeTexto::Demasiadas, cuantas, tope};
  return std::nullopt;
}

// ---- Comparison forms ----

// Hands every character of the list comparison form of `texto` to `destino`, in order.
template <typename Destino>
void recorrer_forma(std::string_view texto, bool aleman, Destino& destino) {
  const std::optional<size_t> primera = inicio_de_la_siguiente_palabra(texto, 0);
  if (!primera) return;
  size_t pos = *primera;
  while (true) {
    const size_t fin = fin_de_palabra(texto, pos);
    while (pos < fin) {
      const CaracterNormalizado n = normalizar_caracter(leer_caracter(texto, pos, &pos), aleman);
      for (uint8_t i = 0; i < n.cuantos; ++i) destino(n.caracteres[i]);
    }
    const Hueco hueco = hueco_hasta_la_siguiente_palabra(texto, fin);
    if (hueco.clase == ClaseDeHueco::SinMasPalabras) return;
    if (hueco.clase != ClaseDeHueco::Junta && !es_arroba_sola(texto, fin, hueco)) destino(U' ');
    pos = hueco.siguiente;
  }
}

// The fingerprint of one form, and its filter-only values pushed as the form goes by.
class HuellaDeForma {
 public:
  HuellaDeForma(uint64_t semilla, std::vector<uint64_t>& solo_del_filtro)
      : h_(semilla), solo_del_filtro_(solo_del_filtro) {
    iniciales_[0] = semilla;
  }

  void operator()(char32_t c) {
    h_ = seguir_huella_de_lista(h_, c);
    if (c == U' ') {
      solo_del_filtro_.push_back(fmix64(h_ ^ kSondaDePalabra));
    } else if (no_espacios_ < 4) {
      iniciales_[no_espacios_ + 1] = seguir_huella_de_lista(iniciales_[no_espacios_], c);
      ++no_espacios_;
    }
  }

  // REQUIRES: the form had a character other than a space (every accepted value's has).
  uint64_t acabar() {
    solo_del_filtro_.push_back(fmix64(iniciales_[no_espacios_] ^ no_espacios_ ^ kSondaDeInicio));
    return h_;
  }

 private:
  uint64_t h_;
  uint64_t iniciales_[5];   // the hash of the first i non-space characters
  uint64_t no_espacios_ = 0;  // counted up to 4
  std::vector<uint64_t>& solo_del_filtro_;
};

// ---- Entries ----

uint64_t contar_palabras(std::string_view texto) noexcept {
  uint64_t n = 0;
  for (std::optional<size_t> p = inicio_de_la_siguiente_palabra(texto, 0); p;
       p = inicio_de_la_siguiente_palabra(texto, fin_de_palabra(texto, *p))) {
    ++n;
  }
  return n;
}

// The entry's marks, or none when its value is refused.
std::optional<uint8_t> marcas_de_la_entrada(const EntradaDeTexto& e) {
  const std::vector<std::string> palabras = palabras_plegadas(e.valor);
  if (palabras.empty() || (palabras.size() == 1 && contar_caracteres(palabras[0]) < 2)) return std::nullopt;
  const uint64_t tope = e.tipo == kTipoDeDireccion ? kPalabrasMaximasDeDireccion : kPalabrasMaximas;
  if (contar_palabras(e.valor) > tope) return std::nullopt;
  uint8_t marcas = e.tipo;
  if (e.dudosa) marcas |= kMarcaDudosa;
  if (palabras.size() == 1 && contar_caracteres(palabras[0]) == 2) marcas |= kMarcaCorta;
  if (es_termino_fiable(e.valor, palabras.back())) marcas |= kMarcaFiable;
  return marcas;
}

// A higher number wins when one value is listed under two kinds.
constexpr uint8_t kPrioridadDelTipo[8] = {0, /*persona*/ 4, /*empresa*/ 3, /*direccion*/ 2,
                                          /*correo*/ 6, /*telefono*/ 5, /*referencia*/ 7, /*termino*/ 1};

uint8_t unir_marcas(uint8_t vieja, uint8_t nueva) noexcept {
  const uint8_t ambas = vieja & nueva & (kMarcaDudosa | kMarcaCorta);
  const uint8_t alguna = (vieja | nueva) & kMarcaFiable;
  const uint8_t tv = vieja & kMascaraDeTipo, tn = nueva & kMascaraDeTipo;
  const uint8_t tipo = kPrioridadDelTipo[tn] > kPrioridadDelTipo[tv] ? tn : tv;
  return ambas | alguna | tipo;
}

// ---- The list ----

struct Acumulado {
  std::vector<std::pair<uint64_t, uint8_t>> huellas;         // (fingerprint, marks), repeats included
  std::vector<std::pair<uint64_t, uint8_t>> primeras_y_tipo;  // (first form's fingerprint, kind)
  std::vector<uint64_t> solo_del_filtro;
  uint64_t rechazados = 0;
};

void anadir_entrada(const EntradaDeTexto& e, uint64_t semilla, Acumulado& a) {
  const std::optional<uint8_t> marcas = marcas_de_la_entrada(e);
  if (!marcas) {
    ++a.rechazados;
    return;
  }
  HuellaDeForma llana(semilla, a.solo_del_filtro);
  recorrer_forma(e.valor, false, llana);
  const uint64_t primera = llana.acabar();
  a.huellas.emplace_back(primera, *marcas);
  a.primeras_y_tipo.emplace_back(primera, e.tipo);
  // An umlaut is a letter, so it always lies in a word and the German form always differs.
  if (tiene_dieresis(e.valor)) {
    HuellaDeForma alemana(semilla, a.solo_del_filtro);
    recorrer_forma(e.valor, true, alemana);
    a.huellas.emplace_back(alemana.acabar(), *marcas);
  }
}

// Merging marks is commutative and associative, so sorting first gives what a map filled in
// file order would.
void fijar_huellas(Acumulado& a, ListaImportada& lista) {
  std::sort(a.huellas.begin(), a.huellas.end());
  for (const auto& [h, m] : a.huellas) {
    if (!lista.huellas.empty() && lista.huellas.back() == h) {
      lista.marcas.back() = unir_marcas(lista.marcas.back(), m);
    } else {
      lista.huellas.push_back(h);
      lista.marcas.push_back(m);
    }
  }
}

void contar_por_tipo(Acumulado& a, ListaImportada& lista) {
  std::sort(a.primeras_y_tipo.begin(), a.primeras_y_tipo.end());
  const auto fin = std::unique(a.primeras_y_tipo.begin(), a.primeras_y_tipo.end());
  for (auto p = a.primeras_y_tipo.begin(); p != fin; ++p) ++lista.por_tipo[p->second - 1];
}

uint8_t bits_para(uint64_t valores) noexcept {
  uint8_t k = kBitsDelFiltroMinimos;
  while (k < kBitsDelFiltroMaximos && (uint64_t{1} << k) < 12 * valores) ++k;
  return k;
}

void llenar_el_filtro(const Acumulado& a, ListaImportada& lista) {
  lista.bits_del_filtro = bits_para(lista.huellas.size() + a.solo_del_filtro.size());
  lista.filtro.assign((uint64_t{1} << lista.bits_del_filtro) / 64, 0);
  for (const uint64_t h : lista.huellas)
    poner_en_el_filtro(lista.filtro, lista.bits_del_filtro, fmix64(h ^ kSondaDeTermino));
  for (const uint64_t v : a.solo_del_filtro) poner_en_el_filtro(lista.filtro, lista.bits_del_filtro, v);
}

ListaLeida construir(const std::vector<EntradaDeTexto>& entradas, const ClaveDeLista& clave) {
  ListaLeida leida;
  ListaImportada& lista = leida.lista;
  lista.clave = clave;
  lista.semilla = fnv1a_64(std::string_view(reinterpret_cast<const char*>(clave.bytes.data()), clave.bytes.size()));
  Acumulado a;
  for (const EntradaDeTexto& e : entradas) anadir_entrada(e, lista.semilla, a);
  fijar_huellas(a, lista);
  contar_por_tipo(a, lista);
  llenar_el_filtro(a, lista);
  lista.tamano = tamano_compilado(lista.huellas.size(), lista.bits_del_filtro);
  if (lista.por_tipo[kTipoDeDireccion - 1] > 0) lista.palabras_maximas = kPalabrasMaximasDeDireccion;
  leida.rechazados = a.rechazados;
  return leida;
}

struct Agregador {
  std::u32string& forma;
  void operator()(char32_t c) { forma.push_back(c); }
};

}  // namespace

std::u32string forma_de_comparacion_de_lista(std::string_view texto, bool aleman) {
  std::u32string forma;
  Agregador agregar{forma};
  recorrer_forma(texto, aleman, agregar);
  return forma;
}

std::variant<ListaLeida, FalloDeListaDeTexto> leer_lista_de_texto(std::string_view bytes, const ClaveDeLista& clave,
                                                                  uint64_t tope) {
  if (!es_utf8_valido(bytes)) return FalloDeListaDeTexto{ErrorDeListaDeTexto::NoEsUtf8};
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  const std::string_view cabecera = recortar_espacios(tomar_linea(bytes));
  if (cabecera != "OLT1") {
    return FalloDeListaDeTexto{ErrorDeListaDeTexto::CabeceraDesconocida, contar_caracteres(cabecera)};
  }
  std::vector<EntradaDeTexto> entradas;
  if (auto fallo = leer_entradas(bytes, tope, entradas)) return *fallo;
  return construir(entradas, clave);
}

std::string texto_del_fallo(const FalloDeListaDeTexto& f) {
  const std::string n = std::to_string(f.dato);
  switch (f.error) {
    case ErrorDeListaDeTexto::NoEsUtf8: return "NoEsUtf8";
    case ErrorDeListaDeTexto::CabeceraDesconocida:
      return "CabeceraDesconocida: " + n + " caracteres, se parece a OLT1 (¿otra versión o mayúsculas?)";
    case ErrorDeListaDeTexto::LineaSinTipo: return "LineaSinTipo: línea " + n;
    case ErrorDeListaDeTexto::TipoDesconocido: return "TipoDesconocido: línea " + n;
    case ErrorDeListaDeTexto::Demasiadas: return "Demasiadas: " + n + " de " + std::to_string(f.tope);
  }
  return "NoEsUtf8";  // not reached: every variant returns above
}

}  // namespace motor
