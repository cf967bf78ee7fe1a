// The structured-identifier scan that `buscar_identificadores` runs over every analysed
// text, and the second scan over an OCR text with its look-alike letters repaired. Both
// answer spans in the offsets of the text they were given.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "motor/deteccion/deteccion.h"

namespace motor {

struct Perfil;

// The rules over `texto` with the remembered `nombres`; `ocr` non-zero for OCR text.
AciertosDelEscaneo escanear_identificadores(const Perfil& contexto, std::string_view texto,
                                            std::span<const std::string> nombres, uint8_t ocr);

// `primero` with what a second scan finds once look-alike Greek and Cyrillic letters are
// read as Latin ones; its other two lists stay those of the first scan.
AciertosDelEscaneo buscar_con_letras_parecidas(const Perfil& contexto, std::string_view texto,
                                               std::span<const std::string> nombres, AciertosDelEscaneo primero);

}  // namespace motor
