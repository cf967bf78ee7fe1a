// The recognisers every text goes through whatever its language: travel-document zones,
// IBANs, money amounts, labelled references, organisation identifiers, numbers with
// context, the second word walk, and the head of the per-word loop (e-mail addresses,
// account codes, dotted numbers, key-shaped tokens). Each is one entry of the
// orchestrator's stage tables (etapas_de_las_reglas.cpp); each only appends spans.
#pragma once

#include <cstddef>

namespace motor {

struct PasadaDeLasReglas;

// Travel-document zones: two or three lines of '<'-filled ICAO text (categoria::kZlm).
void buscar_zonas_de_lectura_mecanica(PasadaDeLasReglas& pasada);
// IBANs written in groups anywhere in the text (categoria::kIban).
void buscar_iban(PasadaDeLasReglas& pasada);
// Amounts with a currency sign or code before or after them (categoria::kImporte).
void buscar_importes_con_moneda(PasadaDeLasReglas& pasada);

// Labelled references, vehicle numbers and short codes.
void buscar_referencias_rotuladas(PasadaDeLasReglas& pasada);
// Organisation identifiers, mistyped IBANs and dates written out.
void buscar_identificadores_de_organizacion(PasadaDeLasReglas& pasada);

// Numbers and codes whose context another pack's words give.
void buscar_numeros_con_contexto(PasadaDeLasReglas& pasada);
// The second word walk: labelled numbers and code shapes.
void numeros_rotulados_y_formas_de_codigo(PasadaDeLasReglas& pasada);

// The head of the per-word loop, for word `palabra` of the run's word list.
void correos_de_la_palabra(PasadaDeLasReglas& pasada, size_t palabra);
void nombre_ante_correo_de_la_palabra(PasadaDeLasReglas& pasada, size_t palabra);
void iban_isin_y_usuarios_ipv4_de_la_palabra(PasadaDeLasReglas& pasada, size_t palabra);  // IBAN in one word, ISIN, user at IPv4
void numeros_con_puntos_de_la_palabra(PasadaDeLasReglas& pasada, size_t palabra);
void claves_de_la_palabra(PasadaDeLasReglas& pasada, size_t palabra);

}  // namespace motor
