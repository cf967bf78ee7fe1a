// The rule catalogue: the block of built-in word and phrase tables the rule passes consult,
// 240 members in a fixed order, every word and phrase present only as a seeded fingerprint
// (motor/texto/huellas.h). A profile holds one through a shared, reference-counted
// holder; the catalogue is read-only once built and may be shared across threads.
//
// Layout: every list inside a member is a storage word and a view (ListaDelCatalogo). The
// built-in catalogue borrows every list (storage word kPrestada) from constant tables, so
// building it copies views and allocates nothing, and dropping it frees nothing; a
// catalogue filled from other data may own lists (positive storage word), which it frees
// when it is dropped. The members keep the order and the kinds the passes address them
// by, so that offsets such as the Spanish pass's token table at 0xc0 and the telephone
// label table at 21288 hold (checked below).
//
// Each member is named for its role; where a pass reads a member whose role within that
// pass is not fixed yet, the name says the reader and the place. A member whose pass has
// not brought its words yet is empty (no fingerprint) under a seed of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "motor/texto/huellas.h"

namespace motor {

// X(member number, kind, name, source of the words, reader and role). The source is one of
//   sin_lista      no words yet: the member stays empty under its own seed;
//   lista          the generated table datos::<name> as it is;
//   como_conjunto  the generated table datos::<name> turned into a set (como_conjunto).
// Naming the source here keeps the built-in filling in step with the member list.
//
// The phrase tables that the Portuguese pass and the French identifier pass read before a
// number take the members of those two passes in the order the passes list them, the
// Portuguese pass's first; the one code table both passes read is a single member, and the
// French pass's plate and vehicle-number tables are the Spanish pack's.
#define MOTOR_MIEMBROS_DEL_CATALOGO(X) \
  X(  1, ConjuntoDeHuellas,      rotulos_de_persona,                           como_conjunto,  "word classifier: normalised labels of a person-name field (class 4)") \
  X(  2, ConjuntoDeHuellas,      rotulos_de_papel_de_persona,                  como_conjunto,  "word classifier: normalised words of a party role that labels a person (class 4)") \
  X(  3, ConjuntoDeHuellas,      rotulos_de_otros_campos,                      como_conjunto,  "word classifier: normalised labels of fields whose value is an organisation, an address or another code (classes 0-3)") \
  X(  4, ConjuntoDeHuellas,      palabras_de_valor_no_nombre,                  sin_lista,      "person-name passes: the first word table of the layout name pass (a field value holding one is no plain name)") \
  X(  5, ConjuntoDeHuellas,      cargos_tras_articulo,                         como_conjunto,  "person-name passes: job titles that follow \"el\" or \"la\" after a name (the second word table)") \
  X(  6, ConjuntoDeHuellas,      palabras_de_linea_fechada,                    como_conjunto,  "person-name passes: words of a dated closing line before a name (the third word table)") \
  X(  7, TablaDeFrasesDeTokens,  frases_ante_nombre_es,                        lista,          "Spanish pass and the phrase-at-token step: phrases before a person's name") \
  X(  8, TablaDeFrasesDeTokens,  frases_de_tokens_pendientes_del_pase_espanol, lista,          "Spanish pass: the table of its per-token name pass B (field labels and formulas before a name)") \
  X(  9, TablaDeFrasesDeTokens,  frases_ante_nombre_en,                        lista,          "English pass and the phrase-at-token step: phrases before a person's name") \
  X( 10, TablaDeFrasesDeTokens,  frases_ante_nombre_en_pendientes,             lista,          "English pass: its second table of phrases before a name (the name may stand before a legal form)") \
  X( 11, TablaDeFrases,          frases_de_ssn,                                lista,          "rule orchestrator: no filtering") \
  X( 12, TablaDeFrases,          frases_de_itin,                               lista,          "rule orchestrator") \
  X( 13, TablaDeFrases,          frases_de_ein,                                lista,          "rule orchestrator: no filtering") \
  X( 14, TablaDeFrases,          frases_de_identificador_a,                    lista,          "Portuguese pass: general identifier context, the first table") \
  X( 15, TablaDeFrases,          frases_de_identificador_b,                    lista,          "Portuguese pass: general identifier context, the second table") \
  X( 16, TablaDeFrases,          frases_de_numero_fiscal_eeuu,                 lista,          "rule orchestrator") \
  X( 17, TablaDeFrases,          frases_de_formulario_fiscal_eeuu,             lista,          "rule orchestrator") \
  X( 18, TablaDeFrases,          frases_de_ruta_bancaria,                      lista,          "rule orchestrator") \
  X( 19, TablaDeFrases,          frases_de_pps,                                lista,          "rule orchestrator") \
  X( 20, TablaDeFrases,          frases_de_eircode,                            lista,          "rule orchestrator") \
  X( 21, TablaDeFrases,          frases_de_numero_de_vehiculo,                 lista,          "rule orchestrator") \
  X( 22, TablaDeFrases,          codigos_de_tribunal,                          lista,          "rule orchestrator") \
  X( 23, TablaDeFrases,          frases_de_matricula,                          lista,          "rule orchestrator and the French identifier pass") \
  X( 24, TablaDeFrases,          frases_de_numero_de_registro,                 lista,          "rule orchestrator") \
  X( 25, TablaDeFrases,          frases_de_referencia_catastral,               lista,          "rule orchestrator") \
  X( 26, TablaDeFrases,          rotulos_italianos,                            lista,          "codes-and-references pass: Italian identifiers") \
  X( 27, TablaDeFrases,          rotulos_de_titular_italiano,                  lista,          "codes-and-references pass: Italian identifiers") \
  X( 28, TablaDeFrases,          rotulos_de_iva,                               lista,          "codes-and-references pass: Italian identifiers") \
  X( 29, TablaDeFrases,          rotulos_de_iva_comunitario,                   lista,          "codes-and-references pass: Italian identifiers") \
  X( 30, TablaDeFrases,          rotulos_de_empresa_ante_iva,                  lista,          "codes-and-references pass: Italian identifiers") \
  X( 31, TablaDeFrases,          rotulos_de_foglio_catastral,                  lista,          "codes-and-references pass: Italian identifiers") \
  X( 32, TablaDeFrases,          rotulos_de_particella_catastral,              lista,          "codes-and-references pass: Italian identifiers") \
  X( 33, TablaDeFrases,          rotulos_de_subalterno_catastral,              lista,          "codes-and-references pass: Italian identifiers") \
  X( 34, TablaDeFrases,          prefijo_stp,                                  lista,          "codes-and-references pass: Italian identifiers") \
  X( 35, TablaDeFrases,          prefijo_eni,                                  lista,          "codes-and-references pass: Italian identifiers") \
  X( 36, TablaDeFrases,          rotulos_de_receta_electronica,                lista,          "codes-and-references pass: Italian identifiers") \
  X( 37, TablaDeFrases,          rotulos_de_carta_de_identidad_it,             lista,          "codes-and-references pass: Italian identifiers") \
  X( 38, TablaDeFrases,          rotulos_de_inps,                              lista,          "codes-and-references pass: Italian identifiers") \
  X( 39, TablaDeFrases,          rotulos_de_cuenta_postal,                     lista,          "codes-and-references pass: Italian identifiers") \
  X( 40, TablaDeFrases,          rotulos_de_numero_de_ruolo,                   lista,          "codes-and-references pass: Italian identifiers") \
  X( 41, TablaDeFrases,          frases_de_identificacion_civil,               lista,          "Portuguese pass: identity-card context") \
  X( 42, TablaDeFrases,          frases_de_nif_con_puntos,                     lista,          "Portuguese pass: context of a tax number written with dots") \
  X( 43, TablaDeFrases,          frases_de_punto_de_suministro,                lista,          "Portuguese pass: context of an electricity supply-point number") \
  X( 44, TablaDeFrases,          frases_de_iva_portugues,                      lista,          "Portuguese pass: context of a tax number with the PT prefix") \
  X( 45, TablaDeFrases,          frases_de_diecinueve_caracteres,              lista,          "Portuguese pass: context of a 19-character number") \
  X( 46, TablaDeFrases,          frases_de_codigo_de_documento,                lista,          "Portuguese pass: context of a document code of consonants and digits") \
  X( 47, TablaDeFrases,          frases_de_cuatro_o_seis_cifras,               lista,          "Portuguese pass: context of a four- or six-digit number") \
  X( 48, TablaDeFrases,          frases_de_seis_cifras,                        lista,          "Portuguese pass: context of a six-digit number") \
  X( 49, TablaDeFrases,          frases_de_bastidor_portugues,                 lista,          "Portuguese pass: context of a vehicle identification number") \
  X( 50, TablaDeFrases,          frases_de_codigo_b,                           lista,          "Portuguese pass and French identifier pass: context of a code") \
  X( 51, TablaDeFrases,          frases_de_referencia_p,                       lista,          "Portuguese pass: context of a reference that starts with P and a slash") \
  X( 52, TablaDeFrases,          frases_de_referencia_b,                       lista,          "Portuguese pass: context of a reference-shaped code") \
  X( 53, TablaDeFrases,          frases_de_referencia_a,                       lista,          "Portuguese pass: context of a reference-shaped code") \
  X( 54, TablaDeFrases,          frases_de_expediente_es,                      lista,          "rule orchestrator") \
  X( 55, TablaDeFrases,          frases_de_cuenta,                             lista,          "rule orchestrator") \
  X( 56, TablaDeFrases,          frases_de_csv,                                lista,          "rule orchestrator") \
  X( 57, TablaDeFrases,          frases_de_referencia_c,                       lista,          "Portuguese pass: context of a reference-shaped code") \
  X( 58, TablaDeFrases,          frases_de_cinco_a_siete_cifras,               lista,          "Portuguese pass: context of a five- to seven-digit number") \
  X( 59, TablaDeFrases,          frases_de_numero_con_ano,                     lista,          "Portuguese pass: context of a number with a two-digit year") \
  X( 60, TablaDeFrases,          frases_de_codigo_postal,                      lista,          "Portuguese pass: context of a postcode") \
  X( 61, TablaDeFrases,          frases_de_matricula_portuguesa,               lista,          "Portuguese pass: context of a registration plate") \
  X( 62, TablaDeFrases,          frases_del_numero_social,                     lista,          "French identifier pass: context of a social-security number, also probed directly") \
  X( 63, TablaDeFrases,          frases_de_numero_de_empresa_fr,               lista,          "French identifier pass: context of nine or fourteen digits as company numbers") \
  X( 64, TablaDeFrases,          frases_de_catorce_cifras_libres,              lista,          "French identifier pass: context of fourteen digits without a valid Luhn digit") \
  X( 65, TablaDeFrases,          frases_de_catorce_cifras,                     lista,          "French identifier pass: context of fourteen digits or characters") \
  X( 66, TablaDeFrases,          frases_de_asociacion,                         lista,          "French identifier pass: context of an association number") \
  X( 67, TablaDeFrases,          frases_de_siete_cifras,                       lista,          "French identifier pass: context of a seven-digit number") \
  X( 68, TablaDeFrases,          frases_de_doce_cifras,                        lista,          "French identifier pass: context of a twelve-digit number") \
  X( 69, TablaDeFrases,          frases_de_nueve_o_diez_cifras,                lista,          "French identifier pass: context of a nine- or ten-digit number") \
  X( 70, TablaDeFrases,          prefijos_de_dos_letras,                       lista,          "French identifier pass: two-letter prefixes, looked up directly as one token") \
  X( 71, TablaDeFrases,          frases_de_tarjeta_sanitaria,                  lista,          "rule orchestrator") \
  X( 72, TablaDeFrases,          frases_de_bastidor,                           lista,          "rule orchestrator and the French identifier pass") \
  X( 73, TablaDeFrases,          frases_de_matricula_especial,                 lista,          "rule orchestrator") \
  X( 74, TablaDeFrases,          frases_de_matricula_m,                        lista,          "rule orchestrator") \
  X( 75, TablaDeFrases,          frases_de_codigo_au,                          lista,          "rule orchestrator") \
  X( 76, TablaDeFrases,          frases_de_confianza_au,                       lista,          "rule orchestrator") \
  X( 77, TablaDeFrases,          frases_de_matricula_gb,                       lista,          "rule orchestrator") \
  X( 78, TablaDeFrases,          frases_de_matricula_ie,                       lista,          "rule orchestrator") \
  X( 79, TablaDeFrases,          frases_de_matricula_de_moto_it,               lista,          "rule orchestrator") \
  X( 80, TablaDeFrases,          frases_de_matricula_it,                       lista,          "rule orchestrator") \
  X( 81, TablaDeFrases,          frases_de_matricula_it_cerca,                 lista,          "rule orchestrator") \
  X( 82, TablaDeFrases,          frases_de_codigo_it,                          lista,          "rule orchestrator") \
  X( 83, TablaDeFrases,          frases_de_matricula_de,                       lista,          "rule orchestrator") \
  X( 84, TablaDeFrases,          frases_de_permiso_de_conducir_au,             lista,          "rule orchestrator") \
  X( 85, TablaDeFrases,          frases_de_tarjeta_de_permiso_au,              lista,          "rule orchestrator") \
  X( 86, TablaDeFrases,          frases_de_crn_con_letra_au,                   lista,          "rule orchestrator") \
  X( 87, TablaDeFrases,          etiquetas_de_referencia_au,                   lista,          "rule orchestrator") \
  X( 88, TablaDeFrases,          etiquetas_de_titulo_de_propiedad_au,          lista,          "rule orchestrator") \
  X( 89, TablaDeFrases,          etiquetas_de_pasaporte_au,                    lista,          "rule orchestrator") \
  X( 90, TablaDeFrases,          etiquetas_de_inmigracion_au,                  lista,          "rule orchestrator") \
  X( 91, TablaDeFrases,          etiquetas_de_numero_comprobado_au,            lista,          "rule orchestrator") \
  X( 92, TablaDeFrases,          frases_de_numero_de_plano_au,                 lista,          "rule orchestrator") \
  X( 93, TablaDeFrases,          frases_generales_de_identificador_gb,         lista,          "rule orchestrator") \
  X( 94, TablaDeFrases,          frases_de_codigo_postal_gb,                   lista,          "rule orchestrator") \
  X( 95, TablaDeFrases,          frases_nino,                                  lista,          "rule orchestrator") \
  X( 96, TablaDeFrases,          frases_permiso_gb,                            lista,          "rule orchestrator") \
  X( 97, TablaDeFrases,          frases_de_demanda_y_tribunal_gb,              lista,          "rule orchestrator") \
  X( 98, TablaDeFrases,          frases_de_permiso_de_residencia_gb,           lista,          "rule orchestrator") \
  X( 99, TablaDeFrases,          frases_de_iva_gb,                             lista,          "rule orchestrator") \
  X(100, TablaDeFrases,          codigos_de_tribunal_gb,                       lista,          "rule orchestrator") \
  X(101, TablaDeFrases,          frases_de_causa_escocesa,                     lista,          "rule orchestrator") \
  X(102, TablaDeFrases,          frases_de_numero_de_empresa_gb,               lista,          "rule orchestrator") \
  X(103, TablaDeFrases,          frases_de_referencia_gb,                      lista,          "rule orchestrator") \
  X(104, TablaDeFrases,          frases_de_identificador_de_en_aleman,         lista,          "rule orchestrator") \
  X(105, TablaDeFrases,          frases_de_identificador_de_en_otros_idiomas,  lista,          "rule orchestrator") \
  X(106, TablaDeFrases,          frases_de_pension_de,                         lista,          "rule orchestrator") \
  X(107, TablaDeFrases,          frases_de_identificador_economico_de,         lista,          "rule orchestrator") \
  X(108, TablaDeFrases,          frases_de_numero_fiscal_de,                   lista,          "rule orchestrator") \
  X(109, TablaDeFrases,          frases_de_seguro_de,                          lista,          "rule orchestrator") \
  X(110, TablaDeFrases,          frases_de_pasaporte_general,                  lista,          "French identifier pass: general context of a passport number") \
  X(111, TablaDeFrases,          frases_de_numero_de_cliente_de,               lista,          "rule orchestrator") \
  X(112, TablaDeFrases,          frases_de_relacion_de_cliente_de,             lista,          "rule orchestrator") \
  X(113, TablaDeFrases,          frases_de_bastidor_de,                        lista,          "rule orchestrator") \
  X(114, TablaDeFrases,          frases_de_vehiculo_sin_bastidor_de,           lista,          "rule orchestrator") \
  X(115, TablaDeFrases,          frases_de_numero_generico_eeuu,               lista,          "rule orchestrator") \
  X(116, TablaDeFrases,          frases_de_licencia_y_registro_eeuu,           lista,          "rule orchestrator") \
  X(117, TablaDeFrases,          rotulos_de_numero_generico,                   lista,          "rule orchestrator: labels of a passport-like document number, walked back over fillers before a code of six to nine characters (code 222)") \
  X(118, TablaDeFrases,          tabla_de_siglas,                              lista,          "rule orchestrator: the one- and two-letter list designations after an Irish court record number (codes 90 and 97)") \
  X(119, TablaDeFrases,          prefijos_de_recibo,                           lista,          "rule orchestrator") \
  X(120, TablaDeFrases,          frases_de_recibo,                             lista,          "rule orchestrator") \
  X(121, TablaDeFrases,          frases_de_referencia_eeuu,                    lista,          "rule orchestrator") \
  X(122, TablaDeFrases,          frases_de_referencia_eeuu_cerca,              lista,          "rule orchestrator") \
  X(123, TablaDeFrases,          frases_de_cuenta_bancaria,                    lista,          "rule orchestrator") \
  X(124, TablaDeFrases,          tipos_de_causa,                               lista,          "rule orchestrator") \
  X(125, TablaDeFrases,          nombres_de_etiqueta,                          lista,          "rule orchestrator") \
  X(126, TablaDeFrases,          calificativos_de_etiqueta,                    lista,          "rule orchestrator") \
  X(127, TablaDeFrases,          frases_de_referencia_fiscal_irlanda,          lista,          "rule orchestrator") \
  X(128, TablaDeFrases,          frases_de_numero_generico_irlanda,            lista,          "rule orchestrator") \
  X(129, TablaDeFrases,          frases_de_numero_lf,                          lista,          "rule orchestrator") \
  X(130, TablaDeFrases,          frases_de_causa_irlanda,                      lista,          "rule orchestrator") \
  X(131, TablaDeFrases,          frases_de_expediente_adj,                     lista,          "rule orchestrator") \
  X(132, TablaDeFrases,          frases_de_numero_chy,                         lista,          "rule orchestrator") \
  X(133, TablaDeFrases,          frases_de_permiso_de_conducir_irlanda,        lista,          "rule orchestrator") \
  X(134, TablaDeFrases,          rotulos_de_protocolo,                         lista,          "codes-and-references pass: Italian identifiers") \
  X(135, TablaDeFrases,          frases_de_referencia,                         lista,          "rule orchestrator") \
  X(136, TablaDeFrases,          rotulos_de_pratica,                           lista,          "codes-and-references pass: Italian identifiers") \
  X(137, TablaDeFrases,          rotulos_de_permiso_de_residencia_it,          lista,          "codes-and-references pass: Italian identifiers") \
  X(138, TablaDeFrases,          rotulos_de_codigo_de_reserva,                 lista,          "codes-and-references pass: Italian identifiers") \
  X(139, TablaDeFrases,          rotulos_de_poliza,                            lista,          "codes-and-references pass: Italian identifiers") \
  X(140, TablaDeFrases,          contexto_de_viaje_de_la_reserva,              lista,          "codes-and-references pass: Italian identifiers") \
  X(141, TablaDeFrases,          frases_de_numero_con_prefijo_de_pais,         lista,          "rule orchestrator") \
  X(142, TablaDeFrases,          frases_de_codigo_corto,                       lista,          "rule orchestrator") \
  X(143, TablaDeFrases,          frases_de_fecha,                              lista,          "rule orchestrator") \
  X(144, TablaDeFrases,          frases_de_numero_es,                          lista,          "rule orchestrator") \
  X(145, TablaDeFrases,          frases_de_codigo_a,                           lista,          "French identifier pass: context of a code") \
  X(146, TablaDeFrases,          frases_de_pasaporte,                          lista,          "French identifier pass: context of a passport number") \
  X(147, TablaDeFrases,          frases_de_numero_en,                          lista,          "rule orchestrator") \
  X(148, TablaDeFrases,          frases_de_numero_au,                          lista,          "rule orchestrator") \
  X(149, TablaDeFrases,          frases_de_numero_pt,                          lista,          "rule orchestrator") \
  X(150, TablaDeFrases,          frases_de_numero_fr,                          lista,          "rule orchestrator") \
  X(151, TablaDeFrases,          frases_de_numero_gb,                          lista,          "rule orchestrator") \
  X(152, TablaDeFrases,          frases_de_numero_it,                          lista,          "rule orchestrator") \
  X(153, TablaDeFrases,          frases_de_numero_de,                          lista,          "rule orchestrator") \
  X(154, TablaDeFrases,          frases_de_referencia_es,                      lista,          "rule orchestrator") \
  X(155, TablaDeFrases,          frases_de_referencia_de,                      lista,          "rule orchestrator") \
  X(156, TablaDeFrases,          frases_de_referencia_fr,                      lista,          "rule orchestrator") \
  X(157, TablaDeFrases,          frases_de_referencia_it,                      lista,          "rule orchestrator") \
  X(158, TablaDeFrases,          frases_de_registro_au,                        lista,          "rule orchestrator") \
  X(159, TablaDeFrases,          frases_de_registro_gb,                        lista,          "rule orchestrator") \
  X(160, TablaDeFrases,          frases_de_registro_ie,                        lista,          "rule orchestrator") \
  X(161, TablaDeFrases,          frases_de_registro_eeuu,                      lista,          "rule orchestrator") \
  X(162, TablaDeFrases,          frases_de_registro_es,                        lista,          "rule orchestrator") \
  X(163, TablaDeFrases,          frases_de_registro_fr,                        lista,          "rule orchestrator") \
  X(164, TablaDeFrases,          frases_de_registro_de,                        lista,          "rule orchestrator") \
  X(165, TablaDeFrases,          frases_pendientes_del_pase_espanol,           sin_lista,      "Spanish pass: one of its phrase tables") \
  X(166, TablaDeFrases,          frases_de_registro_it,                        lista,          "rule orchestrator") \
  X(167, TablaDeFrases,          frases_de_registro_pt,                        lista,          "rule orchestrator") \
  X(168, TablaDeFrases,          frases_de_cif,                                lista,          "rule orchestrator") \
  X(169, TablaDeFrases,          frases_de_documento,                          lista,          "rule orchestrator") \
  X(170, TablaDeFrases,          frases_de_nie,                                lista,          "rule orchestrator") \
  X(171, TablaDeFrases,          frases_de_seguridad_social,                   lista,          "rule orchestrator") \
  X(172, TablaDeFrases,          frases_de_telefono,                           lista,          "rule orchestrator") \
  X(173, TablaDeFrases,          frases_de_telefono_pt,                        lista,          "rule orchestrator") \
  X(174, TablaDeFrases,          rotulos_de_telefono,                          lista,          "money and telephone pass: labels that may stand in parentheses beside a telephone number, one folded token each") \
  X(175, TablaDeFrases,          primeras_frases_de_nombres_y_direcciones,     sin_lista,      "names-and-addresses pass: its first phrase table") \
  X(176, TablaDeFrases,          frases_de_telefono_de,                        lista,          "rule orchestrator") \
  X(177, TablaDeFrases,          frases_de_tarjeta,                            lista,          "rule orchestrator") \
  X(178, TablaDeFrases,          frases_de_nss,                                lista,          "rule orchestrator") \
  X(179, TablaDeFrases,          frases_de_referencia_fiscal_pt,               lista,          "rule orchestrator") \
  X(180, TablaDeFrases,          segundas_frases_de_nombres_y_direcciones,     sin_lista,      "names-and-addresses pass: its second phrase table") \
  X(181, TablaDeFrases,          frases_de_nif_pt,                             lista,          "rule orchestrator") \
  X(182, TablaDeFrases,          frases_de_niss_pt,                            lista,          "rule orchestrator") \
  X(183, TablaDeFrases,          primera_tabla_vacia_del_orquestador,          sin_lista,      "rule orchestrator: an empty table") \
  X(184, TablaDeFrases,          rotulos_de_patente_it,                        lista,          "codes-and-references pass: Italian identifiers") \
  X(185, TablaDeFrases,          rotulos_de_codigo_de_cliente_it,              lista,          "codes-and-references pass: Italian identifiers") \
  X(186, TablaDeFrases,          frases_de_bilhete_de_identidade_pt,           lista,          "rule orchestrator") \
  X(187, TablaDeFrases,          frases_de_nipc_pt,                            lista,          "rule orchestrator") \
  X(188, TablaDeFrases,          frases_de_numero_de_utente_pt,                lista,          "rule orchestrator") \
  X(189, TablaDeFrases,          frases_de_direccion_en,                       lista,          "English pass: address phrases searched before or inside an address block") \
  X(190, TablaDeFrases,          frases_de_numero_de_identificacao_pt,         lista,          "rule orchestrator") \
  X(191, TablaDeFrases,          palabras_de_referencia,                       lista,          "reference checks: one-word keywords before a reference") \
  X(192, TablaDeFrases,          frases_de_numero_de_documento_pt,             lista,          "rule orchestrator") \
  X(193, TablaDeFrases,          frases_de_abn,                                lista,          "rule orchestrator") \
  X(194, TablaDeFrases,          palabras_con_numero,                          lista,          "reference checks: a keyword and the word no before a code") \
  X(195, TablaDeFrases,          frases_de_contexto_de_referencia,             lista,          "reference checks: reference phrases before a code") \
  X(196, TablaDeFrases,          frases_pendientes_del_pase_de_importes,       sin_lista,      "money pass: its second phrase table") \
  X(197, TablaDeFrases,          frases_de_acn,                                lista,          "rule orchestrator") \
  X(198, TablaDeFrases,          exclusiones_de_contexto_de_referencia,        lista,          "reference checks: phrases that name no reference") \
  X(199, TablaDeFrases,          frases_de_referencia_cercanas,                lista,          "reference checks: phrases near an Australian checked number") \
  X(200, TablaDeFrases,          frases_de_tfn,                                lista,          "rule orchestrator") \
  X(201, TablaDeFrases,          frases_de_medicare,                           lista,          "rule orchestrator") \
  X(202, TablaDeFrases,          frases_de_bsb,                                lista,          "rule orchestrator") \
  X(203, TablaDeFrases,          frases_de_crn,                                lista,          "rule orchestrator") \
  X(204, TablaDeFrases,          frases_de_dva_au,                             lista,          "rule orchestrator") \
  X(205, TablaDeFrases,          frases_de_referencia_de_pago_gb,              lista,          "rule orchestrator") \
  X(206, TablaDeFrasesDeTokens,  trio_ingles_1_a,                              lista,          "per-token name pass A: table a of the ingles 1 triple") \
  X(207, TablaDeFrasesDeTokens,  trio_ingles_1_b,                              lista,          "per-token name pass A: table b of the ingles 1 triple") \
  X(208, TablaDeFrasesDeTokens,  trio_ingles_1_c,                              lista,          "per-token name pass A: table c of the ingles 1 triple") \
  X(209, TablaDeFrasesDeTokens,  trio_ingles_2_a,                              lista,          "per-token name pass A: table a of the ingles 2 triple") \
  X(210, TablaDeFrasesDeTokens,  trio_ingles_2_b,                              lista,          "per-token name pass A: table b of the ingles 2 triple") \
  X(211, TablaDeFrasesDeTokens,  trio_ingles_2_c,                              lista,          "per-token name pass A: table c of the ingles 2 triple") \
  X(212, TablaDeFrasesDeTokens,  trio_ingles_3_a,                              lista,          "per-token name pass A: table a of the ingles 3 triple") \
  X(213, TablaDeFrasesDeTokens,  trio_ingles_3_b,                              lista,          "per-token name pass A: table b of the ingles 3 triple") \
  X(214, TablaDeFrasesDeTokens,  trio_ingles_3_c,                              lista,          "per-token name pass A: table c of the ingles 3 triple") \
  X(215, TablaDeFrasesDeTokens,  trio_portugues_a,                             lista,          "per-token name pass A: table a of the portugues triple") \
  X(216, TablaDeFrasesDeTokens,  trio_portugues_b,                             lista,          "per-token name pass A: table b of the portugues triple") \
  X(217, TablaDeFrasesDeTokens,  trio_portugues_c,                             lista,          "per-token name pass A: table c of the portugues triple") \
  X(218, TablaDeFrasesDeTokens,  trio_frances_a,                               lista,          "per-token name pass A: table a of the frances triple") \
  X(219, TablaDeFrasesDeTokens,  trio_frances_b,                               lista,          "per-token name pass A: table b of the frances triple") \
  X(220, TablaDeFrasesDeTokens,  trio_frances_c,                               lista,          "per-token name pass A: table c of the frances triple") \
  X(221, TablaDeFrasesDeTokens,  trio_italiano_a,                              lista,          "per-token name pass A: table a of the italiano triple") \
  X(222, TablaDeFrasesDeTokens,  trio_italiano_b,                              lista,          "per-token name pass A: table b of the italiano triple") \
  X(223, TablaDeFrasesDeTokens,  trio_italiano_c,                              lista,          "per-token name pass A: table c of the italiano triple") \
  X(224, TablaDeFrasesDeTokens,  trio_aleman_a,                                lista,          "per-token name pass A: table a of the aleman triple") \
  X(225, TablaDeFrasesDeTokens,  trio_aleman_b,                                lista,          "per-token name pass A: table b of the aleman triple") \
  X(226, TablaDeFrasesDeTokens,  trio_aleman_c,                                lista,          "per-token name pass A: table c of the aleman triple") \
  X(227, TablaDeFrasesDeTokens,  frases_de_tokens_pendientes_del_orquestador,  sin_lista,      "rule orchestrator: one of its token phrase tables") \
  X(228, TablaDeFrasesDeTokens,  frases_de_nombre_comprobado_en,               lista,          "per-token name pass B: the en table") \
  X(229, TablaDeFrasesDeTokens,  frases_de_nombre_comprobado_pt,               lista,          "per-token name pass B: the pt table") \
  X(230, TablaDeFrasesDeTokens,  frases_de_nombre_comprobado_fr,               lista,          "per-token name pass B: the fr table") \
  X(231, TablaDeFrasesDeTokens,  frases_de_nombre_comprobado_it,               lista,          "per-token name pass B: the it table") \
  X(232, TablaDeFrasesDeTokens,  frases_de_nombre_comprobado_de,               lista,          "per-token name pass B: the de table") \
  X(233, ConjuntoDeHuellas,      primer_conjunto_vacio_del_orquestador,        sin_lista,      "rule orchestrator: an empty set with its own seed") \
  X(234, ConjuntoDeHuellas,      segundo_conjunto_vacio_del_orquestador,       sin_lista,      "rule orchestrator: an empty set with its own seed") \
  X(235, ConjuntoDeHuellas,      tercer_conjunto_vacio_del_orquestador,        sin_lista,      "rule orchestrator: an empty set with its own seed") \
  X(236, ConjuntoDeHuellas,      cuarto_conjunto_vacio_del_orquestador,        sin_lista,      "rule orchestrator: an empty set with its own seed") \
  X(237, ConjuntoDeHuellas,      quinto_conjunto_vacio_del_orquestador,        sin_lista,      "rule orchestrator: an empty set with its own seed") \
  X(238, ConjuntoDeHuellas,      sexto_conjunto_vacio_del_orquestador,         sin_lista,      "rule orchestrator: an empty set with its own seed") \
  X(239, ConjuntoDeHuellas,      conjunto_pendiente_del_orquestador,           sin_lista,      "rule orchestrator: a set of nine") \
  X(240, TablaDeHuellasPorLargo, prefijos_de_clave,                            lista,          "rule orchestrator: prefixes of access keys and tokens, by byte length (code 241)")

// Holds the tables as plain fields, with no base class and no virtual function, so the first row
// of the list sits at offset 0 and the rest follow by size alone. An object goes through one
// sequence: default construction, one fill by catalogo_de_reglas, then reading only.
// nuevo_catalogo_de_reglas does the first two on a mutable object and gives it out as pointer to
// const. Any field added by hand above the expanded list would move every member, and one added
// outside the list would be missed by the filling, the destructor and recorrer_miembros, which all
// expand the same list.
struct CatalogoDeReglas {
// Turns one row into one field declaration. Only the kind and the name are used here: the number,
// the source and the role text have no effect on the layout, so it is a row's position, not its
// number, that decides where the field lies. The semicolon belongs in this macro because the rows
// of the list are written one after another with nothing between them. The static_asserts in
// catalogo_de_reglas.cpp pin two fields, members 7 and 174; exchanging two rows of one kind, say
// 12 and 16, keeps both offsets and still changes which table lies at each place.
#define MOTOR_DECLARAR_MIEMBRO(numero, Tipo, nombre, origen, papel) Tipo nombre;
  // The offsets can be worked out from the sizes that catalogo_de_reglas.cpp asserts. Members 1 to
  // 6 are sets of 32 bytes, so member 7 starts at 6 * 32 = 192, which is 0xc0. Members 7 to 10
  // take 4 * 384 = 1536 bytes, so member 11 starts at 1728. From there on come phrase tables of
  // 120 bytes, and member 174 lies 163 of them further on: 1728 + 163 * 120 = 21288. One more
  // phrase table inserted before row 174 would put it at 21408 and stop the build.
  MOTOR_MIEMBROS_DEL_CATALOGO(MOTOR_DECLARAR_MIEMBRO)
#undef MOTOR_DECLARAR_MIEMBRO

  CatalogoDeReglas() = default;
  // A member-by-member copy would duplicate the storage words along with the views, and since the
  // destructor releases each list through its storage word, two catalogues would then free the
  // same owned memory. Declaring this also means that no move constructor is generated, so a
  // filled local catalogue cannot be returned by value. That is why catalogo_de_reglas fills an
  // object passed by reference and nuevo_catalogo_de_reglas builds it directly inside the shared
  // holder.
  CatalogoDeReglas(const CatalogoDeReglas&) = delete;  // owned lists have one owner
  // Assignment would do a second kind of harm besides sharing the source's lists: the target's own
  // storage words would be overwritten before anything released them, and lists it owned would
  // leak. catalogo_de_reglas overwrites members in just this way, first with the empty value and
  // then with the generated table, which is the reason for its condition that the object owns no
  // list. To replace a catalogue, build a new one and change the holder that points to it.
  CatalogoDeReglas& operator=(const CatalogoDeReglas&) = delete;
  // Frees the owned lists; borrowed ones are left alone.
  ~CatalogoDeReglas();

  // Compares the fields in declaration order and stops at the first pair that differs, using the
  // == of each member kind. Every kind in the list therefore has to offer that operator: with a
  // kind that lacks it, this default is defined as deleted, and the error shows up where two
  // catalogues are compared, not here. Fields produced from the list join the comparison without
  // further work. Two catalogues filled by catalogo_de_reglas compare equal, because their views
  // point to the same constant tables with the same counts and seeds.
  bool operator==(const CatalogoDeReglas&) const = default;
};

// Written as a literal and not computed from the list, so a row added or removed has to be matched
// here by hand. The figure agrees with the kinds in the list: 13 sets (1 to 6 and 233 to 239), 31
// token phrase tables (7 to 10 and 206 to 232), 195 phrase tables (11 to 205) and one table by
// length (240), which add up to 240. Renumbering rows has effects of its own: the number feeds the
// seed of a member that stays empty, and numbers 11 and 13 are the ones whose empty table filters
// nothing.
inline constexpr size_t kMiembrosDelCatalogo = 240;

// Fills `c` in place with the built-in members: plain stores of views of constant tables,
// no allocation, the same content on every call. REQUIRES: `c` owns no list.
void catalogo_de_reglas(CatalogoDeReglas& c) noexcept;

// A fresh built-in catalogue in a shared holder with one reference, as a profile holds it.
std::shared_ptr<const CatalogoDeReglas> nuevo_catalogo_de_reglas();

// Calls f(list) for every list of a member, whatever its element type.
template <typename F>
void recorrer_listas_de(const ConjuntoDeHuellas& m, F&& f) {
  // A set has this one list; its other field is the seed, which is no list and is not passed on,
  // so a caller that needs it must take it from the member itself. For a set with no words the
  // view is a null pointer with a count of 0, as vacio builds it, and f is still called. A
  // callback must therefore go by the count and not read through the pointer first.
  f(m.huellas);
}
// The overload is picked by the member's static type, so a caller can write one call for any
// member and let the compiler choose. The callback is taken by forwarding reference but called as
// an ordinary lvalue, because it is used several times: forwarding it on the first call could
// leave it moved from for the second. State kept in the callback, such as a running total of
// bytes, thus carries over from list to list. The table's seed and its two filters, iniciales and
// largos, are plain words and are not visited.
template <typename F>
void recorrer_listas_de(const TablaDeFrases& m, F&& f) {
  // The order here, conteos, cortes, huellas, is the one in which soltar_miembro releases the same
  // lists. The two functions have to name the same set of lists: one added to the table but left
  // out here would go unseen by whoever walks the catalogue, and one left out there would not be
  // freed when a catalogue owns it. In an empty table vacio leaves this list as default
  // construction made it.
  f(m.conteos);
  // This list is not empty even when the table holds no phrase: vacio gives it the one-element
  // array kSinCubetas, whose single bound is 0. A callback that counts elements will therefore see
  // 1 here for an empty member such as 183, while the fingerprints of the same table number 0.
  // Whether a table holds anything must be judged by huellas and not by the sum over its lists.
  f(m.cortes);
  // The element type can change from one call to the next, so the callback has to be generic, for
  // example a lambda with an auto parameter. Since the member comes in as const, each list arrives
  // as a const lvalue: it can be read and measured, but not released or replaced through this
  // walk. Releasing is left to the catalogue's destructor, which reaches the members in their
  // non-const form.
  f(m.huellas);
}
// A token phrase table passes on two lists, against three for a phrase table: there is no cortes
// here, and vacio sets nothing but the seed for this kind. A list is a storage word, a pointer and
// a count, so the two together are a small part of the 384 bytes of the table; the rest is held
// inside the object itself and is not shown to the callback. Code that measures or compares a
// whole table has to read those fields from the member as well.
template <typename F>
void recorrer_listas_de(const TablaDeFrasesDeTokens& m, F&& f) {
  // Called first, in step with soltar_miembro, which also takes entradas before conteos. The
  // callback receives only the list and not its name, so a caller that must tell the two apart has
  // to rely on this order or on the element type. Changing the order would silently swap the
  // meaning of the calls for such a caller.
  f(m.entradas);
  // In a token phrase table with no words, such as member 227, both calls are still made, with the
  // lists as default construction left them. Unlike the phrase tables, this kind gets no bucket
  // bound when empty, so nothing like the single element of cortes turns up here.
  f(m.conteos);
}
// Only member 240, prefijos_de_clave, is of this kind, so a full walk of the catalogue reaches
// this overload once. It has to exist all the same: without it a generic callback that passes
// every member on to recorrer_listas_de would not compile, as no other overload accepts this type.
// A new member kind needs its own overload here for the same reason, and its own vacio and
// soltar_miembro in catalogo_de_reglas.cpp.
template <typename F>
void recorrer_listas_de(const TablaDeHuellasPorLargo& m, F&& f) {
  // Here largos is a list, with storage that may be owned, and so it is visited and released. The
  // field of the same name in TablaDeFrases is a single 64-bit word that vacio sets to all ones
  // for members 11 and 13, and it is not visited. Code copied from one overload to the other has
  // to mind this difference.
  f(m.largos);
  // As in the phrase tables, an empty table of this kind keeps one borrowed bound of 0 in this
  // list. The shared array kSinCubetas has static lifetime, so the view stays valid for as long as
  // the catalogue does, and its storage word kPrestada tells the destructor to leave it alone.
  f(m.cortes);
  // The fingerprints come last, which matches the order of release in soltar_miembro for this
  // kind. With this call the table has passed on all the lists that the destructor would release;
  // its seed is the one field set by vacio that is left out.
  f(m.huellas);
}

// Calls f(number, name, member) for every member in member order.
template <typename F>
void recorrer_miembros(const CatalogoDeReglas& c, F&& f) {
// Makes one complete call statement from a row. The # operator turns the field name into a string
// literal, so the name given to f lasts for the whole program and may be kept without copying. The
// macro body uses c and f by name, so it depends on the parameter names of the function around it.
// The first row becomes f(1, "rotulos_de_persona", c.rotulos_de_persona). The member's type is not
// passed separately: f has to accept all four kinds, through a generic parameter or through
// overloads.
#define MOTOR_RECORRER_MIEMBRO(numero, Tipo, nombre, origen, papel) f(numero, #nombre, c.nombre);
  // Expands to 240 calls in a row, with no loop and no early exit: what f returns is dropped, and
  // only an exception ends the walk sooner. Members without words are visited too, so f sees the
  // same numbers and names whatever a catalogue holds. If f hands each member to
  // recorrer_listas_de, it reaches every list that the destructor releases: 13 sets with one list,
  // 195 phrase tables with three, 31 token phrase tables with two and one table by length with
  // three, that is 13 + 585 + 62 + 3 = 663 lists.
  MOTOR_MIEMBROS_DEL_CATALOGO(MOTOR_RECORRER_MIEMBRO)
#undef MOTOR_RECORRER_MIEMBRO
}

}  // namespace motor
