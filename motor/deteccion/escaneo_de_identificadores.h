// The structured-identifier scan that `buscar_identificadores` runs over every analysed
// text, and the second scan over an OCR text with its look-alike letters repaired. Both
// answer spans in the offsets of the text they were given.
//
// Before the rules read a text the scan rewrites a copy of it in a few narrow ways: a slash
// pair of courtesy titles ("Sr./Sra.") becomes one title, a gender or plural ending after a
// slash or in brackets ("alumno/a", "Mitarbeiter(in)") goes, and the typographic ligatures
// are spelled out. The rules then see plain words; their offsets are carried back.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "motor/deteccion/deteccion.h"
#include "motor/deteccion/reescritura.h"

namespace motor {

struct Perfil;

// The rules over `texto` with the remembered `nombres`; `ocr` set for OCR text.
AciertosDelEscaneo escanear_identificadores(const Perfil& contexto, std::string_view texto,
                                            std::span<const std::string> nombres, bool ocr);

// `primero` with what a second scan finds once look-alike Greek and Cyrillic letters are
// read as Latin ones; its other two lists stay those of the first scan.
AciertosDelEscaneo buscar_con_letras_parecidas(const Perfil& contexto, std::string_view texto,
                                               std::span<const std::string> nombres, AciertosDelEscaneo primero);

// The copy of `texto` the rules read, with the edits applied; none when the text goes to
// the rules as it is (no title pair, ending or ligature to rewrite).
std::optional<TextoReescrito> reescribir_para_las_reglas(std::string_view texto);

// The title pairs and endings of the pieces of `texto` holding a "/" or a "(", in text
// order (ligatures not included).
std::vector<Reescritura> reescrituras_de_titulos_y_finales(std::string_view texto);

// The Latin letters and digits an OCR text meant where it shows Greek or Cyrillic look-alikes
// (or O and I among digits), in text order.
std::vector<Reescritura> reparaciones_de_letras_parecidas(std::string_view texto);

}  // namespace motor
