#include "motor/reglas/idiomas/pase_aleman.h"

#include <cstring>
#include <type_traits>

#include "motor/comun/utf8.h"
#include "motor/reglas/idiomas/memoria_de_fichas.h"
#include "motor/reglas/idiomas/reglas_del_pase_aleman.h"
#include "motor/texto/listas_plegadas.h"
#include "motor/texto/predicados_de_palabras.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {

bool unida_a_la_anterior(const PaseAleman& p, size_t k) noexcept {
  if (k == 0 || k >= p.cuantas()) return false;
  std::string_view hueco = p.hueco_antes(k);
  if (hueco.empty()) return false;
  if (hueco[0] == '-') hueco.remove_prefix(1);
  if (hueco.empty()) return false;
  for (size_t q = 0; q < hueco.size();) {
    const char32_t c = leer_caracter(hueco, q, &q);
    if (c != U' ' && c != U'\t' && c != U'\r' && c != 0xA0) return false;
  }
  return true;
}

bool uno_o_dos_espacios(std::string_view hueco) noexcept { return hueco == " " || hueco == "  "; }

bool todo_minusculas(std::string_view palabra) noexcept {
  if (palabra.empty()) return false;
  for (size_t q = 0; q < palabra.size();) {
    const char32_t c = leer_caracter(palabra, q, &q);
    if (!es_minuscula_ascii(c) && !(c >= 0x80 && es_caracter_minuscula(c))) return false;
  }
  return true;
}

std::string palabra_plegada_aleman(std::string_view palabra) {
  std::string r = plegar_texto_simple(palabra);
  for (char& c : r) c = a_minuscula_ascii(c);
  return r;
}

bool en_lista(const ListaVelada& lista, std::string_view palabra) noexcept {
  return buscar_plegado_en_lista_velada(lista, palabra);
}

FormaCorta forma_corta(std::string_view palabra) noexcept {
  FormaCorta r;
  for (size_t q = 0; q < palabra.size();) {
    // An ASCII byte folds to itself, A-Z to a-z: it needs neither decoding nor the fold.
    const auto b = static_cast<unsigned char>(palabra[q]);
    if (b < 0x80) {
      ++q;
      if (!es_alfanumerico_ascii(b)) continue;
      if (r.largo == sizeof r.letras) return FormaCorta{};
      r.letras[r.largo++] = a_minuscula_ascii(static_cast<char>(b));
      continue;
    }
    const char32_t c = plegar_caracter(leer_caracter(palabra, q, &q));
    if (!es_alfanumerico_ascii(c)) continue;
    if (r.largo == sizeof r.letras) return FormaCorta{};
    r.letras[r.largo++] = a_minuscula_ascii(static_cast<char>(c));
  }
  return r;
}

void detectar_en_aleman(std::string_view texto, std::span<const TramoDePalabra> palabras,
                        const CatalogoDeReglas& catalogo, std::vector<Tramo>& tramos, bool es_texto_del_ocr) {
  detectar_en_aleman(texto, palabras, catalogo, tramos, es_texto_del_ocr, {});
}

namespace {

// What the rules may learn of token i from its bytes alone (`HechoDeLaPalabraAlemana`).
uint8_t hechos_de_la_palabra(const PaseAleman& p, size_t i) {
  uint8_t h = hechos_de_persona_de_la_palabra(p, i) | hechos_de_direccion_de_la_palabra(p, i);
  if (p.formas.empty() || (forma_que_puede_abrir_empresa(p, p.formas[i]) && puede_abrir_empresa_por_su_letra(p, i)))
    h |= kHechoEmpresa;
  return h;
}

}  // namespace

void detectar_en_aleman(std::string_view texto, std::span<const TramoDePalabra> palabras,
                        const CatalogoDeReglas& catalogo, std::vector<Tramo>& tramos, bool es_texto_del_ocr,
                        std::span<const FormaDePalabra> formas, const NumeracionDePalabras* numeracion) {
  if (palabras.empty()) return;
  NumeracionDePalabras propia;
  if (numeracion == nullptr || numeracion->numeros.size() != palabras.size()) {
    propia = numerar_palabras(texto, palabras);
    numeracion = &propia;
  }
  PaseAleman p{texto, palabras, catalogo, tramos, false, es_texto_del_ocr, {}};
  if (formas.size() == palabras.size()) p.formas = formas;
  p.con_barra_y_punto = texto.find("/.") != std::string_view::npos;
  p.con_asterisco = std::memchr(texto.data(), '*', texto.size()) != nullptr;
  // A token of digits alone, most tokens of a list of numbers, opens an address as a
  // postcode of five digits, or as a street word or label only when some street word ends
  // with a digit or some label opens with one, or when it is too long for those filters.
  const bool direccion_de_cifras =
      p.finales_de_calle.alguno_acaba_en_cifra() || p.pares_de_rotulos->alguno_abre_con_cifra();
  MemoriaDeFichasNumeradas<uint8_t> hechos(*numeracion);
  // The rules at token i, each behind its filter. The tokens of digits alone get a copy of
  // their own, in which the filters know the token's shape.
  const auto reglas_en = [&](size_t i, auto solo_cifras) {
    if constexpr (decltype(solo_cifras)::value) {
      // The filters read off such a token's shape: a company rule starts at it only when a
      // short form opens with a digit, the people and date rules only with "am" after it or a
      // birth mark before it (or on text read by recognition), and five digits are let
      // through by `puede_abrir_direccion` at once.
      if (p.forma_corta_con_cifra) empresas_en_aleman(p, i);
      if (p.ocr || puede_seguir_am(p, i) || puede_tener_marca_de_nacimiento(p, i)) personas_y_fechas_en_aleman(p, i);
      const size_t largo = palabras[i].fin - palabras[i].inicio;
      if (largo == 5 || ((largo > 64 || direccion_de_cifras) && puede_abrir_direccion(p, i))) direcciones_en_aleman(p, i);
      return;
    }
    // A word's bits say which rules may append anything at it; those its neighbours let
    // through ask their own filters next.
    const uint8_t h = hechos.buscar(i, p.ficha(i), [&p, i](std::string_view) { return hechos_de_la_palabra(p, i); });
    if (h == 0) return;
    if ((h & kHechoEmpresa) != 0) empresas_en_aleman(p, i);
    if ((h & (kHechoPersona | kHechoSaludoConComa | kHechoRotuloSinEspacio)) != 0) {
      const size_t fin = palabras[i].fin;
      const char tras = fin < texto.size() ? texto[fin] : '\0';
      if (((h & kHechoPersona) != 0 || ((h & kHechoSaludoConComa) != 0 && tras == ',') ||
           ((h & kHechoRotuloSinEspacio) != 0 && tras != ' ')))
        if (const uint16_t reglas = reglas_de_persona_o_fecha(p, i); reglas != 0)
          personas_y_fechas_en_aleman(p, i, reglas);
    }
    // The street rules read a house number after the word, which opens with a digit.
    const auto numero_despues = [&] {
      return i + 1 < palabras.size() &&
             (p.formas.empty() ? es_cifra_ascii(static_cast<unsigned char>(texto[palabras[i + 1].inicio]))
                               : (p.formas[i + 1].rasgos & kRasgoEmpiezaPorCifra) != 0);
    };
    if (((h & (kHechoRotuloDeDireccion | kHechoCodigoPostal)) != 0 || ((h & kHechoCalle) != 0 && numero_despues())) &&
        puede_abrir_direccion(p, i))
      direcciones_en_aleman(p, i);
  };
  // Inside a run of numbers, as in a list or a table of figures, a number with numbers for
  // its two words before and its word after has neither "am" after it nor a birth mark's
  // "geb" before it, whose first bytes are no digits: with no "*" in the text, no short form
  // or street word that a digit may open, and no text read by recognition, only its length
  // is left to ask.
  const bool cifras_por_su_largo = !p.formas.empty() && !p.ocr && !p.forma_corta_con_cifra && !p.con_asterisco &&
                                   !direccion_de_cifras;
  size_t cifras_seguidas = 0;  // the words of digits alone right before token i
  for (size_t i = 0; i < palabras.size(); ++i) {
    if (p.formas.empty() || !forma_solo_de_cifras(p.formas[i])) [[likely]] {
      cifras_seguidas = 0;
      reglas_en(i, std::false_type{});
      continue;
    }
    if (cifras_por_su_largo && cifras_seguidas >= 2 && i + 1 < palabras.size() &&
        forma_solo_de_cifras(p.formas[i + 1])) {
      const size_t largo = palabras[i].fin - palabras[i].inicio;
      if (largo == 5 || (largo > 64 && puede_abrir_direccion(p, i))) direcciones_en_aleman(p, i);
    } else {
      reglas_en(i, std::true_type{});
    }
    ++cifras_seguidas;
  }
}

}  // namespace motor
