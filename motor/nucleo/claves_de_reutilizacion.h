// Marker reuse keys: how one value keeps one marker however it is written. A person named in
// full and later by first name or surname alone, with or without a title, a company name cut
// short, an identifier with other spacing: each reaches the marker it already has through a
// key derived from the value. The placeholder stage makes and reads these keys; the session
// memory reader rebuilds them for every stored value through the same routines.
//
// Keys of the store's `marcador_por_forma`: the value with its white space collapsed, and the
// key without spaces, which begins with the byte 0x01 so it never equals a collapsed value.
// Keys of `marcador_por_variante`: one folded word after "<" (a person's first word), ">" (a
// person's last word) or "^" (an organisation's first word).
#pragma once

#include <array>
#include <cstring>
#include <new>
#include <utility>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "motor/comun/hash.h"
#include "motor/nucleo/lista_corta.h"
#include "motor/nucleo/mapa_abierto.h"

namespace motor {

struct AlmacenDeMarcadores;

using MapaDeVariantes = MapaAbierto<std::string, ListaCorta<std::string>>;
// An organisation's marker is listed under up to kPalabrasDelPrefijo prefixes, and the
// shortest of them under every organisation sharing its first words: the lists share one
// copy of the marker's text instead of each holding its own. The count and the text sit in
// one block, and a store is one thread's, so sharing a marker takes one allocation and no
// atomic count.
class MarcadorCompartido {
 public:
  MarcadorCompartido() = default;
  explicit MarcadorCompartido(std::string_view texto) {
    void* sitio = ::operator new(sizeof(Bloque) + texto.size());
    b_ = ::new (sitio) Bloque{1, texto.size()};
    if (!texto.empty()) std::memcpy(b_ + 1, texto.data(), texto.size());
  }
  MarcadorCompartido(const MarcadorCompartido& otro) noexcept : b_(otro.b_) {
    if (b_) ++b_->cuenta;
  }
  MarcadorCompartido(MarcadorCompartido&& otro) noexcept : b_(std::exchange(otro.b_, nullptr)) {}
  MarcadorCompartido& operator=(MarcadorCompartido otro) noexcept {
    std::swap(b_, otro.b_);
    return *this;
  }
  ~MarcadorCompartido() {
    if (b_ && --b_->cuenta == 0) ::operator delete(b_);
  }
  std::string_view operator*() const noexcept {
    return b_ ? std::string_view(reinterpret_cast<const char*>(b_ + 1), b_->largo) : std::string_view();
  }

 private:
  struct Bloque {
    size_t cuenta;
    size_t largo;
  };
  Bloque* b_ = nullptr;
};
using MapaDePrefijos = MapaAbierto<std::string, ListaCorta<MarcadorCompartido>>;

// The text with every run of white space made one space and its ends trimmed; none when that
// is the text itself.
std::optional<std::string> colapsar_espacios(std::string_view texto);

// 0x01 and the text's normalised word characters with no space: values that differ only in
// spaces, punctuation, case or accents share it.
std::string clave_sin_espacios(std::string_view texto);

// The white-space words of a text folded (marks dropped, Latin-1 accents off, A-Z lowered),
// trailing dots kept. (The folded words of plegado.h are runs of word characters instead.)
std::vector<std::string> palabras_plegadas_por_blancos(std::string_view texto);

// The white-space words of a text trimmed of everything before their first and after their
// last letter or digit; words without either are left out.
std::vector<std::string> palabras_limpias(std::string_view texto);

// Whether a word, trailing dots aside, is a title or honorific (Dr., Sra., Herr, Mme...).
bool es_tratamiento(std::string_view palabra);

struct NombreSinTratamientos {
  std::optional<std::string> tratamientos;  // the leading titles, folded, dots off, one space apart
  std::vector<std::string> palabras;        // the folded words of the rest
};

// A name split into its leading titles and the rest. The last word is never a title, and a
// word with an apostrophe never counts as one.
NombreSinTratamientos quitar_tratamientos_iniciales(std::string_view nombre);

// Registers a person's marker under "<" + first word and ">" + last word of the name without
// its leading titles.
void registrar_variantes_de_nombre(MapaDeVariantes& variantes, std::string_view marcador, std::string_view nombre);

// The keys a person's marker is registered under: "<" + first word and ">" + last word of the
// name already split; none without words.
std::vector<std::string> claves_de_variantes_de_nombre(const NombreSinTratamientos& nombre);
// The key an organisation's marker is registered under: "^" + its first folded word, if any.
std::vector<std::string> claves_de_variante_de_valor(std::string_view valor);
// Appends the marker to the list of each key, making the lists that are new.
void anotar_variantes(MapaDeVariantes& variantes, std::vector<std::string> claves, std::string_view marcador);
// Takes the marker out of the list of each key; a list left empty goes with its key.
void quitar_variantes(MapaDeVariantes& variantes, const std::vector<std::string>& claves, std::string_view marcador);

// Registers an organisation's marker under "^" + the first folded word of its name.
void registrar_variante_de_valor(MapaDeVariantes& variantes, std::string_view marcador, std::string_view valor);

// Takes the marker out of every variant list its value could have put it in; a list left
// empty goes with its key. The inverse of the two registrations above, for eviction.
void olvidar_variantes(MapaDeVariantes& variantes, std::string_view marcador, std::string_view valor);

// How many first clean words of an organisation's name index its marker by prefix. A longer
// value is found under its first ones and then checked word by word.
inline constexpr size_t kPalabrasDelPrefijo = 8;

// The key of the organisations registered under the variant key `variante` ("^" + first
// folded word) whose clean words begin with the first `cuantas` of `palabras`: the variant key
// and those words, each after one space (no word holds white space, so no two prefixes meet).
std::string clave_de_prefijo(std::string_view variante, const std::vector<std::string>& palabras, size_t cuantas);
// Registers an organisation's marker in `prefijos` under each prefix of its first clean words,
// one to kPalabrasDelPrefijo of them, so the one lookup of a value's own prefix replaces a walk
// over every organisation sharing the first word.
void registrar_prefijos_de_organizacion(MapaDePrefijos& prefijos, std::string_view marcador, std::string_view valor);
// An organisation's keys from one reading of its value: the variant key ("^" + its first
// white-space word folded; empty when it has no word) and its clean words, as views of the
// value. The lookup and the registration that follows a miss share them.
// The clean words of one value, held in place when they are few (as nearly all names' are),
// so that reading a value makes no list of its own.
class PalabrasLimpiasDelValor {
 public:
  void push_back(std::string_view palabra) {
    if (cuantas_ < kEnLinea) {
      en_linea_[cuantas_] = palabra;
    } else {
      if (todas_.empty()) todas_.assign(en_linea_.begin(), en_linea_.end());
      todas_.push_back(palabra);
    }
    ++cuantas_;
  }
  std::span<const std::string_view> vista() const noexcept {
    return cuantas_ <= kEnLinea ? std::span<const std::string_view>(en_linea_.data(), cuantas_)
                                : std::span<const std::string_view>(todas_);
  }
  operator std::span<const std::string_view>() const noexcept { return vista(); }
  size_t size() const noexcept { return cuantas_; }
  bool empty() const noexcept { return cuantas_ == 0; }
  std::string_view operator[](size_t k) const noexcept { return vista()[k]; }
  const std::string_view* begin() const noexcept { return vista().data(); }
  const std::string_view* end() const noexcept { return vista().data() + cuantas_; }

 private:
  static constexpr size_t kEnLinea = 16;
  std::array<std::string_view, kEnLinea> en_linea_{};
  std::vector<std::string_view> todas_;  // every word, once there are more than kEnLinea
  size_t cuantas_ = 0;
};

struct ClavesDeOrganizacion {
  std::string variante;
  PalabrasLimpiasDelValor limpias;
  // The hash, in the prefix table, of the prefix of all the clean words it takes, once the
  // lookup made it: the registration that follows a miss hashes that key no second time.
  uint64_t huella_del_prefijo_entero = 0;
  bool con_huella_del_prefijo_entero = false;
  // That lookup missed: a registration that follows it in the same table, with no key put in
  // since (keys taken out do not matter), puts that key in without looking it up again.
  bool sin_lista_del_prefijo_entero = false;
  // That key as the lookup laid it out, and where each shorter prefix ends in it, so the
  // registration reads every prefix in place; none (0 bytes) when the key is longer than
  // the room kept here, or no lookup made it.
  std::array<char, 128> prefijo_entero{};
  std::array<uint8_t, kPalabrasDelPrefijo> fines_de_los_prefijos{};
  uint8_t largo_del_prefijo_entero = 0;
};
ClavesDeOrganizacion claves_de_organizacion(std::string_view valor);
// The same made in place, in keys just made empty, which a caller holding them in an optional
// then neither copies nor moves.
void claves_de_organizacion(std::string_view valor, ClavesDeOrganizacion& r);
// Whether the clean words of `texto` (as `palabras_limpias` gives them) begin with `palabras`;
// read in place, with no word copied.
bool empieza_por_palabras_limpias(std::string_view texto, std::span<const std::string_view> palabras);
// The same registration from keys already made. REQUIRES: when `claves` went through
// `organizaciones_con_prefijo`, no key was put in `prefijos` since.
void registrar_prefijos_de_organizacion(MapaDePrefijos& prefijos, const MarcadorCompartido& marcador,
                                        const ClavesDeOrganizacion& claves);
// The markers listed under the prefix of all the clean words of `claves` that a prefix takes
// (the variant key first); none when no list has that key.
// The hash of that key is kept in `claves` for a registration that follows.
const ListaCorta<MarcadorCompartido>* organizaciones_con_prefijo(const MapaDePrefijos& prefijos,
                                                                  ClavesDeOrganizacion& claves);
// The inverse, for eviction: the marker leaves every prefix list its value put it in.
void olvidar_prefijos_de_organizacion(MapaDePrefijos& prefijos, std::string_view marcador, std::string_view valor);

// The keys a person's marker is found and registered under ("<" + first word, ">" + last word
// of the name without its leading titles; none without words) and their hashes in the store's
// variant table: made once for the lookup and for the registration that follows a miss. The
// name is split into all its folded words only when a key is listed, which a new name's
// keys mostly are not.
struct NombreConVariantes {
  std::string_view valor;  // a view of the caller's value, which outlives the lookup
  std::string claves[2];
  uint64_t huellas[2] = {};
  uint8_t cuantas = 0;
};
NombreConVariantes nombre_con_variantes(const MapaDeVariantes& variantes, std::string_view valor);

// The marker of the one known person whose name begins or ends with the words of `valor`:
// none when no one fits, when two different markers fit, or when the known name carries
// titles that `valor` does not carry alike.
std::optional<std::string> buscar_marcador_de_nombre(const AlmacenDeMarcadores& almacen, std::string_view valor);
// The same for a value already split, so a caller that registers it next splits it once.
std::optional<std::string> buscar_marcador_de_nombre(const AlmacenDeMarcadores& almacen,
                                                     const NombreConVariantes& buscado);

}  // namespace motor
