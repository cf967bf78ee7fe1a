// The detection entry: every analysis of a text runs through `detectar`, which scans the
// structured identifiers, runs the detection over the conversation's knowledge and the
// rules, settles overlapping spans, decides the policy and writes the covered text.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "motor/nucleo/llamada.h"
#include "motor/nucleo/resultado_de_las_reglas.h"
#include "motor/nucleo/tramo.h"
#include "motor/nucleo/marcadores.h"

namespace motor {

struct Conversacion;
struct Perfil;

struct TramoDeAviso {
  uint64_t inicio = 0;
  uint64_t fin = 0;
  uint8_t categoria = 0;
};

// What the policy makes of a span list.
struct DecisionDeLaPolitica {
  std::vector<uint8_t> codigos_a_limpiar;   // action 3, first-seen order, no repeats
  std::vector<uint8_t> codigos_a_sugerir;   // action 2
  std::vector<uint8_t> codigos_a_bloquear;  // action 4
  std::vector<Tramo> tramos_de_aviso;       // action 1, copies in list order
  std::string politica;                     // the profile's name
  uint8_t accion = 0;                       // the highest action met
};

// The result of one detection run, as the analysis answer reads it.
struct ResultadoDeLaDeteccion {
  ResultadoDeLasReglas reglas;
  DecisionDeLaPolitica decision;            // categorias_sugeridas, tramos_de_aviso, politica, accion
  std::string salida;                       // the output text with the markers in place
  std::vector<std::string> marcadores_rancios;  // markers in the input the conversation never gave out
  std::optional<TextoTapado> escrito;       // elementos: absent when nothing was covered
  uint8_t idioma = 0;                       // the marker language
};

// Runs the detection over `texto` inside `conversacion` (its context and marker store),
// with the spans given from outside (categories 236 and 237; refused ones are dropped as if
// none had been given). Never fails.
ResultadoDeLaDeteccion detectar(LlamadaDelMotor& llamada, Conversacion& conversacion, std::string_view texto,
                                std::span<const Tramo> externos);

// The same run with outside spans given as JSON: none when the spans are refused (the
// entry then answers {"error":"tramo"}).
std::optional<ResultadoDeLaDeteccion> detectar_con_tramos_comprobados(LlamadaDelMotor& llamada, Conversacion& conversacion, std::string_view texto,
                                                                       std::span<const Tramo> externos);

// The run of an OCR text: the identifier scan reads look-alike letters; no outside spans.
ResultadoDeLaDeteccion detectar_texto_del_ocr(LlamadaDelMotor& llamada, Conversacion& conversacion, std::string_view texto);

// The run of one segment of a document: the segment's own names join the conversation's
// remembered names for the identifier scan only (none twice); otherwise as `detectar`.
ResultadoDeLaDeteccion detectar_con_nombres_del_segmento(LlamadaDelMotor& llamada, Conversacion& conversacion, std::string_view texto,
                                                         std::span<const std::string> nombres_del_segmento,
                                                         std::span<const Tramo> externos);

// The rules alone over a text outside any conversation: no conversation terms, listed or
// hand-covered values, no learning; the markers are numbered in a store of the call's own,
// so the same text always gets the same markers. Never fails.
ResultadoDeLaDeteccion pasar_las_reglas(LlamadaDelMotor& llamada, const Perfil& contexto, std::string_view texto);

// The scan of structured identifiers that every run starts from, with the remembered
// `nombres`; `letras_parecidas` set for OCR text (Greek and Cyrillic capitals read as
// the Latin letters they look like). Starts the call's record of outside spans afresh.
AciertosDelEscaneo buscar_identificadores(LlamadaDelMotor& llamada, const Perfil& contexto, std::string_view texto,
                                          std::span<const std::string> nombres, bool letras_parecidas);

}  // namespace motor
