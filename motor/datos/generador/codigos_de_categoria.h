// The named category codes: one constant per category in motor::categoria, so the engine
// writes categoria::kPersona where it would otherwise write 236. The codes come from the one
// list of categories (claves_de_categoria.txt, line n of the body is code n) and the names
// from the Spanish marker labels (etiquetas_es.txt, same order): "k" and the label in
// CamelCase, "_" and "-" splitting words, the accented capitals that occur folded to their
// base letter (TELÉFONO gives kTelefono, AU_HPI_I gives kAuHpiI).
//
// A name is part of the code that uses it, so a label the rule cannot turn into a name, or
// two labels that would give one name, stop the build at the label's line rather than
// silently renaming a constant. Header-only for the same reason as fuentes_de_listas.h.
#pragma once

#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <string_view>

#include "motor/datos/generador/fuentes_de_listas.h"

namespace motor::generador {

// The lists the header is made from.
inline constexpr std::string_view kListaDeClaves = "claves_de_categoria";
inline constexpr std::string_view kListaDeEtiquetas = "etiquetas_es";

// The name of the constant for a label, or the reason there is none.
struct NombreDeCodigo {
  std::string nombre;  // empty when `motivo` is not
  std::string motivo;
};

namespace detalle {

// The accented capitals of the Spanish labels and their base letters. Only those that occur
// are here: a new one must be added on purpose, so that no label is named by a guess.
inline constexpr std::pair<std::string_view, char> kCapitalesAcentuadas[] = {
    {"\xC3\x81", 'A'},  // Á
    {"\xC3\x89", 'E'},  // É
    {"\xC3\x8D", 'I'},  // Í
    {"\xC3\x93", 'O'},  // Ó
    {"\xC3\x9A", 'U'},  // Ú
};

// Names the header itself declares.
inline constexpr std::string_view kNombresReservadosDeCodigos[] = {"kCuantas"};

// A key goes into a // comment, so a byte such as "\" that would carry the comment onto the
// next line, or any other surprise, is refused.
inline bool es_clave_escribible(std::string_view clave) {
  if (clave.empty()) return false;
  for (char c : clave)
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-')) return false;
  return true;
}

}  // namespace detalle

inline NombreDeCodigo nombre_de_codigo(std::string_view etiqueta) {
  std::string nombre = "k";
  bool al_empezar_palabra = true;
  for (size_t i = 0; i < etiqueta.size();) {
    const char c = etiqueta[i];
    if (c == '_' || c == '-') {
      al_empezar_palabra = true;
      ++i;
      continue;
    }
    char base = 0;
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
      base = c;
      ++i;
    } else {
      for (const auto& [acentuada, letra] : detalle::kCapitalesAcentuadas) {
        if (etiqueta.substr(i).starts_with(acentuada)) {
          base = letra;
          i += acentuada.size();
          break;
        }
      }
    }
    if (base == 0) {
      const size_t largo = static_cast<unsigned char>(c) < 0x80   ? 1
                           : static_cast<unsigned char>(c) < 0xE0 ? 2
                           : static_cast<unsigned char>(c) < 0xF0 ? 3
                                                                  : 4;
      return {"", "the label \"" + std::string(etiqueta) + "\" holds \"" + std::string(etiqueta.substr(i, largo)) +
                      "\", which has no place in a constant's name (capitals A-Z, the accented capitals Á É Í Ó "
                      "Ú, digits, \"_\" and \"-\")"};
    }
    nombre += al_empezar_palabra || base < 'A' ? base : static_cast<char>(base | 0x20);
    al_empezar_palabra = false;
  }
  if (nombre.size() == 1)
    return {"", "the label \"" + std::string(etiqueta) + "\" has no letter or digit to name it by"};
  return {nombre, ""};
}

// The header motor/datos/codigos_de_categoria.h for the two lists, in code order.
inline std::string cabecera_de_codigos(const ListaFuente& claves, const ListaFuente& etiquetas,
                                       std::string_view aviso) {
  if (claves.entradas.size() != etiquetas.entradas.size())
    throw ErrorDeFuente(etiquetas.ruta, 1,
                        "holds " + std::to_string(etiquetas.entradas.size()) + " labels, " + claves.archivo + " " +
                            std::to_string(claves.entradas.size()) + " keys (one label per category)");
  if (claves.entradas.size() > 256)
    throw ErrorDeFuente(claves.ruta, claves.lineas[256], "a category code is one byte: at most 256 categories");
  std::ostringstream o;
  o << aviso
    << "//\n"
       "// The code of every category by name, so the engine never writes a category as a bare number.\n"
       "// Code n is the key on line n of the body of "
    << claves.archivo
    << "; the name is \"k\" and the\n"
       "// Spanish marker label of "
    << etiquetas.archivo
    << " in CamelCase, accents dropped; the comment holds the key.\n"
       "#pragma once\n\n"
       "#include <cstdint>\n\n"
       "namespace motor::categoria {\n\n";
  std::map<std::string, size_t> dados;  // name -> the code that has it
  for (size_t n = 0; n < etiquetas.entradas.size(); ++n) {
    const std::string& clave = claves.entradas[n];
    if (!detalle::es_clave_escribible(clave))
      throw ErrorDeFuente(claves.ruta, claves.lineas[n], "a category key is A-Z, 0-9, \"_\" and \"-\"");
    const NombreDeCodigo nombre = nombre_de_codigo(etiquetas.entradas[n]);
    if (!nombre.motivo.empty()) throw ErrorDeFuente(etiquetas.ruta, etiquetas.lineas[n], nombre.motivo);
    for (std::string_view reservado : detalle::kNombresReservadosDeCodigos)
      if (nombre.nombre == reservado)
        throw ErrorDeFuente(etiquetas.ruta, etiquetas.lineas[n],
                            "the label \"" + etiquetas.entradas[n] + "\" gives the name " + nombre.nombre +
                                ", which the header uses itself");
    if (auto [it, nuevo] = dados.emplace(nombre.nombre, n); !nuevo)
      throw ErrorDeFuente(etiquetas.ruta, etiquetas.lineas[n],
                          "the label \"" + etiquetas.entradas[n] + "\" gives the name " + nombre.nombre +
                              ", already given to code " + std::to_string(it->second) + " (\"" +
                              etiquetas.entradas[it->second] + "\", line " +
                              std::to_string(etiquetas.lineas[it->second]) + ")");
    o << "inline constexpr uint8_t " << nombre.nombre << " = " << n << ";  // " << clave << "\n";
  }
  o << "\n// Every code is below it.\n"
       "inline constexpr unsigned kCuantas = "
    << etiquetas.entradas.size()
    << ";\n\n"
       "}  // namespace motor::categoria\n";
  return o.str();
}

// The list of that name in the collection, or null.
inline const ListaFuente* lista_de_nombre(const ColeccionDeFuentes& c, std::string_view nombre) {
  for (const ListaFuente& l : c.listas)
    if (l.nombre == nombre) return &l;
  return nullptr;
}

}  // namespace motor::generador
