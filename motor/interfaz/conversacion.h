// The calling thread's conversation (motor/nucleo/conversacion.h): this unit starts it, builds the detection context of an analysis from the thread's state and
// keeps the conversation's copy of that context up to date through generation counters.
//
// Thread rule: everything here belongs to the calling thread (it reads and changes the
// thread's EstadoDelMotor parts); only the entry layer calls it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "motor/nucleo/conversacion.h"
#include "motor/nucleo/perfil.h"

namespace motor {

// ---- Operations on the calling thread's state ------------------------------------------

// A fresh detection context from the thread's state: the default profile with the
// thread's combined vocabulary, imported lists, switched-off categories and country
// groups. Its marker language is 0; the caller sets it.
Perfil contexto_de_analisis();

// Starts a new conversation with marker language `idioma` (6 and above count as 0),
// replacing the thread's conversation and everything in it.
void nueva_conversacion(uint32_t idioma);

// Brings the conversation's context up to date with the thread's vocabularies, lists,
// switched-off categories and country groups; each step runs only when its generation
// counter moved. Without a conversation it only catches the copies up.
void refrescar_contexto_de_la_conversacion();

// Rebuilds the combined vocabulary from the office and the general vocabulary and
// advances the vocabulary generation.
void reconstruir_vocabulario();

// Replaces the thread's switched-off categories with the keys named in `texto`
// (comma-separated, trimmed, exact keys); answers how many distinct categories it
// recognised. REQUIRES: `texto` is valid UTF-8 (the entry point checks it).
uint64_t apagar_categorias(std::string_view texto);

// The low ten bits; a non-zero mask with none of them set means all ten; any of the AU,
// GB, US, IE groups brings in the CA/SG/NZ group.
uint32_t normalizar_grupos_de_paises(uint32_t mascara) noexcept;

}  // namespace motor
