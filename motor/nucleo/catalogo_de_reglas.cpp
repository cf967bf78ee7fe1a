#include "motor/nucleo/catalogo_de_reglas.h"

#include <cstddef>

#include "motor/datos/tablas_de_huellas.h"

namespace motor {
namespace {

// The passes address some members by their byte offset; the layout must keep them there.
static_assert(sizeof(ConjuntoDeHuellas) == 32);
static_assert(sizeof(TablaDeFrases) == 120);
static_assert(sizeof(TablaDeFrasesDeTokens) == 384);
static_assert(offsetof(CatalogoDeReglas, frases_ante_nombre_es) == 0xc0);
static_assert(offsetof(CatalogoDeReglas, rotulos_de_telefono) == 21288);

// A seed of its own for every member, fixed: the member's number through a finaliser.
constexpr uint64_t semilla_de_miembro(unsigned numero) noexcept {
  uint64_t x = 0x6f6d627269782d63ULL + numero * 0x9E3779B97F4A7C15ULL;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
  return x ^ (x >> 31);
}

// An empty table still has one bucket bound, as every table does.
constexpr uint32_t kSinCubetas[1] = {0};

ConjuntoDeHuellas vacio(const ConjuntoDeHuellas*, unsigned numero) noexcept {
  return {{kPrestada, nullptr, 0}, semilla_de_miembro(numero)};
}

TablaDeFrases vacio(const TablaDeFrases*, unsigned numero) noexcept {
  TablaDeFrases t;
  t.cortes = {kPrestada, kSinCubetas, 1};
  t.semilla = semilla_de_miembro(numero);
  // The first and the third phrase tables filter nothing.
  if (numero == 11 || numero == 13) {
    for (uint64_t& b : t.iniciales) b = ~uint64_t{0};
    t.largos = ~uint64_t{0};
  }
  return t;
}

TablaDeFrasesDeTokens vacio(const TablaDeFrasesDeTokens*, unsigned numero) noexcept {
  TablaDeFrasesDeTokens t;
  t.semilla = semilla_de_miembro(numero);
  return t;
}

TablaDeHuellasPorLargo vacio(const TablaDeHuellasPorLargo*, unsigned numero) noexcept {
  TablaDeHuellasPorLargo t;
  t.cortes = {kPrestada, kSinCubetas, 1};
  t.semilla = semilla_de_miembro(numero);
  return t;
}

// A seeded fingerprint list of the data as a set: the same fingerprints, the same seed.
ConjuntoDeHuellas como_conjunto(const TablaDeHuellas& t) noexcept {
  return {{kPrestada, t.huellas, t.cuantas}, t.semilla};
}

void soltar_miembro(ConjuntoDeHuellas& m) noexcept { soltar_lista(m.huellas); }
void soltar_miembro(TablaDeFrases& m) noexcept {
  soltar_lista(m.conteos);
  soltar_lista(m.cortes);
  soltar_lista(m.huellas);
}
void soltar_miembro(TablaDeFrasesDeTokens& m) noexcept {
  soltar_lista(m.entradas);
  soltar_lista(m.conteos);
}
void soltar_miembro(TablaDeHuellasPorLargo& m) noexcept {
  soltar_lista(m.largos);
  soltar_lista(m.cortes);
  soltar_lista(m.huellas);
}

}  // namespace

CatalogoDeReglas::~CatalogoDeReglas() {
#define MOTOR_SOLTAR_MIEMBRO(numero, Tipo, nombre, papel) soltar_miembro(nombre);
  MOTOR_MIEMBROS_DEL_CATALOGO(MOTOR_SOLTAR_MIEMBRO)
#undef MOTOR_SOLTAR_MIEMBRO
}

void catalogo_de_reglas(CatalogoDeReglas& c) noexcept {
#define MOTOR_VACIAR_MIEMBRO(numero, Tipo, nombre, papel) c.nombre = vacio(static_cast<const Tipo*>(nullptr), numero);
  MOTOR_MIEMBROS_DEL_CATALOGO(MOTOR_VACIAR_MIEMBRO)
#undef MOTOR_VACIAR_MIEMBRO

  // The members whose words are written (NAME.txt in a sub-folder of motor/datos, one file per member).
  c.rotulos_de_persona = como_conjunto(datos::rotulos_de_persona);
  c.rotulos_de_papel_de_persona = como_conjunto(datos::rotulos_de_papel_de_persona);
  c.rotulos_de_otros_campos = como_conjunto(datos::rotulos_de_otros_campos);
  c.cargos_tras_articulo = como_conjunto(datos::cargos_tras_articulo);
  c.frases_ante_nombre_es = datos::frases_ante_nombre_es;
  c.frases_ante_nombre_en = datos::frases_ante_nombre_en;
  c.rotulos_de_telefono = datos::rotulos_de_telefono;
  c.frases_fiscales_eeuu_1 = datos::frases_fiscales_eeuu_1;
  c.frases_fiscales_eeuu_2 = datos::frases_fiscales_eeuu_2;
  c.frases_fiscales_eeuu_3 = datos::frases_fiscales_eeuu_3;
  c.frases_fiscales_eeuu_4 = datos::frases_fiscales_eeuu_4;
  c.frases_fiscales_eeuu_5 = datos::frases_fiscales_eeuu_5;
  c.frases_de_ruta_bancaria = datos::frases_de_ruta_bancaria;
  c.frases_de_cuenta_bancaria = datos::frases_de_cuenta_bancaria;
  c.frases_de_pps = datos::frases_de_pps;
  c.frases_de_eircode = datos::frases_de_eircode;
  c.frases_de_pps_b = datos::frases_de_pps_b;
  c.frases_de_numero_lf = datos::frases_de_numero_lf;
  c.frases_de_causa_irlanda = datos::frases_de_causa_irlanda;
  c.frases_de_expediente_adj = datos::frases_de_expediente_adj;
  c.frases_de_numero_chy = datos::frases_de_numero_chy;
  c.frases_de_nueve_cifras_irlanda_1 = datos::frases_de_nueve_cifras_irlanda_1;
  c.codigos_de_tribunal = datos::codigos_de_tribunal;
  c.frases_nino = datos::frases_nino;
  // Australian and British identifiers and the short codes and plates before the English pack.
  c.frases_de_codigo_au = datos::frases_de_codigo_au;
  c.frases_de_confianza_au = datos::frases_de_confianza_au;
  c.frases_de_matricula_gb = datos::frases_de_matricula_gb;
  c.frases_au_15 = datos::frases_au_15;
  c.frases_au_16 = datos::frases_au_16;
  c.frases_au_17 = datos::frases_au_17;
  c.etiquetas_au_0 = datos::etiquetas_au_0;
  c.etiquetas_au_1 = datos::etiquetas_au_1;
  c.etiquetas_au_2 = datos::etiquetas_au_2;
  c.etiquetas_au_3 = datos::etiquetas_au_3;
  c.etiquetas_au_4 = datos::etiquetas_au_4;
  c.frases_au_128 = datos::frases_au_128;
  c.frases_de_identificador_gb_1 = datos::frases_de_identificador_gb_1;
  c.frases_de_identificador_gb_2 = datos::frases_de_identificador_gb_2;
  c.frases_permiso_gb = datos::frases_permiso_gb;
  c.frases_gb_75_80_81 = datos::frases_gb_75_80_81;
  c.frases_gb_84 = datos::frases_gb_84;
  c.frases_gb_89 = datos::frases_gb_89;
  c.codigos_de_dos_letras_gb = datos::codigos_de_dos_letras_gb;
  c.contexto_gb_77 = datos::contexto_gb_77;
  c.contexto_gb_88 = datos::contexto_gb_88;
  c.contexto_gb_74 = datos::contexto_gb_74;
  c.frases_de_matricula_ie = datos::frases_de_matricula_ie;
  c.frases_de_matricula_it_1 = datos::frases_de_matricula_it_1;
  c.frases_de_matricula_it_2 = datos::frases_de_matricula_it_2;
  c.frases_de_matricula_it_cerca = datos::frases_de_matricula_it_cerca;
  c.frases_de_codigo_it = datos::frases_de_codigo_it;
  c.frases_de_cif = datos::frases_de_cif;
  c.frases_de_nie = datos::frases_de_nie;
  c.frases_de_documento = datos::frases_de_documento;
  c.frases_de_nss = datos::frases_de_nss;
  c.frases_de_seguridad_social = datos::frases_de_seguridad_social;
  c.frases_de_numero_de_registro = datos::frases_de_numero_de_registro;
  c.frases_de_categoria_119 = datos::frases_de_categoria_119;
  c.lista_de_frases_de_codigo_6 = datos::lista_de_frases_de_codigo_6;
  c.frases_de_cuenta = datos::frases_de_cuenta;
  c.frases_de_codigo_117 = datos::frases_de_codigo_117;
  c.frases_de_tarjeta_sanitaria = datos::frases_de_tarjeta_sanitaria;
  c.frases_de_bastidor = datos::frases_de_bastidor;
  c.frases_de_matricula_especial = datos::frases_de_matricula_especial;
  c.frases_de_matricula_m = datos::frases_de_matricula_m;
  c.frases_de_telefono = datos::frases_de_telefono;
  c.frases_de_telefono_pt = datos::frases_de_telefono_pt;
  c.frases_de_telefono_de = datos::frases_de_telefono_de;
  c.frases_de_fecha = datos::frases_de_fecha;
  c.frases_de_referencia = datos::frases_de_referencia;
  c.frases_de_numero_de_vehiculo = datos::frases_de_numero_de_vehiculo;
  c.frases_de_numero_con_prefijo_de_pais = datos::frases_de_numero_con_prefijo_de_pais;
  c.frases_de_codigo_corto = datos::frases_de_codigo_corto;
  c.frases_de_matricula = datos::frases_de_matricula;
  c.frases_de_tarjeta = datos::frases_de_tarjeta;
  // Context of the country checks on number candidates.
  c.frases_de_nif_1 = datos::frases_de_nif_1;
  c.frases_de_nif_2 = datos::frases_de_nif_2;
  c.frases_de_nif_3 = datos::frases_de_nif_3;
  c.frases_de_nif_4 = datos::frases_de_nif_4;
  c.frases_de_nif_5 = datos::frases_de_nif_5;
  c.frases_de_nif_genericas_1 = datos::frases_de_nif_genericas_1;
  c.frases_de_nif_genericas_2 = datos::frases_de_nif_genericas_2;
  c.frases_de_nif_11 = datos::frases_de_nif_11;
  c.frases_de_abn = datos::frases_de_abn;
  c.frases_de_acn = datos::frases_de_acn;
  c.frases_de_tfn = datos::frases_de_tfn;
  c.frases_de_medicare = datos::frases_de_medicare;
  c.frases_de_bsb = datos::frases_de_bsb;
  c.frases_de_crn = datos::frases_de_crn;
  c.frases_de_numero_43 = datos::frases_de_numero_43;
  c.frases_gb_12 = datos::frases_gb_12;
  c.rotulos_de_numero_generico = datos::rotulos_de_numero_generico;
  c.tabla_de_siglas = datos::tabla_de_siglas;
  // Number, reference and record-number context of each pack, searched together across packs.
  c.frases_de_numero_es = datos::frases_de_numero_es;
  c.frases_de_numero_en = datos::frases_de_numero_en;
  c.frases_de_numero_au = datos::frases_de_numero_au;
  c.frases_de_numero_pt = datos::frases_de_numero_pt;
  c.frases_de_numero_fr = datos::frases_de_numero_fr;
  c.frases_de_numero_gb = datos::frases_de_numero_gb;
  c.frases_de_numero_eeuu_1 = datos::frases_de_numero_eeuu_1;
  c.frases_de_numero_eeuu_2 = datos::frases_de_numero_eeuu_2;
  c.prefijos_de_recibo = datos::prefijos_de_recibo;
  c.frases_de_recibo = datos::frases_de_recibo;
  c.frases_de_referencia_eeuu = datos::frases_de_referencia_eeuu;
  c.frases_de_referencia_eeuu_cerca = datos::frases_de_referencia_eeuu_cerca;
  c.tipos_de_causa = datos::tipos_de_causa;
  c.nombres_de_etiqueta = datos::nombres_de_etiqueta;
  c.calificativos_de_etiqueta = datos::calificativos_de_etiqueta;
  c.frases_de_numero_irlanda_1 = datos::frases_de_numero_irlanda_1;
  c.frases_de_numero_it = datos::frases_de_numero_it;
  c.frases_de_numero_de = datos::frases_de_numero_de;
  c.frases_de_codigo_224_es = datos::frases_de_codigo_224_es;
  c.frases_de_codigo_224_de = datos::frases_de_codigo_224_de;
  c.frases_de_codigo_224_fr = datos::frases_de_codigo_224_fr;
  c.frases_de_codigo_224_it = datos::frases_de_codigo_224_it;
  c.frases_de_codigo_225_au = datos::frases_de_codigo_225_au;
  c.frases_de_codigo_225_gb = datos::frases_de_codigo_225_gb;
  c.frases_de_codigo_225_ie = datos::frases_de_codigo_225_ie;
  c.frases_de_codigo_225_us = datos::frases_de_codigo_225_us;
  c.frases_de_codigo_225_es = datos::frases_de_codigo_225_es;
  c.frases_de_codigo_225_fr = datos::frases_de_codigo_225_fr;
  c.frases_de_codigo_225_de = datos::frases_de_codigo_225_de;
  c.frases_de_codigo_225_it = datos::frases_de_codigo_225_it;
  c.frases_de_codigo_225_pt = datos::frases_de_codigo_225_pt;
  // The German pack's identifier labels.
  c.frases_de_identificador_de_1 = datos::frases_de_identificador_de_1;
  c.frases_de_identificador_de_2 = datos::frases_de_identificador_de_2;
  c.frases_de_pension_de = datos::frases_de_pension_de;
  c.frases_de_codigo_de_27 = datos::frases_de_codigo_de_27;
  c.frases_de_numero_fiscal_de = datos::frases_de_numero_fiscal_de;
  c.frases_de_seguro_de = datos::frases_de_seguro_de;
  c.frases_de_codigo_de_20_1 = datos::frases_de_codigo_de_20_1;
  c.frases_de_codigo_de_20_2 = datos::frases_de_codigo_de_20_2;
  c.frases_de_bastidor_de_226 = datos::frases_de_bastidor_de_226;
  c.frases_de_bastidor_de_233 = datos::frases_de_bastidor_de_233;
  c.frases_de_matricula_de = datos::frases_de_matricula_de;
  c.prefijos_de_clave = datos::prefijos_de_clave;
  // Labels of the Italian identifiers of the codes-and-references pass.
  c.rotulos_italianos = datos::rotulos_italianos;
  c.rotulos_italianos_2 = datos::rotulos_italianos_2;
  c.rotulos_de_iva = datos::rotulos_de_iva;
  c.rotulos_de_iva_2 = datos::rotulos_de_iva_2;
  c.rotulos_de_iva_3 = datos::rotulos_de_iva_3;
  c.rotulos_del_primer_numero = datos::rotulos_del_primer_numero;
  c.rotulos_del_segundo_numero = datos::rotulos_del_segundo_numero;
  c.rotulos_del_tercer_numero = datos::rotulos_del_tercer_numero;
  c.prefijos_de_tres_letras = datos::prefijos_de_tres_letras;
  c.prefijos_de_tres_letras_2 = datos::prefijos_de_tres_letras_2;
  c.rotulos_de_quince_caracteres = datos::rotulos_de_quince_caracteres;
  c.rotulos_de_letras_cifras_letras = datos::rotulos_de_letras_cifras_letras;
  c.rotulos_de_diez_cifras = datos::rotulos_de_diez_cifras;
  c.rotulos_de_ocho_cifras = datos::rotulos_de_ocho_cifras;
  c.rotulos_de_referencia = datos::rotulos_de_referencia;
  c.rotulos_de_diecisiete_cifras = datos::rotulos_de_diecisiete_cifras;
  c.rotulos_de_veinte_cifras = datos::rotulos_de_veinte_cifras;
  c.rotulos_de_diez_con_dos_letras = datos::rotulos_de_diez_con_dos_letras;
  c.rotulos_de_seis_caracteres = datos::rotulos_de_seis_caracteres;
  c.rotulos_de_diez_con_letra = datos::rotulos_de_diez_con_letra;
  c.contexto_de_seis_caracteres = datos::contexto_de_seis_caracteres;
  c.rotulos_de_ocho_a_diez = datos::rotulos_de_ocho_a_diez;
  c.rotulos_de_dieciseis_caracteres = datos::rotulos_de_dieciseis_caracteres;
}

std::shared_ptr<const CatalogoDeReglas> nuevo_catalogo_de_reglas() {
  auto c = std::make_shared<CatalogoDeReglas>();
  catalogo_de_reglas(*c);
  return c;
}

}  // namespace motor
