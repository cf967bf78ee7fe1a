#include "motor/reglas/etapas_de_las_reglas.h"

#include <algorithm>
#include <cstring>

#include "motor/reglas/personas/lineas_y_celdas.h"
#include "motor/reglas/personas/pasada_de_personas.h"
#include "motor/reglas/personas/nombres_y_documentos.h"
#include "motor/nucleo/categorias.h"
#include "motor/nucleo/claves_del_hilo.h"
#include "motor/reglas/independientes/reconocedores_independientes.h"
#include "motor/reglas/paises/australia.h"
#include "motor/reglas/paises/gran_bretana.h"
#include "motor/reglas/paises/matriculas_y_codigos.h"
#include "motor/reglas/paises/singapur.h"
#include "motor/reglas/paises/irlanda.h"
#include "motor/reglas/paises/irlanda_por_palabra.h"
#include "motor/reglas/paises/nueva_zelanda.h"
#include "motor/reglas/paises/pps_y_banca_britanica.h"
#include "motor/reglas/paises/paquete_aleman.h"
#include "motor/reglas/paises/suiza.h"
#include "motor/reglas/paises/austria.h"
#include "motor/reglas/paises/belgica.h"
#include "motor/reglas/paises/estados_unidos.h"
#include "motor/reglas/paises/estados_unidos_por_palabra.h"
#include "motor/reglas/paises/espana_por_palabra.h"
#include "motor/reglas/paises/liechtenstein_y_monaco.h"
#include "motor/reglas/paises/paquete_espanol.h"
#include "motor/reglas/paises/canada.h"
#include "motor/reglas/paises/latinoamerica_por_palabra.h"
#include "motor/reglas/paises/luxemburgo.h"
#include "motor/reglas/paises/uruguay_panama_y_costa_rica.h"
#include "motor/reglas/paises/brasil.h"
#include "motor/reglas/paises/paquete_ingles.h"
#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/reglas/organizaciones/columnas_de_tablas.h"
#include "motor/reglas/paises/paquete_frances.h"
#include "motor/reglas/organizaciones/identificadores_franceses.h"
#include "motor/reglas/organizaciones/identificadores_portugueses.h"
#include "motor/reglas/paises/paquete_italiano.h"
#include "motor/reglas/paises/paquete_portugues.h"
#include "motor/reglas/paises/rib_frances.h"
#include "motor/reglas/paises/candidatos_numericos.h"
#include "motor/reglas/paises/nombres_tras_frases_de_los_idiomas.h"
#include "motor/reglas/transversales/nombres/repaso_de_nombres_propios.h"
#include "motor/reglas/transversales/pasadas_sobre_los_tramos.h"
#include "motor/reglas/transversales/redeteccion_de_fragmentos.h"

namespace motor {
namespace {

// ---- Gates ----------------------------------------------------------------------------

// Travel-document zones are written with '<' fillers; a text without one never needs the
// zone recogniser, and memchr finds that out a vector at a time.
bool hay_menor_que(const PasadaDeLasReglas& p) {
  return !p.texto.empty() && std::memchr(p.texto.data(), '<', p.texto.size()) != nullptr;
}

// Money amounts run only when the call does not switch them off; a run given no set keeps
// them off, as the default set does.
bool importes_encendidos(const PasadaDeLasReglas& p) { return !p.apagadas.contiene(categoria::kImporte); }

// The Irish identifiers take the place of the United States block when only they are on.
bool irlandes_sin_estadounidense(const PasadaDeLasReglas& p) {
  return (p.mascara_de_paquetes & kPaqueteEstadounidense) == 0 && (p.mascara_de_paquetes & kPaqueteIrlandes) != 0;
}

// With both packs on, the Irish identifiers follow the United States walks.
bool con_el_paquete_irlandes(const PasadaDeLasReglas& p) { return (p.mascara_de_paquetes & kPaqueteIrlandes) != 0; }

// The re-detection of labelled fragments never nests, and has nothing to do without labels.
bool hay_fichas_fuera_de_la_anidada(const PasadaDeLasReglas& p) {
  return !p.anidada && !p.fichas_de_nombres.empty();
}

// ---- The frame's own stages -----------------------------------------------------------

void etapa_de_nombres(PasadaDeLasReglas& p) {
  p.rangos.vaciar();
  // The word answers of the name stage (labels, company verdicts) are remembered for this run only.
  empezar_corrida_de_memorias(p.memorias);
  const size_t primera = p.tramos.size();
  // Both layout passes read the same lines: they are cut once.
  const std::vector<TramoDePalabra> lineas = lineas_de_la_maqueta(p.texto);
  // So are the lines with a tab, read as records by the first and as table rows by the second.
  CeldasDeLasLineasConTabulador celdas_con_tabulador;
  p.rangos_de_nombres_vistos = reconocer_nombres_y_documentos(p.texto, lineas, p.catalogo, p.tramos, p.rangos,
                                                              &p.memorias, &celdas_con_tabulador);
  NombresDePersona nombres =
      detectar_nombres_de_persona(p.texto, lineas, p.catalogo, p.tramos, p.rangos, &p.memorias, &celdas_con_tabulador);
  p.entradas_de_nombres = std::move(nombres.entradas);
  p.fichas_de_nombres = std::move(nombres.fichas);
  // Kept for the table column pass.
  p.regiones_de_tablas = std::move(nombres.regiones);
  p.columnas_de_tablas = std::move(nombres.columnas);

  const ContextoDeRevision contexto{p.texto, p.catalogo, &p.memorias};
  RevisionDePersonas revision{contexto, std::span<const Tramo>(p.tramos).subspan(primera)};
  std::vector<RangoDeBytes> quitar;
  while (const std::optional<RangoDeBytes> r = revisar_personas_halladas(revision)) quitar.push_back(*r);
  if (!quitar.empty()) quitar_rangos_revisados(p, quitar);
  terminar_corrida_de_memorias(p.memorias);
}

bool hay_columnas_de_tablas(const PasadaDeLasReglas& p) { return !p.columnas_de_tablas.empty(); }

void etapa_de_columnas(PasadaDeLasReglas& p) {
  repasar_columnas_de_tablas(p.texto, p.catalogo.rotulos_de_telefono, p.columnas_de_tablas, p.tramos);
}

void etapa_de_palabras(PasadaDeLasReglas& p) {
  p.palabras = palabras_y_formas_del_texto(p.texto, p.formas);
}

void etapa_del_bucle_de_palabras(PasadaDeLasReglas& p) { recorrer_palabras(p.tablas.por_palabra, p); }

// ---- The shapes the per-word recognisers accept ----
//
// Each filter is read off its recogniser's own first tests of word i: for a word of any
// other shape the recogniser returns before it pushes or remembers anything, whatever the
// neighbouring words hold. A test runs every row with and without its filter over texts of
// every shape and requires the same spans.

constexpr uint16_t todo_salvo(uint16_t rasgos) { return static_cast<uint16_t>(kRasgosDeLosBytes & ~rasgos); }

constexpr FormaAceptada con_cifras(uint8_t minimo = 1) { return {kRasgoCifra, 0, 0, UINT32_MAX, minimo}; }
constexpr FormaAceptada de_largo(uint32_t minimo, uint32_t maximo) { return {0, 0, minimo, maximo, 0}; }
// Capitals A-Z and nothing else.
constexpr FormaAceptada solo_mayusculas(uint32_t minimo, uint32_t maximo) {
  return {kRasgoMayuscula, todo_salvo(kRasgoMayuscula), minimo, maximo, 0};
}
// Digits 0-9 and nothing else.
constexpr FormaAceptada solo_cifras(uint32_t minimo, uint32_t maximo) {
  return {kRasgoCifra, todo_salvo(kRasgoCifra), minimo, maximo, 0};
}
constexpr FormaAceptada tras_mayuscula(uint32_t minimo, uint32_t maximo) {
  return {kRasgoEmpiezaPorMayuscula, 0, minimo, maximo, 0};
}
// Digits, with capitals A-Z and hyphens beside them and nothing else.
constexpr FormaAceptada cifras_mayusculas_y_guiones(uint32_t maximo = UINT32_MAX) {
  return {kRasgoCifra, todo_salvo(kRasgoCifra | kRasgoMayuscula | kRasgoGuion), 0, maximo, 0};
}
// Shape `a` for words that open with one of the digits `primeras` names.
constexpr FormaAceptada abierta_por(FormaAceptada a, uint16_t primeras) {
  a.requiere = static_cast<uint16_t>(a.requiere | kRasgoEmpiezaPorCifra);
  a.primeras = primeras;
  return a;
}
// Shape `a` for words that open with one of the letters `iniciales` names, in either case.
constexpr FormaAceptada abierta_por_letra(FormaAceptada a, uint32_t iniciales) {
  a.iniciales = iniciales;
  return a;
}
// A plate that opens with a capital: capitals, digits and hyphens within `maximo` bytes.
constexpr FormaAceptada placa_tras_mayuscula(uint32_t minimo, uint32_t maximo) {
  return {kRasgoEmpiezaPorMayuscula, todo_salvo(kRasgoMayuscula | kRasgoCifra | kRasgoGuion), minimo, maximo, 0};
}

// An address: the word holds its at sign, or the next word opens with it (a space read
// before the at sign), or the gap after the word holds the "¿" an at sign becomes in
// another code page.
constexpr FiltroDePalabra kFiltroDeCorreos =
    filtro_de(FormaAceptada{kRasgoArroba}, FormaAceptada{kRasgoSiguienteConArroba}, FormaAceptada{kRasgoHuecoNoAscii});
// A name is read only right after the span the address row has just pushed at the same
// word, and no earlier stage pushes an address: outside the address shapes there is none.
constexpr FiltroDePalabra kFiltroDeNombresAnteCorreos = kFiltroDeCorreos;
// An IBAN (15 bytes and more), an ISIN (12) or user@1.2.3.4 (9 and more, its at sign):
// ASCII, with digits.
constexpr FiltroDePalabra kFiltroDeIbanIsinIpv4 =
    filtro_de(FormaAceptada{kRasgoCifra, kRasgoNoAscii, 15}, FormaAceptada{kRasgoCifra, kRasgoNoAscii, 12, 12},
              FormaAceptada{kRasgoCifra | kRasgoArroba, kRasgoNoAscii, 9});
// Four dotted groups of digits, an optional "/" and a prefix length written with digits and "+".
constexpr FiltroDePalabra kFiltroDeNumerosConPuntos = filtro_de(
    FormaAceptada{kRasgoCifra | kRasgoPunto, todo_salvo(kRasgoCifra | kRasgoPunto | kRasgoBarra | kRasgoOtro), 7});
// A listed prefix has more than eight bytes after it; an unlisted key is 24 bytes at least.
constexpr FiltroDePalabra kFiltroDeClaves = filtro_de(de_largo(9, UINT32_MAX));
// The letters and digits a compact identifier keeps apart by spaces, hyphens, dots and
// underscores: no other script, no at sign, no slash.
constexpr uint16_t kFueraDeUnIdentificador = kRasgoNoAscii | kRasgoArroba | kRasgoBarra;
// Eight digits and a letter, compact or glued to their label, or eight digits and a lone letter.
constexpr FiltroDePalabra kFiltroDeDni = filtro_de(FormaAceptada{kRasgoCifra, kFueraDeUnIdentificador, 0, UINT32_MAX, 8});
// Province, number and control apart by slashes: digits and "/" only, 12 bytes at least.
constexpr FiltroDePalabra kFiltroDeSeguridadSocial =
    filtro_de(FormaAceptada{kRasgoCifra | kRasgoBarra, todo_salvo(kRasgoCifra | kRasgoBarra), 12});
// NIE, CIF and the K, L and M numbers have seven digits at least and, as its dispatch reads
// them, 8 or 9 bytes, or more with the separators the compact form drops; "finca" and "real"
// open a land-registry number, read on from by their "f" in five letters and their "r" in
// four: most words of four or five letters open with neither.
constexpr FiltroDePalabra kFiltroDeIdentidadFiscal =
    filtro_de(FormaAceptada{kRasgoCifra, kFueraDeUnIdentificador, 8, 9, 7},
              FormaAceptada{kRasgoCifra | kRasgoGuion, kFueraDeUnIdentificador, 10, UINT32_MAX, 7},
              FormaAceptada{kRasgoCifra | kRasgoPunto, kFueraDeUnIdentificador, 10, UINT32_MAX, 7},
              FormaAceptada{kRasgoCifra | kRasgoOtro, kFueraDeUnIdentificador, 10, UINT32_MAX, 7},
              abierta_por_letra(FormaAceptada{0, todo_salvo(kRasgoMayuscula | kRasgoMinuscula), 5, 5}, iniciales_de('f')),
              abierta_por_letra(FormaAceptada{0, todo_salvo(kRasgoMayuscula | kRasgoMinuscula), 4, 4}, iniciales_de('r')));
// CURP, RFC, CLABE and NSS: digits among capitals, "&", "Ñ" and hyphens; as its dispatch
// reads them, the CURP and the RFC in 12 bytes at least, the CLABE and the NSS digits and
// hyphens after a digit, where no group of digits stands one space before: the run would
// start there.
constexpr FiltroDePalabra kFiltroMexicano =
    filtro_de(FormaAceptada{kRasgoCifra, kRasgoMinuscula | kRasgoPunto | kRasgoBarra | kRasgoArroba, 12},
              FormaAceptada{kRasgoEmpiezaPorCifra, todo_salvo(kRasgoCifra | kRasgoGuion) | kRasgoTrasGrupoDeCifras});
// Every Argentine number opens with a digit, at the lengths its dispatch reads: the CUIT's
// eleven digits with hyphens and dots in 11 to 15 bytes, or the procedure number's alone;
// the CBU's 22 digits, alone, in blocks of 8 and 14, or with a hyphen between them; the
// DNI's seven or eight digits with their two dots.
constexpr FiltroDePalabra kFiltroArgentino = filtro_de(
    FormaAceptada{kRasgoEmpiezaPorCifra, todo_salvo(kRasgoCifra | kRasgoGuion | kRasgoPunto), 11, 15, 11},
    solo_cifras(8, 8), solo_cifras(22, 22),
    FormaAceptada{kRasgoEmpiezaPorCifra | kRasgoGuion, todo_salvo(kRasgoCifra | kRasgoGuion), 23, 23, 22},
    FormaAceptada{kRasgoEmpiezaPorCifra | kRasgoPunto, todo_salvo(kRasgoCifra | kRasgoPunto), 9, 10, 7});
// A RUT has seven digits at least, dots and hyphens between them and its "Nº" before: as its
// dispatch reads them, its hyphen or the "Nº" glued to it, or seven or eight digits alone. A
// plate opens with a capital within eight bytes, four at most without a hyphen and digits,
// six at most with them.
constexpr uint16_t kFueraDeUnRut = kRasgoArroba | kRasgoBarra | kRasgoOtro;
constexpr uint16_t kFueraDeUnaPlaca = todo_salvo(kRasgoMayuscula | kRasgoCifra | kRasgoGuion);
constexpr FiltroDePalabra kFiltroChileno =
    filtro_de(FormaAceptada{kRasgoCifra | kRasgoGuion, kFueraDeUnRut, 0, UINT32_MAX, 7},
              FormaAceptada{kRasgoCifra | kRasgoNoAscii, kFueraDeUnRut, 0, UINT32_MAX, 7}, solo_cifras(7, 8),
              FormaAceptada{kRasgoEmpiezaPorMayuscula | kRasgoGuion, kFueraDeUnaPlaca, 1, 8},
              FormaAceptada{kRasgoEmpiezaPorMayuscula, kFueraDeUnaPlaca, 1, 4},
              FormaAceptada{kRasgoEmpiezaPorMayuscula | kRasgoCifra, kFueraDeUnaPlaca, 5, 6});
// Its checks, as its dispatch hands them the words: the RUT a word outside ASCII (its "Nº"),
// seven digits at least, dotted or not, before a hyphen and the check character, or seven
// or eight digits alone; the plate a capital first among capitals,
// digits and hyphens, within eight bytes with a hyphen, else four, or six with digits.
constexpr PartePorPalabra kPartesChilenas[] = {
    {rut_chileno_de_la_palabra,
     filtro_de(FormaAceptada{kRasgoNoAscii},
               FormaAceptada{kRasgoCifra | kRasgoGuion,
                             todo_salvo(kRasgoCifra | kRasgoPunto | kRasgoGuion | kRasgoMayuscula | kRasgoMinuscula), 0,
                             UINT32_MAX, 7},
               solo_cifras(7, 8))},
    {patente_chilena_de_la_palabra,
     filtro_de(FormaAceptada{kRasgoEmpiezaPorMayuscula | kRasgoGuion, kFueraDeUnaPlaca, 0, 8},
               FormaAceptada{kRasgoEmpiezaPorMayuscula, todo_salvo(kRasgoMayuscula | kRasgoCifra), 0, 4},
               FormaAceptada{kRasgoEmpiezaPorMayuscula | kRasgoCifra, todo_salvo(kRasgoMayuscula | kRasgoCifra), 0, 6})},
};
// NIT, identity and professional numbers have three digits at least; a plate as the Chilean,
// three bytes at least.
constexpr FiltroDePalabra kFiltroColombiano =
    filtro_de(FormaAceptada{kRasgoCifra, kRasgoArroba | kRasgoBarra | kRasgoOtro, 0, UINT32_MAX, 3},
              placa_tras_mayuscula(3, 8));
// Its checks, as its dispatch and the NIT's own first reading hand them the words: the NIT
// a word outside ASCII (a number sign first), or digits and dots, a digit first, with its
// hyphen and check digit or dotted in eleven bytes; the identity number 4 to 10 digits,
// alone or with dots in 4 to 13 bytes; the plate a capital first within eight bytes of
// capitals, digits and hyphens, with a hyphen, or three capitals alone, or six bytes with
// digits; the professional card three to seven digits, alone or dotted (four at least then,
// within nine bytes), or with its "-T" (within eleven), where a word that is no digits
// stands among the four before it: its lists' entries open with letters.
constexpr PartePorPalabra kPartesColombianas[] = {
    {nit_colombiano_de_la_palabra,
     filtro_de(FormaAceptada{kRasgoNoAscii},
               FormaAceptada{kRasgoEmpiezaPorCifra | kRasgoGuion, todo_salvo(kRasgoCifra | kRasgoPunto | kRasgoGuion), 0,
                             UINT32_MAX, 7},
               FormaAceptada{kRasgoEmpiezaPorCifra | kRasgoPunto, todo_salvo(kRasgoCifra | kRasgoPunto), 11, 11, 9})},
    {identidad_colombiana_de_la_palabra,
     filtro_de(solo_cifras(4, 10), FormaAceptada{kRasgoCifra | kRasgoPunto, todo_salvo(kRasgoCifra | kRasgoPunto), 4, 13, 4})},
    {placa_colombiana_de_la_palabra,
     filtro_de(FormaAceptada{kRasgoEmpiezaPorMayuscula | kRasgoGuion, kFueraDeUnaPlaca, 0, 8}, solo_mayusculas(3, 3),
               FormaAceptada{kRasgoEmpiezaPorMayuscula | kRasgoCifra, kFueraDeUnaPlaca, 6, 6})},
    {tarjeta_profesional_colombiana_de_la_palabra,
     filtro_de(FormaAceptada{kRasgoCifra, todo_salvo(kRasgoCifra) | kRasgoTrasCifrasSolas, 3, 7},
               FormaAceptada{kRasgoCifra | kRasgoPunto, todo_salvo(kRasgoCifra | kRasgoPunto) | kRasgoTrasCifrasSolas, 5,
                             9, 4},
               FormaAceptada{kRasgoCifra | kRasgoGuion | kRasgoMayuscula,
                             todo_salvo(kRasgoCifra | kRasgoPunto | kRasgoGuion | kRasgoMayuscula) | kRasgoTrasCifrasSolas,
                             5, 11, 3})},
};
// As its dispatch reads them: the register, DNI, foreigner card and RUC numbers of 3 to 12
// digits alone; the DNI with its check character after a hyphen in 10 bytes; and a plate of
// capitals, digits and hyphens in 3, 4 or 6 bytes, or within 8 with a hyphen.
constexpr FiltroDePalabra kFiltroPeruano = filtro_de(
    solo_cifras(3, 12),
    FormaAceptada{kRasgoCifra | kRasgoGuion, kRasgoNoAscii | kRasgoArroba | kRasgoPunto | kRasgoBarra | kRasgoOtro,
                  10, 10, 3},
    FormaAceptada{0, kFueraDeUnaPlaca, 3, 4}, FormaAceptada{0, kFueraDeUnaPlaca, 6, 6},
    FormaAceptada{kRasgoGuion, kFueraDeUnaPlaca, 1, 8});
// Its checks, as its dispatch hands them the words: the RUC eleven digits, the DNI eight
// or ten bytes with a hyphen, the foreigner card 6 to 12 digits, the plate a capital or a
// digit first among capitals, digits and hyphens in 3, 4 or 6 bytes or within 8 with a
// hyphen (capitals alone only in 3, as four or six of them join no next word to a plate's
// digits), and the register number 3 to 6 digits where a word that is no digits stands among
// the four before it, as its list's entries open with letters.
constexpr PartePorPalabra kPartesPeruanas[] = {
    {ruc_peruano_de_la_palabra, filtro_de(solo_cifras(11, 11))},
    {dni_peruano_de_la_palabra, filtro_de(solo_cifras(8, 8), FormaAceptada{kRasgoGuion, 0, 10, 10})},
    {carne_peruano_de_la_palabra, filtro_de(solo_cifras(6, 12))},
    {placa_peruana_de_la_palabra,
     filtro_de(FormaAceptada{kRasgoEmpiezaPorCifra | kRasgoGuion, kFueraDeUnaPlaca, 0, 8},
               FormaAceptada{kRasgoEmpiezaPorMayuscula | kRasgoGuion, kFueraDeUnaPlaca, 0, 8},
               FormaAceptada{kRasgoEmpiezaPorCifra, kFueraDeUnaPlaca, 3, 4},
               FormaAceptada{kRasgoEmpiezaPorMayuscula, kFueraDeUnaPlaca, 3, 3},
               FormaAceptada{kRasgoEmpiezaPorMayuscula | kRasgoCifra, kFueraDeUnaPlaca, 4, 4},
               FormaAceptada{kRasgoEmpiezaPorCifra, kFueraDeUnaPlaca, 6, 6},
               FormaAceptada{kRasgoEmpiezaPorMayuscula | kRasgoCifra, kFueraDeUnaPlaca, 6, 6})},
    {colegiatura_peruana_de_la_palabra,
     filtro_de(FormaAceptada{kRasgoCifra, todo_salvo(kRasgoCifra) | kRasgoTrasCifrasSolas, 3, 6})},
};
// Six or seven digits and the check digit, or eight digits; a digit first, dots and a
// hyphen between them.
constexpr FiltroDePalabra kFiltroDeCedulaUruguaya = filtro_de(FormaAceptada{
    kRasgoEmpiezaPorCifra, todo_salvo(kRasgoCifra | kRasgoPunto | kRasgoGuion), 0, UINT32_MAX, 7});
// Its groups of 2, 6 and 4 digits apart by hyphens or dots, "UY" before them, the first
// word holding the first two at least: as its dispatch reads them, the first group alone in
// 2 bytes or 4 with "UY", or the whole number in 12 to 17.
constexpr uint16_t kFueraDeUnRutUruguayo = todo_salvo(kRasgoCifra | kRasgoMayuscula | kRasgoPunto | kRasgoGuion);
constexpr FiltroDePalabra kFiltroDeRutUruguayo = filtro_de(FormaAceptada{kRasgoCifra, kFueraDeUnRutUruguayo, 2, 2, 2},
                                                           FormaAceptada{kRasgoCifra, kFueraDeUnRutUruguayo, 4, 4, 2},
                                                           FormaAceptada{kRasgoCifra, kFueraDeUnRutUruguayo, 12, 17, 2});
// Three capitals and their number, or a plate of capitals, digits and one hyphen, within
// eight bytes, a capital first.
constexpr FiltroDePalabra kFiltroDeCodigosConLetras = filtro_de(placa_tras_mayuscula(3, 8));
// Cédula, social-security number, RUC and plate: digits, capitals and hyphens; as its
// dispatch reads them, a word without a hyphen is a plate's two or six bytes (two capitals
// join its digits) or a social-security number of six to nine digits.
constexpr FiltroDePalabra kFiltroPanameno =
    filtro_de(FormaAceptada{kRasgoCifra | kRasgoGuion, todo_salvo(kRasgoCifra | kRasgoMayuscula | kRasgoGuion)},
              FormaAceptada{0, todo_salvo(kRasgoCifra | kRasgoMayuscula), 2, 2},
              FormaAceptada{kRasgoCifra, todo_salvo(kRasgoCifra | kRasgoMayuscula), 6, 6}, solo_cifras(7, 9));
// The shapes its checks go on with, as its own dispatch reads them: a hyphen among digits
// and capitals within 12 bytes; a plate of capitals and digits in 3 to 7 bytes, or a postcode
// of five digits; an identity or DIMEX number of 9 to 12 digits; and the one-digit group or
// the one to three capitals that open a number or a plate (a pair of digits opens none).
constexpr FiltroDePalabra kFiltroCostarricense = filtro_de(
    FormaAceptada{kRasgoCifra | kRasgoGuion, todo_salvo(kRasgoCifra | kRasgoMayuscula | kRasgoGuion), 0, 12},
    FormaAceptada{kRasgoCifra, todo_salvo(kRasgoCifra | kRasgoMayuscula), 3, 7}, solo_cifras(9, 12),
    solo_cifras(1, 1), solo_mayusculas(1, 3));
// Its checks, as its dispatch hands them the words of digits and hyphens: the identity
// number one digit, or 9 to 11 bytes, or a hyphen within 11; the legal-person number one
// digit, or 10 or 12 bytes; the DIMEX 11 or 12 digits; and the postcode five digits. The
// plate, among capitals, digits and hyphens, takes its prefix of one to three capitals, or
// a hyphen, or as the plate itself reads the word, three to six digits alone or three
// capitals and three digits; not after a group of digits, as no word of its two lists
// opens with a digit.
constexpr uint16_t kFueraDeCifrasYGuiones = todo_salvo(kRasgoCifra | kRasgoGuion);
constexpr PartePorPalabra kPartesCostarricenses[] = {
    {cedula_fisica_costarricense_de_la_palabra,
     filtro_de(FormaAceptada{kRasgoCifra, kFueraDeCifrasYGuiones, 1, 1},
               FormaAceptada{kRasgoCifra, kFueraDeCifrasYGuiones, 9, 11},
               FormaAceptada{kRasgoCifra | kRasgoGuion, kFueraDeCifrasYGuiones, 0, 11})},
    {cedula_juridica_costarricense_de_la_palabra,
     filtro_de(FormaAceptada{kRasgoCifra, kFueraDeCifrasYGuiones, 1, 1},
               FormaAceptada{kRasgoCifra, kFueraDeCifrasYGuiones, 10, 10},
               FormaAceptada{kRasgoCifra, kFueraDeCifrasYGuiones, 12, 12})},
    {dimex_costarricense_de_la_palabra, filtro_de(solo_cifras(11, 12))},
    {placa_costarricense_de_la_palabra,
     filtro_de(solo_mayusculas(1, 3), FormaAceptada{kRasgoGuion, kFueraDeUnaPlaca | kRasgoTrasGrupoDeCifras},
               FormaAceptada{kRasgoCifra, todo_salvo(kRasgoCifra) | kRasgoTrasGrupoDeCifras, 3, 6},
               FormaAceptada{kRasgoEmpiezaPorMayuscula | kRasgoCifra, todo_salvo(kRasgoMayuscula | kRasgoCifra), 6, 6})},
    {codigo_postal_costarricense_de_la_palabra, filtro_de(solo_cifras(5, 5))},
};
// Sort codes, accounts and references hold digits; a share code is capitals and digits, in
// groups of three, in one word of nine or with two hyphens in eleven bytes.
constexpr FiltroDePalabra kFiltroDeBancaBritanica =
    filtro_de(con_cifras(), solo_mayusculas(3, 3), solo_mayusculas(9, 9),
              FormaAceptada{kRasgoMayuscula | kRasgoGuion, todo_salvo(kRasgoMayuscula | kRasgoGuion), 11, 11});
// Its steps, as each reads the word before it pushes: the sort code's pair of digits or
// its six digits and hyphens in eight bytes, or the account's eight digits; the share
// code's capitals and digits in three or nine bytes, or with its hyphens in eleven; and
// the reference's digits. The phrases of the sort code, the account and the bank details,
// the share code's label and the reference's end with a letter, and all are read back from
// the word: a group one space after a group of digits has a digit there, and none goes on.
constexpr PartePorPalabra kPartesDeLaBancaBritanica[] = {
    {sucursal_y_cuenta_britanicas_de_la_palabra,
     filtro_de(FormaAceptada{kRasgoCifra, todo_salvo(kRasgoCifra) | kRasgoTrasGrupoDeCifras, 2, 2},
               FormaAceptada{kRasgoCifra, todo_salvo(kRasgoCifra) | kRasgoTrasGrupoDeCifras, 8, 8},
               FormaAceptada{kRasgoCifra | kRasgoGuion, todo_salvo(kRasgoCifra | kRasgoGuion) | kRasgoTrasGrupoDeCifras, 8,
                             8, 6})},
    {codigo_britanico_para_compartir_de_la_palabra,
     filtro_de(FormaAceptada{0, todo_salvo(kRasgoMayuscula | kRasgoCifra) | kRasgoTrasGrupoDeCifras, 3, 3},
               FormaAceptada{0, todo_salvo(kRasgoMayuscula | kRasgoCifra) | kRasgoTrasGrupoDeCifras, 9, 9},
               FormaAceptada{kRasgoGuion,
                             todo_salvo(kRasgoMayuscula | kRasgoCifra | kRasgoGuion) | kRasgoTrasGrupoDeCifras, 11, 11})},
    {referencia_bancaria_britanica_de_la_palabra,
     filtro_de(FormaAceptada{kRasgoCifra, kRasgoTrasGrupoDeCifras, 0, UINT32_MAX, 1})},
};
// Four labelled digits, or the first three of a dashed telephone number, whose area code
// opens with 2 to 9.
constexpr FiltroDePalabra kFiltroEstadounidense =
    filtro_de(solo_cifras(4, 4), abierta_por(solo_cifras(3, 3), primeras_cifras('2', '3', '4', '5', '6', '7', '8', '9')));
// PPS numbers, Dublin telephone numbers and sort codes open with a digit within 11 bytes, at
// the lengths its dispatch reads: the pair that opens a Dublin number or a sort code, the
// sort code's 6 or 8 bytes, the PPS number's 8 or 9 and the Dublin number's 9 or 11. The
// sort code is six digits, with two hyphens in 8 bytes; the PPS number and the Dublin
// number of 9 bytes are ASCII letters and digits, seven digits at least; in 11 the Dublin
// number is its nine digits and two hyphens.
constexpr FiltroDePalabra kFiltroIrlandes =
    filtro_de(FormaAceptada{kRasgoEmpiezaPorCifra, 0, 2, 2, 2}, solo_cifras(6, 6),
              FormaAceptada{kRasgoEmpiezaPorCifra | kRasgoGuion, todo_salvo(kRasgoCifra | kRasgoGuion), 8, 8, 6},
              FormaAceptada{kRasgoEmpiezaPorCifra, todo_salvo(kRasgoCifra | kRasgoLetra), 8, 9, 7},
              FormaAceptada{kRasgoEmpiezaPorCifra | kRasgoGuion, todo_salvo(kRasgoCifra | kRasgoGuion), 11, 11, 9});
// Every Brazilian number holds digits within 36 bytes, in ASCII without an at sign; a random
// PIX key is 36 bytes with hyphens.
constexpr FiltroDePalabra kFiltroBrasileno =
    filtro_de(FormaAceptada{kRasgoCifra, kRasgoNoAscii | kRasgoArroba | kRasgoOtro, 1, 36},
              FormaAceptada{kRasgoGuion, kRasgoNoAscii | kRasgoArroba | kRasgoOtro, 36, 36});
// Its dispatch lets digits alone go after a word that opens with a digit, none of its lists
// holding an entry that does, but for the lengths whose walks read on (10, 11 and 14): a
// group one space after a group of digits is asked only at those lengths. Of its written
// forms, a word with letters and digits alone is only the CNPJ's 14 bytes or the card's
// number, a digit first and four digits at least; every other one holds a separator.
constexpr PartePorPalabra kPartesBrasilenas[] = {
    {brasilenos_de_la_palabra,
     filtro_de(FormaAceptada{kRasgoCifra, todo_salvo(kRasgoCifra) | kRasgoTrasGrupoDeCifras},
               FormaAceptada{kRasgoCifra, todo_salvo(kRasgoCifra), 10, 11}, de_largo(14, 14),
               FormaAceptada{kRasgoGuion}, FormaAceptada{kRasgoPunto}, FormaAceptada{kRasgoBarra},
               FormaAceptada{kRasgoEmpiezaPorCifra | kRasgoMayuscula, 0, 0, UINT32_MAX, 4},
               FormaAceptada{kRasgoEmpiezaPorCifra | kRasgoMinuscula, 0, 0, UINT32_MAX, 4})},
};
// Bank, branch, account and key in one word of 23 bytes, or the bank's five digits.
constexpr FiltroDePalabra kFiltroDeRibFrances =
    filtro_de(solo_cifras(5, 5), FormaAceptada{kRasgoEmpiezaPorCifra, 0, 23, 23});
// Numbers of digits alone; numbers with digits among capitals and separators that open with
// a capital or hold a slash, as its dispatch reads them (one that opens with a digit and
// holds anything else is none of its); "LU", a plate's two capitals or a register letter
// before their digits.
constexpr FiltroDePalabra kFiltroLuxemburgues =
    filtro_de(solo_cifras(0, UINT32_MAX),
              FormaAceptada{kRasgoEmpiezaPorMayuscula | kRasgoCifra,
                            kRasgoMinuscula | kRasgoNoAscii | kRasgoArroba | kRasgoOtro},
              FormaAceptada{kRasgoBarra | kRasgoCifra, kRasgoMinuscula | kRasgoNoAscii | kRasgoArroba | kRasgoOtro},
              tras_mayuscula(1, 2));
// The register's letters, "A" to "K".
constexpr uint32_t kRegistroLuxemburgues =
    iniciales_de('A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K');
// Its checks, as its dispatch and their own first reading of the word hand them the words:
// the national number digits alone within 13 bytes, not a group after another one space
// before it; the VAT number "L" first, "LU" alone or
// with its digits; the register number "A" to "K" first, alone or before its digits and
// dots; the plate two capitals alone, or with four digits in six bytes or seven with a
// hyphen, or four or five digits; the land parcel a slash; the postcode "L-" and four
// digits; and the mobile number three digits, which must open with "6".
constexpr PartePorPalabra kPartesLuxemburguesas[] = {
    {matricula_luxemburguesa_de_la_palabra,
     filtro_de(FormaAceptada{kRasgoCifra, todo_salvo(kRasgoCifra) | kRasgoTrasGrupoDeCifras, 1, 13})},
    {iva_luxemburgues_de_la_palabra,
     filtro_de(abierta_por_letra(solo_mayusculas(2, 2), iniciales_de('L')),
               abierta_por_letra(FormaAceptada{kRasgoEmpiezaPorMayuscula | kRasgoCifra,
                                               todo_salvo(kRasgoMayuscula | kRasgoCifra), 3, 10},
                                 iniciales_de('L')))},
    {registro_luxemburgues_de_la_palabra,
     filtro_de(abierta_por_letra(tras_mayuscula(1, 1), kRegistroLuxemburgues),
               abierta_por_letra(FormaAceptada{kRasgoEmpiezaPorMayuscula | kRasgoCifra,
                                               todo_salvo(kRasgoMayuscula | kRasgoCifra | kRasgoPunto)},
                                 kRegistroLuxemburgues))},
    {placa_luxemburguesa_de_la_palabra,
     filtro_de(solo_mayusculas(2, 2),
               FormaAceptada{kRasgoEmpiezaPorMayuscula | kRasgoCifra, todo_salvo(kRasgoMayuscula | kRasgoCifra), 6, 6},
               FormaAceptada{kRasgoEmpiezaPorMayuscula | kRasgoCifra | kRasgoGuion,
                             todo_salvo(kRasgoMayuscula | kRasgoCifra | kRasgoGuion), 7, 7},
               solo_cifras(4, 5))},
    {parcela_luxemburguesa_de_la_palabra, filtro_de(FormaAceptada{kRasgoBarra})},
    {codigo_postal_luxemburgues_de_la_palabra,
     filtro_de(abierta_por_letra(FormaAceptada{kRasgoEmpiezaPorMayuscula | kRasgoGuion | kRasgoCifra,
                                               todo_salvo(kRasgoMayuscula | kRasgoGuion | kRasgoCifra), 6, 6},
                                 iniciales_de('L')))},
    {movil_luxemburgues_de_la_palabra, filtro_de(abierta_por(solo_cifras(3, 3), primeras_cifras('6')))},
};
// As its dispatch reads them: digits alone of 1 to 6 bytes (the house number's group, the
// register number before its letter, the postcode, the social-insurance number's first four)
// or of 8 to 10 (the nine-digit and tax numbers, the social-insurance number whole); digits
// and small letters of the register number in 2 to 7 bytes; the written tax number's nine
// digits with a slash in 11 bytes; and every other number a capital opens ("AT", "ATU",
// "FN", "KG" or a district before its digits), in ASCII without an at sign. Without digits,
// the district and its capitals, alone or joined by a hyphen, or the land-register word
// written out.
constexpr uint16_t kFueraDeUnNumeroAustriaco = kRasgoNoAscii | kRasgoArroba | kRasgoOtro;
constexpr FiltroDePalabra kFiltroAustriaco =
    filtro_de(solo_cifras(1, 6), solo_cifras(8, 10),
              FormaAceptada{kRasgoCifra | kRasgoMinuscula, todo_salvo(kRasgoCifra | kRasgoMinuscula), 2, 7},
              FormaAceptada{kRasgoCifra | kRasgoBarra,
                            todo_salvo(kRasgoCifra | kRasgoGuion | kRasgoPunto | kRasgoBarra), 11, 11, 9},
              FormaAceptada{kRasgoEmpiezaPorMayuscula | kRasgoCifra, kFueraDeUnNumeroAustriaco},
              solo_mayusculas(1, 3),
              FormaAceptada{kRasgoEmpiezaPorMayuscula | kRasgoGuion, todo_salvo(kRasgoMayuscula | kRasgoGuion), 3, 8},
              FormaAceptada{kRasgoEmpiezaPorMayuscula, todo_salvo(kRasgoMayuscula | kRasgoMinuscula), 17, 17});
// Of the words its filter takes, those its dispatch asks a check of on their own shape and
// first byte: digits alone, digits with small letters or a slash, a hyphen after a capital,
// a capital and eight digits in nine bytes, one or two capitals (every district is), and
// any other word a capital opens only with "A", "F" or "K", as its codes and words do.
constexpr PartePorPalabra kPartesAustriacas[] = {
    {austriacos_de_la_palabra,
     filtro_de(FormaAceptada{kRasgoCifra, todo_salvo(kRasgoCifra)},
               FormaAceptada{kRasgoCifra | kRasgoMinuscula, todo_salvo(kRasgoCifra | kRasgoMinuscula)},
               FormaAceptada{kRasgoCifra | kRasgoBarra}, FormaAceptada{kRasgoEmpiezaPorMayuscula | kRasgoGuion},
               FormaAceptada{kRasgoEmpiezaPorMayuscula | kRasgoCifra, 0, 9, 9, 8}, solo_mayusculas(1, 2),
               abierta_por_letra(tras_mayuscula(0, UINT32_MAX), iniciales_de('A', 'F', 'K')))},
};
// Numbers, program accounts and postcodes of digits with capitals or hyphens, or the four
// capitals of a Quebec health card before its digits; of digits alone, as its dispatch reads
// them, the insurance number's group of three, the card's group of four, and the nine or ten
// digits of the insurance and business numbers and of a card. Both groups open their number,
// which another group one space before would join: they are let go after one. With capitals
// or hyphens, at the lengths its dispatch reads: the postcode's 3, 6 or 7 bytes, a capital
// first; the Quebec card's 12, the business number's 15 to 17 and a card's 12 or 15; the
// insurance number's 11.
constexpr uint16_t kFueraDeUnNumeroCanadiense = todo_salvo(kRasgoCifra | kRasgoMayuscula | kRasgoGuion);
constexpr FiltroDePalabra kFiltroCanadiense =
    filtro_de(FormaAceptada{kRasgoEmpiezaPorMayuscula | kRasgoCifra, kFueraDeUnNumeroCanadiense, 3, 7},
              FormaAceptada{kRasgoCifra | kRasgoMayuscula, kFueraDeUnNumeroCanadiense, 12, 17},
              FormaAceptada{kRasgoCifra | kRasgoGuion, kFueraDeUnNumeroCanadiense, 11, 15},
              FormaAceptada{kRasgoCifra, todo_salvo(kRasgoCifra) | kRasgoTrasGrupoDeCifras, 3, 4}, solo_cifras(9, 10),
              solo_mayusculas(4, 4));
// As the Belgian dispatch reads them: the national number's first two digits and a
// telephone zone of two to four, or the postcode's four; the national, enterprise and card
// numbers of 10 to 15 bytes, ten digits at least, with dots and hyphens alone between them;
// a telephone number with a zero first and its groups apart by dots (a slash may end its
// zone); a plate of 7 or 9 bytes, a digit first; and "BE" before an enterprise number,
// alone or joined to it.
constexpr uint16_t kFueraDeUnNumeroConPrefijo = kRasgoMinuscula | kRasgoNoAscii | kRasgoArroba | kRasgoOtro;
// A capital opens only the enterprise number's "BE", with its digits or alone before them.
constexpr FormaAceptada kBelgaConCifra =
    abierta_por_letra(FormaAceptada{kRasgoEmpiezaPorMayuscula | kRasgoCifra, kFueraDeUnNumeroConPrefijo}, iniciales_de('B'));
constexpr FormaAceptada kBelgaDeDosMayusculas = abierta_por_letra(solo_mayusculas(2, 2), iniciales_de('B'));
constexpr FiltroDePalabra kFiltroBelga = filtro_de(
    solo_cifras(2, 4), FormaAceptada{kRasgoCifra, todo_salvo(kRasgoCifra | kRasgoPunto | kRasgoGuion), 10, 15, 10},
    FormaAceptada{kRasgoEmpiezaPorCifra | kRasgoPunto, todo_salvo(kRasgoCifra | kRasgoPunto | kRasgoBarra)},
    FormaAceptada{kRasgoEmpiezaPorCifra, kFueraDeUnNumeroConPrefijo, 7, 7},
    FormaAceptada{kRasgoEmpiezaPorCifra, kFueraDeUnNumeroConPrefijo, 9, 9},
    kBelgaConCifra, kBelgaDeDosMayusculas);
// Its dispatch, asked as two checks of the same words: three digits alone are only a
// telephone's zone, which opens with 0; every other shape of its filter goes to the other.
// A capital opens only the enterprise number's "BE".
constexpr PartePorPalabra kPartesBelgas[] = {
    {comprobaciones_de_belgica_de_la_palabra,
     filtro_de(solo_cifras(2, 2), solo_cifras(4, 4),
               FormaAceptada{kRasgoCifra, todo_salvo(kRasgoCifra | kRasgoPunto | kRasgoGuion), 10, 15, 10},
               FormaAceptada{kRasgoEmpiezaPorCifra | kRasgoPunto, todo_salvo(kRasgoCifra | kRasgoPunto | kRasgoBarra)},
               FormaAceptada{kRasgoEmpiezaPorCifra, kFueraDeUnNumeroConPrefijo, 7, 7},
               FormaAceptada{kRasgoEmpiezaPorCifra, kFueraDeUnNumeroConPrefijo, 9, 9},
               kBelgaConCifra, kBelgaDeDosMayusculas)},
    {comprobaciones_de_belgica_de_la_palabra, filtro_de(abierta_por(solo_cifras(3, 3), primeras_cifras('0')))},
};
// As the Monaco dispatch reads them, digits among capitals and separators: the register
// number's first two digits or its 8 or 9 bytes, the statistics number's 10, the dotted
// mobile number's 11 or its first pair; the plate's four characters, "MC" before them or
// "MC-" joined to them; and "MC" alone.
constexpr FiltroDePalabra kFiltroMonegasco =
    filtro_de(FormaAceptada{kRasgoCifra, kFueraDeUnNumeroConPrefijo, 2, 2},
              FormaAceptada{kRasgoCifra, kFueraDeUnNumeroConPrefijo, 4, 4},
              FormaAceptada{kRasgoCifra, kFueraDeUnNumeroConPrefijo, 7, 11}, solo_mayusculas(2, 2));
// Its dispatch reads 3 to 12 digits alone or a capital first ("FL", "L", a plate's "FL"):
// a number that opens with a digit and holds anything else is none of its.
constexpr FiltroDePalabra kFiltroDeLiechtenstein =
    filtro_de(solo_cifras(3, 12),
              FormaAceptada{kRasgoEmpiezaPorMayuscula | kRasgoCifra,
                            kRasgoMinuscula | kRasgoNoAscii | kRasgoArroba | kRasgoOtro},
              solo_mayusculas(2, 2));
// Their checks, as their dispatch and their own first reading of the word hand them the
// words. Liechtenstein: the numbers 4 to 12 digits alone, a digit but 0 first or five of
// them, or a register number of 15, 17,
// 20 or 22 bytes with a hyphen, "F" or "L" first; the plate "FL" alone or before a hyphen
// or a dot, "F" first; the telephone number's group three digits, 2, 3, 6 or 7 first; the
// postcode four digits, 9 first, alone or after "FL-". Monaco: the register number a digit
// first in 2, 8 or 9 bytes, the statistics number in 10; the plate of four bytes, "MC"
// before it or "MC-" joined to it; the telephone number a pair of digits or four pairs apart
// by dots, 6 or 9 first.
constexpr PartePorPalabra kPartesDeLiechtenstein[] = {
    {numeros_de_liechtenstein_de_la_palabra,
     filtro_de(abierta_por(solo_cifras(4, 12), primeras_cifras('1', '2', '3', '4', '5', '6', '7', '8', '9')),
               solo_cifras(5, 5),
               abierta_por_letra(FormaAceptada{kRasgoEmpiezaPorMayuscula | kRasgoGuion, 0, 15, 15}, iniciales_de('F', 'L')),
               abierta_por_letra(FormaAceptada{kRasgoEmpiezaPorMayuscula | kRasgoGuion, 0, 17, 17}, iniciales_de('F', 'L')),
               abierta_por_letra(FormaAceptada{kRasgoEmpiezaPorMayuscula | kRasgoGuion, 0, 20, 20}, iniciales_de('F', 'L')),
               abierta_por_letra(FormaAceptada{kRasgoEmpiezaPorMayuscula | kRasgoGuion, 0, 22, 22}, iniciales_de('F', 'L')))},
    {matricula_de_liechtenstein_de_la_palabra,
     filtro_de(abierta_por_letra(solo_mayusculas(2, 2), iniciales_de('F')),
               abierta_por_letra(FormaAceptada{kRasgoEmpiezaPorMayuscula | kRasgoGuion}, iniciales_de('F')),
               abierta_por_letra(FormaAceptada{kRasgoEmpiezaPorMayuscula | kRasgoPunto}, iniciales_de('F')))},
    {telefono_de_liechtenstein_de_la_palabra,
     filtro_de(abierta_por(solo_cifras(3, 3), primeras_cifras('2', '3', '6', '7')))},
    {codigo_postal_de_liechtenstein_de_la_palabra,
     filtro_de(abierta_por(solo_cifras(4, 4), primeras_cifras('9')),
               abierta_por_letra(FormaAceptada{kRasgoEmpiezaPorMayuscula | kRasgoGuion | kRasgoCifra,
                                               todo_salvo(kRasgoMayuscula | kRasgoGuion | kRasgoCifra), 7, 7, 4},
                                 iniciales_de('F')))},
};
constexpr PartePorPalabra kPartesMonegascas[] = {
    {rci_y_nis_de_monaco_de_la_palabra,
     filtro_de(FormaAceptada{kRasgoEmpiezaPorCifra, 0, 2, 2}, FormaAceptada{kRasgoEmpiezaPorCifra, 0, 8, 10})},
    {matricula_de_monaco_de_la_palabra,
     filtro_de(abierta_por_letra(solo_mayusculas(2, 2), iniciales_de('M')),
               abierta_por_letra(FormaAceptada{kRasgoEmpiezaPorMayuscula | kRasgoGuion, 0, 7, 7}, iniciales_de('M')),
               de_largo(4, 4))},
    {telefono_de_monaco_de_la_palabra,
     filtro_de(abierta_por(solo_cifras(2, 2), primeras_cifras('6', '9')),
               abierta_por(FormaAceptada{kRasgoCifra | kRasgoPunto, todo_salvo(kRasgoCifra | kRasgoPunto), 11, 11, 8},
                           primeras_cifras('6', '9')))},
};
// Its dispatch reads a capital first (the UID's "CHE", "CH", a canton code, as every code of
// its list), the AHV number's 13 digits in 13 or 16 bytes, or the four digits of a postcode.
constexpr FiltroDePalabra kFiltroSuizo =
    filtro_de(FormaAceptada{kRasgoEmpiezaPorMayuscula | kRasgoCifra,
                            kRasgoMinuscula | kRasgoNoAscii | kRasgoArroba | kRasgoOtro},
              FormaAceptada{kRasgoCifra, kRasgoMinuscula | kRasgoNoAscii | kRasgoArroba | kRasgoOtro, 13, 16, 13},
              solo_cifras(4, 4), solo_mayusculas(2, 2));
// As its dispatch reads them: the identity number and the entity number of eight digits in
// 9 bytes with their capitals, the entity numbers of 10 bytes and six digits at least and
// of 12 with their hyphens; a plate of capitals and digits in 3 to 8 bytes, a capital
// first, or its one to three capitals before its digits; and the postcode's six digits.
constexpr FiltroDePalabra kFiltroDeSingapur = filtro_de(
    FormaAceptada{kRasgoCifra | kRasgoMayuscula, 0, 9, 9, 3}, FormaAceptada{kRasgoCifra, 0, 10, 10, 6},
    FormaAceptada{kRasgoCifra | kRasgoGuion, 0, 12, 12, 8},
    FormaAceptada{kRasgoEmpiezaPorMayuscula | kRasgoCifra, todo_salvo(kRasgoMayuscula | kRasgoCifra), 3, 8},
    solo_mayusculas(1, 3), solo_cifras(6, 6));
// Its checks, as its dispatch hands them the words: the identity number nine bytes, its
// S, T, F, G or M first; the entity numbers six digits at least in 9, 10 or 12 bytes; the plate a
// capital first, capitals and digits within eight bytes, or one to three capitals alone;
// the postcode six digits.
constexpr PartePorPalabra kPartesDeSingapur[] = {
    {paises::identidad_de_singapur_de_la_palabra,
     filtro_de(abierta_por_letra(tras_mayuscula(9, 9), iniciales_de('S', 'T', 'F', 'G', 'M')))},
    {paises::entidad_de_singapur_de_la_palabra,
     filtro_de(FormaAceptada{kRasgoMayuscula, 0, 9, 9, 8}, FormaAceptada{kRasgoCifra, 0, 10, 10, 6},
               FormaAceptada{kRasgoGuion, 0, 12, 12, 8})},
    {paises::matricula_de_singapur_de_la_palabra,
     filtro_de(FormaAceptada{kRasgoEmpiezaPorMayuscula | kRasgoCifra, todo_salvo(kRasgoMayuscula | kRasgoCifra), 3, 8},
               solo_mayusculas(1, 3))},
    {paises::codigo_postal_de_singapur_de_la_palabra, filtro_de(solo_cifras(6, 6))},
};
// The tax number's groups of two or three digits; its eight or nine digits and the business
// number's thirteen; the tax number's hyphened form of 10 or 11 bytes, a digit first; and the
// health index and plates, capitals with digits and hyphens within seven bytes.
constexpr FiltroDePalabra kFiltroNeozelandes = filtro_de(
    solo_cifras(2, 3), solo_cifras(8, 9), solo_cifras(13, 13),
    FormaAceptada{kRasgoEmpiezaPorCifra | kRasgoGuion, todo_salvo(kRasgoCifra | kRasgoGuion), 10, 11},
    FormaAceptada{kRasgoMayuscula, todo_salvo(kRasgoMayuscula | kRasgoCifra | kRasgoGuion), 1, 7});

// Its checks, as its dispatch hands them the words: the numbers of digits alone, of which
// a group after another one space before opens only a business number, of two digits or
// thirteen; both
// numbers of a word a digit opens that holds a hyphen or capitals; the health index, as it
// reads the word, three capitals and two digits first in seven bytes of capitals and
// digits; and the plates capitals.
constexpr PartePorPalabra kPartesNeozelandesas[] = {
    {cifras_neozelandesas_de_la_palabra,
     filtro_de(FormaAceptada{kRasgoCifra, todo_salvo(kRasgoCifra) | kRasgoTrasGrupoDeCifras}, solo_cifras(2, 2),
               solo_cifras(13, 13))},
    {numeros_neozelandeses_de_la_palabra,
     filtro_de(FormaAceptada{kRasgoEmpiezaPorCifra | kRasgoGuion}, FormaAceptada{kRasgoEmpiezaPorCifra | kRasgoMayuscula})},
    {nhi_neozelandes_de_la_palabra,
     filtro_de(FormaAceptada{kRasgoEmpiezaPorMayuscula | kRasgoCifra, todo_salvo(kRasgoMayuscula | kRasgoCifra), 7, 7, 2})},
    {matricula_neozelandesa_de_la_palabra, filtro_de(FormaAceptada{kRasgoMayuscula})},
};

// ---- The tables -----------------------------------------------------------------------

// Every stage in its fixed place. An entry without a function is a recogniser still to
// come: it is filled in where it stands.
constexpr EtapaDeLasReglas kEtapas[] = {
    {"machine-readable zones", 0, hay_menor_que, buscar_zonas_de_lectura_mecanica, false, 0,
     kEmpuja<categoria::kZlm>},
    {"name stage", 0, nullptr, etapa_de_nombres},
    {"IBAN recogniser", 0, nullptr, buscar_iban, false, 0,
     kEmpuja<categoria::kIban>},
    {"money amounts with a currency", 0, importes_encendidos, buscar_importes_con_moneda, false, 0,
     kEmpuja<categoria::kImporte>},
    {"word list", 0, nullptr, etapa_de_palabras},
    {"Spanish plates, supply points, account, verification, cadastral and health-card codes", kPaqueteEspanol, nullptr, buscar_en_el_paquete_espanol, false, paises_de("ES"),
     kEmpuja<categoria::kMatricula, categoria::kCups, categoria::kEsReferencia, categoria::kCcc,
             categoria::kCsv, categoria::kRefCatastral, categoria::kMatriculaEspecial,
             categoria::kTarjetaSanitaria, categoria::kMatriculaM, categoria::kBastidor,
             categoria::kIdentificador, categoria::kPersona, categoria::kOrganizacion, categoria::kDireccion,
             categoria::kFecha>},
    {"person cues by language", 0, nullptr, pistas_de_persona_por_idioma, false, 0, kEmpuja<categoria::kPersona>},
    {"Australian short codes and British, Irish, Italian and German plates", 0, nullptr, paises::buscar_matriculas_y_codigos, false, paises_de("AU GB IE IT DE"),
     kEmpuja<categoria::kAuCode, categoria::kDeMatricula, categoria::kIeMatricula,
             categoria::kItMatriculaAntigua, categoria::kItMatricula, categoria::kItMatriculaMoto,
             categoria::kItMatriculaCiclomotor, categoria::kIdentificador>},
    {"English pack", kPaqueteIngles, nullptr, paquete_ingles, false, 0, kEmpuja<categoria::kPersona, categoria::kDireccion>},
    {"Australian identifiers", kPaqueteAustraliano, nullptr, paises::buscar_identificadores_australianos, false, paises_de("AU"),
     kEmpuja<categoria::kAuPermisoConducir, categoria::kAuTarjetaPermiso, categoria::kAuCrn,
             categoria::kAuPasaporte, categoria::kAuImmiRef, categoria::kAuPlanNumber,
             categoria::kAuCheckedNumber, categoria::kAuRegistroPropiedad, categoria::kAuReference,
             categoria::kAuLabelledCode>},
    {"Portuguese identifiers, codes and plates", kPaquetePortugues, nullptr, buscar_datos_portugueses, false, paises_de("PT"),
     kEmpuja<categoria::kPtLicencia, categoria::kPtRefDocumento, categoria::kPtCodigoCertificado,
             categoria::kPtColegiado, categoria::kPtRefProceso, categoria::kPtTarjetaCiudadano,
             categoria::kPtNumEmpleado, categoria::kPtCpe, categoria::kPtNib, categoria::kPtBi, categoria::kPtNif,
             categoria::kPtNumProceso, categoria::kPtMatricula, categoria::kPtCodigoPostal, categoria::kPtReferencia,
             categoria::kPtCodigoPredial, categoria::kPtNumContrato, categoria::kPtRefFiscal, categoria::kNifIva,
             categoria::kBastidor, categoria::kIdentificador, categoria::kOrganizacion>},
    {"Portuguese pack", kPaquetePortugues, nullptr, paquete_portugues, false, 0,
     kEmpuja<categoria::kPersona, categoria::kOrganizacion, categoria::kDireccion, categoria::kFecha>},
    {"French pack", kPaqueteFrances, nullptr, paquete_frances, false, 0,
     kEmpuja<categoria::kPersona, categoria::kOrganizacion, categoria::kDireccion, categoria::kFecha>},
    {"French register numbers", kPaqueteFrances, nullptr, buscar_datos_franceses, false, paises_de("FR"),
     kEmpuja<categoria::kFrNumExtranjero, categoria::kFrCaf, categoria::kFrPermisoConducir,
             categoria::kFrSeguridadSocial, categoria::kFrNumeroFiscal, categoria::kFrPuntoSuministro,
             categoria::kFrCatastro, categoria::kFrMatricula, categoria::kFrAsociacion, categoria::kFrSiren,
             categoria::kFrSiret, categoria::kPasaporte, categoria::kBastidor, categoria::kIdentificador>},
    {"French per-word name passes", kPaqueteFrances, nullptr, pasadas_por_palabra_francesas, false, 0,
     kEmpuja<categoria::kPersona>},
    {"Italian pack", kPaqueteItaliano, nullptr, paquete_italiano, false, paises_de("IT"),
     kEmpuja<categoria::kItNumExpediente, categoria::kItCatastro, categoria::kItDni, categoria::kItEniCode,
             categoria::kItCodigoFiscal, categoria::kItStpCode, categoria::kItInpsNumber,
             categoria::kItReceta, categoria::kItNifIva, categoria::kItCuentaPostal, categoria::kItNumCausa,
             categoria::kItNumRegistro, categoria::kItTarjetaSanitaria, categoria::kItPermisoConducir,
             categoria::kItPoliza, categoria::kItLocalizador, categoria::kItPermisoResidencia,
             categoria::kItCodigoCliente, categoria::kPersona, categoria::kOrganizacion, categoria::kDireccion,
             categoria::kFecha>},
    {"German pack", kPaqueteAleman, nullptr, paquete_aleman, false, paises_de("DE"),
     kEmpuja<categoria::kDeExpedienteJudicial, categoria::kDeIdAcreedor, categoria::kDeNumCliente,
             categoria::kDeKindergeld, categoria::kDeSeguroMedico, categoria::kDeNumeroFiscal,
             categoria::kDeNumPension, categoria::kDeIdEmpresa, categoria::kBastidor,
             categoria::kIdentificador, categoria::kOrganizacion, categoria::kPersona, categoria::kFecha,
             categoria::kDireccion>},
    {"British identifiers", kPaqueteBritanico, nullptr, paises::buscar_identificadores_britanicos, false, paises_de("GB"),
     kEmpuja<categoria::kGbReference, categoria::kGbClaimNumber, categoria::kGbCaseRef,
             categoria::kGbPermisoConducir, categoria::kGbPrefixedCode, categoria::kGbIhsRef,
             categoria::kGbCodigoPostal, categoria::kGbPermisoResidencia, categoria::kGbNino,
             categoria::kGbRegistroMercantil, categoria::kGbNifIva, categoria::kIdentificador>},
    {"United States identifier block", kPaqueteEstadounidense, nullptr, buscar_identificadores_de_eeuu, false, paises_de("US"),
     kEmpuja<categoria::kUsANumber, categoria::kUsCuentaBancaria, categoria::kUsEin,
             categoria::kUsExpedienteJudicial, categoria::kUsReference, categoria::kUsItin, categoria::kUsMbi,
             categoria::kUsSsn, categoria::kUsUscisReceipt, categoria::kIdentificador>},
    {"United States city, state and ZIP lines", kPaqueteEstadounidense, nullptr, buscar_lineas_de_ciudad_estado_y_zip, false, paises_de("US"),
     kEmpuja<categoria::kDireccion>},
    {"Irish identifiers and postcodes", 0, irlandes_sin_estadounidense, buscar_identificadores_de_irlanda, false, paises_de("IE"),
     kEmpuja<categoria::kIeOng, categoria::kIeEircode, categoria::kIeSchemeRef, categoria::kIePpsnLike,
             categoria::kIeExpedienteJudicial, categoria::kIeRefFiscal, categoria::kIeWrcCase,
             categoria::kIePermisoConducir, categoria::kIdentificador, categoria::kDireccion>},
    // Gated by the United States pack but run for the Irish one (its condition), so its
    // country is not one of its mask's packs.
    {"Irish identifiers and postcodes after the United States block", kPaqueteEstadounidense, con_el_paquete_irlandes,
     buscar_identificadores_de_irlanda, false, paises_de("IE"),
     kEmpuja<categoria::kIeOng, categoria::kIeEircode, categoria::kIeSchemeRef, categoria::kIePpsnLike,
             categoria::kIeExpedienteJudicial, categoria::kIeRefFiscal, categoria::kIeWrcCase,
             categoria::kIePermisoConducir, categoria::kIdentificador, categoria::kDireccion>},
    {"labelled references, passports, VAT and vehicle numbers and short codes", 0, nullptr, buscar_referencias_rotuladas, false, 0,
     kEmpuja<categoria::kPasaporte, categoria::kNifIva, categoria::kReferencia, categoria::kBastidor,
             categoria::kIdentificador>},
    {"numbers and codes with cross-pack context", 0, nullptr, buscar_numeros_con_contexto, false, paises_de("ES AU PT FR GB IT DE US IE"),
     kEmpuja<categoria::kReferencia, categoria::kNumRegistro, categoria::kIdentificador>},
    {"labelled numbers, product keys and dated code shapes", 0, nullptr, numeros_rotulados_y_formas_de_codigo, false, 0,
     kEmpuja<categoria::kIdentificador>},
    {"organisation identifiers, mistyped IBANs and written dates", 0, nullptr, buscar_identificadores_de_organizacion, false, 0,
     kEmpuja<categoria::kIdentificador, categoria::kPendiente, categoria::kFecha>},
    // The loop pushes nothing of its own: its recognisers declare what they push in their rows.
    {"per-word loop", 0, nullptr, etapa_del_bucle_de_palabras},
    // The country checks run inside the candidate loop, candidate by candidate, after the
    // card check and the telephone hand-over of the same candidate.
    {"number candidates: payment cards, telephone hand-over and country checks", 0, nullptr, numeros_tras_el_bucle_de_palabras, false, paises_de("ES AU DE IT PT GB IE"),
     kEmpuja<categoria::kNss, categoria::kAuTfn, categoria::kAuAbn, categoria::kAuAcn, categoria::kAuMedicare,
             categoria::kDeIdFiscal, categoria::kDeNumeroFiscal, categoria::kItCfEmpresa,
             categoria::kItNifIva, categoria::kPtTarjetaSanitaria, categoria::kPtBi, categoria::kPtNif,
             categoria::kPtRefFiscal, categoria::kPtNipc, categoria::kPtNiss, categoria::kGbPaymentRef,
             categoria::kGbHcNumber, categoria::kGbNhsNumber, categoria::kGbUtr, categoria::kGbChiNumber,
             categoria::kIePscNumber, categoria::kIeMprn, categoria::kAuConcessionCard,
             categoria::kAuDvaNumber, categoria::kTarjetaBancaria, categoria::kAuBsb,
             categoria::kIdentificador, categoria::kTelefono>},
    // Spreads the kinds found so far down the columns of the tables the name stage read, so
    // it comes after every recogniser of numbers and names.
    {"table columns", 0, hay_columnas_de_tablas, etapa_de_columnas, false, paises_de("PA"),
     kEmpuja<categoria::kTelefono, categoria::kIdentificador, categoria::kPaCss, categoria::kPersona>},
    // The post-passes over the span list.
    {"Australian account numbers beside branch codes", kPaqueteAustraliano, nullptr,
     etapa_de_cuentas_junto_a_codigos_de_sucursal, false, paises_de("AU"), kEmpuja<categoria::kAuCuentaBancaria>},
    {"weak business numbers", 0, nullptr, etapa_de_numeros_de_empresa_debiles},
    // The proper-noun post-pass: the people found so far, covered at their other places.
    {"post-passes over the span list", 0, nullptr, repasar_nombres_propios_de_la_pasada, false, 0,
     kEmpuja<categoria::kPersona, categoria::kPendiente>},
    {"names set off by commas", 0, nullptr, etapa_de_nombres_entre_comas, false, 0, kEmpuja<categoria::kPersona>},
    {"possessive mentions and the further mentions of those names", 0, nullptr, etapa_de_menciones_posesivas, false, 0,
     kEmpuja<categoria::kPersona>},
    {"unit and floor parts before addresses", 0, nullptr, etapa_de_inicios_de_direcciones},
    {"re-detection of labelled fragments and German companies", 0, hay_fichas_fuera_de_la_anidada,
     redetectar_fragmentos_rotulados},
    {"postal codes cut by a telephone number", 0, nullptr, etapa_de_direcciones_cortadas_por_telefonos},
};

// The chain each word goes through: the head for every mask, then the country blocks.
constexpr EtapaPorPalabra kPorPalabra[] = {
    {"e-mail addresses", 0, nullptr, correos_de_la_palabra, 0,
     kEmpuja<categoria::kCorreo>, kFiltroDeCorreos},
    {"names before e-mail addresses", 0, nullptr, nombre_ante_correo_de_la_palabra, 0,
     kEmpuja<categoria::kPersona>, kFiltroDeNombresAnteCorreos},
    {"IBAN in one word, ISIN and users at IPv4 addresses", 0, nullptr, iban_isin_y_usuarios_ipv4_de_la_palabra, 0,
     kEmpuja<categoria::kIban, categoria::kIsin, categoria::kIdentificador>, kFiltroDeIbanIsinIpv4},
    {"dotted numbers", 0, nullptr, numeros_con_puntos_de_la_palabra, 0,
     kEmpuja<categoria::kIdentificador, categoria::kTelefono>, kFiltroDeNumerosConPuntos},
    {"key-shaped tokens", 0, nullptr, claves_de_la_palabra, 0,
     kEmpuja<categoria::kClave>, kFiltroDeClaves},
    {"Spanish DNI", kPaqueteEspanol, nullptr, dni_de_la_palabra, paises_de("ES"),
     kEmpuja<categoria::kDni>, kFiltroDeDni},
    {"Spanish social-security number", kPaqueteEspanol, nullptr, seguridad_social_de_la_palabra, paises_de("ES"),
     kEmpuja<categoria::kNss>, kFiltroDeSeguridadSocial},
    {"Spanish identity, tax and land-registry numbers", kPaqueteEspanol, nullptr,
     identidad_fiscal_y_registral_de_la_palabra, paises_de("ES"),
     kEmpuja<categoria::kNie, categoria::kCif, categoria::kNifKlm, categoria::kIdentificador>, kFiltroDeIdentidadFiscal},
    {"Mexican identifiers", kPaqueteEspanol, nullptr, mexicanos_de_la_palabra, paises_de("MX"),
     kEmpuja<categoria::kMxCurp, categoria::kMxRfc, categoria::kMxClabe, categoria::kMxNss>, kFiltroMexicano},
    {"Argentine identifiers", kPaqueteEspanol, nullptr, argentinos_de_la_palabra, paises_de("AR"),
     kEmpuja<categoria::kArCuil, categoria::kArCuit, categoria::kArCbu, categoria::kArCvu, categoria::kArDni,
             categoria::kArTramite>, kFiltroArgentino},
    {"Chilean RUT and vehicle plates, Uruguayan identity card of the RUT's shape", kPaqueteEspanol, nullptr, chilenos_de_la_palabra, paises_de("CL UY"),
     kEmpuja<categoria::kClRut, categoria::kClPatente, categoria::kUyCedula>, kFiltroChileno, kPartesChilenas},
    {"Colombian identifiers", kPaqueteEspanol, nullptr, colombianos_de_la_palabra, paises_de("CO"),
     kEmpuja<categoria::kCoNit, categoria::kCoCedula, categoria::kCoCedulaExtranjeria, categoria::kCoPlaca,
             categoria::kNumRegistro>, kFiltroColombiano, kPartesColombianas},
    {"Peruvian identifiers", kPaqueteEspanol, nullptr, peruanos_de_la_palabra, paises_de("PE"),
     kEmpuja<categoria::kPeRuc, categoria::kPeDni, categoria::kPeCarneExtranjeria, categoria::kPePlaca,
             categoria::kNumRegistro>, kFiltroPeruano, kPartesPeruanas},
    {"Uruguayan identity-card number", kPaqueteEspanol, nullptr, cedula_uruguaya_de_la_palabra, paises_de("UY"),
     kEmpuja<categoria::kUyCedula>, kFiltroDeCedulaUruguaya},
    {"Uruguayan tax number", kPaqueteEspanol, nullptr, rut_uruguayo_de_la_palabra, paises_de("UY"),
     kEmpuja<categoria::kUyRut>, kFiltroDeRutUruguayo},
    {"lettered codes and Uruguayan plates", kPaqueteEspanol, nullptr, codigos_con_letras_y_matriculas_uruguayas_de_la_palabra, paises_de("UY"),
     kEmpuja<categoria::kUyMatricula, categoria::kIdentificador>, kFiltroDeCodigosConLetras},
    {"Panamanian identifiers and the names of their table rows", kPaqueteEspanol, nullptr, identificadores_panamenos_de_la_palabra, paises_de("PA"),
     kEmpuja<categoria::kPaCedula, categoria::kPaRuc, categoria::kPaPlaca, categoria::kPaCss,
             categoria::kPersona>, kFiltroPanameno},
    {"Costa Rican identity numbers, plates and postcodes", kPaqueteEspanol, nullptr, numeros_costarricenses_de_la_palabra, paises_de("CR"),
     kEmpuja<categoria::kCrCedula, categoria::kCrCedulaJuridica, categoria::kCrDimex, categoria::kCrPlaca,
             categoria::kDireccion>, kFiltroCostarricense, kPartesCostarricenses},
    {"British bank details and share codes", kPaqueteBritanico, nullptr, banca_britanica_de_la_palabra, paises_de("GB"),
     kEmpuja<categoria::kGbCuentaBancaria, categoria::kGbSortCode, categoria::kGbShareCode,
             categoria::kIdentificador>, kFiltroDeBancaBritanica, kPartesDeLaBancaBritanica},
    {"United States labelled four-digit numbers and dashed telephone numbers", kPaqueteEstadounidense, nullptr, cuatro_cifras_y_telefonos_de_eeuu_de_la_palabra, paises_de("US"),
     kEmpuja<categoria::kIdentificador, categoria::kTelefono>, kFiltroEstadounidense},
    {"Irish PPS numbers, phone numbers and bank details", kPaqueteIrlandes, nullptr, irlanda_de_la_palabra, paises_de("IE"),
     kEmpuja<categoria::kIePpsn, categoria::kIeDatosBancarios, categoria::kTelefono>, kFiltroIrlandes},
    {"Brazilian identifiers", kPaquetePortugues, nullptr, brasilenos_de_la_palabra, paises_de("BR"),
     kEmpuja<categoria::kBrCpf, categoria::kBrCnpj, categoria::kBrRenavam, categoria::kBrRg,
             categoria::kBrCep, categoria::kBrPis, categoria::kBrCns, categoria::kBrTituloElector,
             categoria::kBrClavePix, categoria::kBrCuentaBancaria, categoria::kBrCnh, categoria::kBrMatricula,
             categoria::kNumRegistro>, kFiltroBrasileno, kPartesBrasilenas},
    {"French bank details with key", kPaqueteFrances, nullptr, rib_frances_de_la_palabra, paises_de("FR"),
     kEmpuja<categoria::kFrRib>, kFiltroDeRibFrances},
    {"Swiss identifiers", kPaqueteFrances | kPaqueteItaliano | kPaqueteAleman, nullptr, suizos_de_la_palabra, paises_de("CH"),
     kEmpuja<categoria::kChAhv, categoria::kChUid, categoria::kChEgrid, categoria::kChMatricula,
             categoria::kDireccion>, kFiltroSuizo},
    {"Luxembourg identifier checks", kPaqueteFrances | kPaqueteAleman, nullptr, identificadores_luxemburgueses_de_la_palabra, paises_de("LU"),
     kEmpuja<categoria::kLuMatricule, categoria::kLuOldMatricule, categoria::kLuNifIva, categoria::kLuRcs,
             categoria::kLuMatricula, categoria::kLuCatastro, categoria::kDireccion, categoria::kTelefono>, kFiltroLuxemburgues,
     kPartesLuxemburguesas},
    {"Austrian identifier checks", kPaqueteAleman, nullptr, austriacos_de_la_palabra, paises_de("AT"),
     kEmpuja<categoria::kAtSvnr, categoria::kAtNifIva, categoria::kAtFirmenbuch, categoria::kAtNumeroFiscal,
             categoria::kAtMatricula, categoria::kAtRegistroPropiedad, categoria::kIdentificador,
             categoria::kDireccion>, kFiltroAustriaco, kPartesAustriacas},
    {"Canadian identifier checks", kPaqueteIngles | kPaqueteFrances, nullptr, canadienses_de_la_palabra, paises_de("CA"),
     kEmpuja<categoria::kCaSin, categoria::kCaBn, categoria::kCaTarjetaSanitaria, categoria::kDireccion>, kFiltroCanadiense},
    {"Belgian identifier checks", kPaqueteFrances | kPaqueteAleman, nullptr, comprobaciones_de_belgica_de_la_palabra, paises_de("BE"),
     kEmpuja<categoria::kBeNrn, categoria::kBeNumEmpresa, categoria::kBeDni, categoria::kBeMatricula,
             categoria::kDireccion, categoria::kTelefono>, kFiltroBelga, kPartesBelgas},
    {"Liechtenstein identifier checks", kPaqueteAleman, nullptr, liechtenstein_de_la_palabra, paises_de("LI"),
     kEmpuja<categoria::kLiPeid, categoria::kLiRegistroMercantil, categoria::kLiAhv, categoria::kLiMatricula,
             categoria::kDireccion, categoria::kTelefono>, kFiltroDeLiechtenstein, kPartesDeLiechtenstein},
    {"Monaco identifier checks", kPaqueteFrances, nullptr, monaco_de_la_palabra, paises_de("MC"),
     kEmpuja<categoria::kMcRci, categoria::kMcNis, categoria::kMcMatricula, categoria::kTelefono>, kFiltroMonegasco,
     kPartesMonegascas},
    {"Singapore identifier checks", kPaqueteIngles, nullptr, paises::singapur_de_la_palabra, paises_de("SG"),
     kEmpuja<categoria::kSgNric, categoria::kSgUen, categoria::kSgMatricula, categoria::kDireccion>, kFiltroDeSingapur,
     kPartesDeSingapur},
    {"New Zealand identifier checks", kPaqueteIngles, nullptr, nueva_zelanda_de_la_palabra, paises_de("NZ"),
     kEmpuja<categoria::kNzIrd, categoria::kNzNzbn, categoria::kNzNhi, categoria::kNzMatricula>, kFiltroNeozelandes,
     kPartesNeozelandesas},
};

}  // namespace

std::span<const EtapaDeLasReglas> etapas_de_las_reglas() noexcept { return kEtapas; }
std::span<const EtapaPorPalabra> etapas_por_palabra() noexcept { return kPorPalabra; }

}  // namespace motor
