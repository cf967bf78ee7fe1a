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
  c.frases_de_ssn = datos::frases_de_ssn;
  c.frases_de_itin = datos::frases_de_itin;
  c.frases_de_ein = datos::frases_de_ein;
  c.frases_de_numero_fiscal_eeuu = datos::frases_de_numero_fiscal_eeuu;
  c.frases_de_formulario_fiscal_eeuu = datos::frases_de_formulario_fiscal_eeuu;
  c.frases_de_ruta_bancaria = datos::frases_de_ruta_bancaria;
  c.frases_de_cuenta_bancaria = datos::frases_de_cuenta_bancaria;
  c.frases_de_pps = datos::frases_de_pps;
  c.frases_de_eircode = datos::frases_de_eircode;
  c.frases_de_referencia_fiscal_irlanda = datos::frases_de_referencia_fiscal_irlanda;
  c.frases_de_numero_lf = datos::frases_de_numero_lf;
  c.frases_de_causa_irlanda = datos::frases_de_causa_irlanda;
  c.frases_de_expediente_adj = datos::frases_de_expediente_adj;
  c.frases_de_numero_chy = datos::frases_de_numero_chy;
  c.frases_de_permiso_de_conducir_irlanda = datos::frases_de_permiso_de_conducir_irlanda;
  c.codigos_de_tribunal = datos::codigos_de_tribunal;
  c.frases_nino = datos::frases_nino;
  // Australian and British identifiers and the short codes and plates before the English pack.
  c.frases_de_codigo_au = datos::frases_de_codigo_au;
  c.frases_de_confianza_au = datos::frases_de_confianza_au;
  c.frases_de_matricula_gb = datos::frases_de_matricula_gb;
  c.frases_de_permiso_de_conducir_au = datos::frases_de_permiso_de_conducir_au;
  c.frases_de_tarjeta_de_permiso_au = datos::frases_de_tarjeta_de_permiso_au;
  c.frases_de_crn_con_letra_au = datos::frases_de_crn_con_letra_au;
  c.etiquetas_de_referencia_au = datos::etiquetas_de_referencia_au;
  c.etiquetas_de_titulo_de_propiedad_au = datos::etiquetas_de_titulo_de_propiedad_au;
  c.etiquetas_de_pasaporte_au = datos::etiquetas_de_pasaporte_au;
  c.etiquetas_de_inmigracion_au = datos::etiquetas_de_inmigracion_au;
  c.etiquetas_de_numero_comprobado_au = datos::etiquetas_de_numero_comprobado_au;
  c.frases_de_numero_de_plano_au = datos::frases_de_numero_de_plano_au;
  c.frases_generales_de_identificador_gb = datos::frases_generales_de_identificador_gb;
  c.frases_de_codigo_postal_gb = datos::frases_de_codigo_postal_gb;
  c.frases_permiso_gb = datos::frases_permiso_gb;
  c.frases_de_demanda_y_tribunal_gb = datos::frases_de_demanda_y_tribunal_gb;
  c.frases_de_permiso_de_residencia_gb = datos::frases_de_permiso_de_residencia_gb;
  c.frases_de_iva_gb = datos::frases_de_iva_gb;
  c.codigos_de_tribunal_gb = datos::codigos_de_tribunal_gb;
  c.frases_de_causa_escocesa = datos::frases_de_causa_escocesa;
  c.frases_de_numero_de_empresa_gb = datos::frases_de_numero_de_empresa_gb;
  c.frases_de_referencia_gb = datos::frases_de_referencia_gb;
  c.frases_de_matricula_ie = datos::frases_de_matricula_ie;
  c.frases_de_matricula_de_moto_it = datos::frases_de_matricula_de_moto_it;
  c.frases_de_matricula_it = datos::frases_de_matricula_it;
  c.frases_de_matricula_it_cerca = datos::frases_de_matricula_it_cerca;
  c.frases_de_codigo_it = datos::frases_de_codigo_it;
  c.frases_de_cif = datos::frases_de_cif;
  c.frases_de_nie = datos::frases_de_nie;
  c.frases_de_documento = datos::frases_de_documento;
  c.frases_de_nss = datos::frases_de_nss;
  c.frases_de_seguridad_social = datos::frases_de_seguridad_social;
  c.frases_de_numero_de_registro = datos::frases_de_numero_de_registro;
  c.frases_de_referencia_catastral = datos::frases_de_referencia_catastral;
  c.frases_de_expediente_es = datos::frases_de_expediente_es;
  c.frases_de_cuenta = datos::frases_de_cuenta;
  c.frases_de_csv = datos::frases_de_csv;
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
  c.frases_de_referencia_fiscal_pt = datos::frases_de_referencia_fiscal_pt;
  c.frases_de_bilhete_de_identidade_pt = datos::frases_de_bilhete_de_identidade_pt;
  c.frases_de_nipc_pt = datos::frases_de_nipc_pt;
  c.frases_de_numero_de_utente_pt = datos::frases_de_numero_de_utente_pt;
  c.frases_de_nif_pt = datos::frases_de_nif_pt;
  c.frases_de_numero_de_identificacao_pt = datos::frases_de_numero_de_identificacao_pt;
  c.frases_de_numero_de_documento_pt = datos::frases_de_numero_de_documento_pt;
  c.frases_de_niss_pt = datos::frases_de_niss_pt;
  c.frases_de_abn = datos::frases_de_abn;
  c.frases_de_acn = datos::frases_de_acn;
  c.frases_de_tfn = datos::frases_de_tfn;
  c.frases_de_medicare = datos::frases_de_medicare;
  c.frases_de_bsb = datos::frases_de_bsb;
  c.frases_de_crn = datos::frases_de_crn;
  c.frases_de_dva_au = datos::frases_de_dva_au;
  c.frases_de_referencia_de_pago_gb = datos::frases_de_referencia_de_pago_gb;
  c.rotulos_de_numero_generico = datos::rotulos_de_numero_generico;
  c.tabla_de_siglas = datos::tabla_de_siglas;
  // Number, reference and record-number context of each pack, searched together across packs.
  c.frases_de_numero_es = datos::frases_de_numero_es;
  c.frases_de_numero_en = datos::frases_de_numero_en;
  c.frases_de_numero_au = datos::frases_de_numero_au;
  c.frases_de_numero_pt = datos::frases_de_numero_pt;
  c.frases_de_numero_fr = datos::frases_de_numero_fr;
  c.frases_de_numero_gb = datos::frases_de_numero_gb;
  c.frases_de_numero_generico_eeuu = datos::frases_de_numero_generico_eeuu;
  c.frases_de_licencia_y_registro_eeuu = datos::frases_de_licencia_y_registro_eeuu;
  c.prefijos_de_recibo = datos::prefijos_de_recibo;
  c.frases_de_recibo = datos::frases_de_recibo;
  c.frases_de_referencia_eeuu = datos::frases_de_referencia_eeuu;
  c.frases_de_referencia_eeuu_cerca = datos::frases_de_referencia_eeuu_cerca;
  c.tipos_de_causa = datos::tipos_de_causa;
  c.nombres_de_etiqueta = datos::nombres_de_etiqueta;
  c.calificativos_de_etiqueta = datos::calificativos_de_etiqueta;
  c.frases_de_numero_generico_irlanda = datos::frases_de_numero_generico_irlanda;
  c.frases_de_numero_it = datos::frases_de_numero_it;
  c.frases_de_numero_de = datos::frases_de_numero_de;
  c.frases_de_referencia_es = datos::frases_de_referencia_es;
  c.frases_de_referencia_de = datos::frases_de_referencia_de;
  c.frases_de_referencia_fr = datos::frases_de_referencia_fr;
  c.frases_de_referencia_it = datos::frases_de_referencia_it;
  c.frases_de_registro_au = datos::frases_de_registro_au;
  c.frases_de_registro_gb = datos::frases_de_registro_gb;
  c.frases_de_registro_ie = datos::frases_de_registro_ie;
  c.frases_de_registro_eeuu = datos::frases_de_registro_eeuu;
  c.frases_de_registro_es = datos::frases_de_registro_es;
  c.frases_de_registro_fr = datos::frases_de_registro_fr;
  c.frases_de_registro_de = datos::frases_de_registro_de;
  c.frases_de_registro_it = datos::frases_de_registro_it;
  c.frases_de_registro_pt = datos::frases_de_registro_pt;
  // The German pack's identifier labels.
  c.frases_de_identificador_de_en_aleman = datos::frases_de_identificador_de_en_aleman;
  c.frases_de_identificador_de_en_otros_idiomas = datos::frases_de_identificador_de_en_otros_idiomas;
  c.frases_de_pension_de = datos::frases_de_pension_de;
  c.frases_de_identificador_economico_de = datos::frases_de_identificador_economico_de;
  c.frases_de_numero_fiscal_de = datos::frases_de_numero_fiscal_de;
  c.frases_de_seguro_de = datos::frases_de_seguro_de;
  c.frases_de_numero_de_cliente_de = datos::frases_de_numero_de_cliente_de;
  c.frases_de_relacion_de_cliente_de = datos::frases_de_relacion_de_cliente_de;
  c.frases_de_bastidor_de = datos::frases_de_bastidor_de;
  c.frases_de_vehiculo_sin_bastidor_de = datos::frases_de_vehiculo_sin_bastidor_de;
  c.frases_de_matricula_de = datos::frases_de_matricula_de;
  c.prefijos_de_clave = datos::prefijos_de_clave;
  // Labels of the Italian identifiers of the codes-and-references pass.
  c.rotulos_italianos = datos::rotulos_italianos;
  c.rotulos_de_titular_italiano = datos::rotulos_de_titular_italiano;
  c.rotulos_de_iva = datos::rotulos_de_iva;
  c.rotulos_de_iva_comunitario = datos::rotulos_de_iva_comunitario;
  c.rotulos_de_empresa_ante_iva = datos::rotulos_de_empresa_ante_iva;
  c.rotulos_de_foglio_catastral = datos::rotulos_de_foglio_catastral;
  c.rotulos_de_particella_catastral = datos::rotulos_de_particella_catastral;
  c.rotulos_de_subalterno_catastral = datos::rotulos_de_subalterno_catastral;
  c.prefijo_stp = datos::prefijo_stp;
  c.prefijo_eni = datos::prefijo_eni;
  c.rotulos_de_receta_electronica = datos::rotulos_de_receta_electronica;
  c.rotulos_de_carta_de_identidad_it = datos::rotulos_de_carta_de_identidad_it;
  c.rotulos_de_inps = datos::rotulos_de_inps;
  c.rotulos_de_cuenta_postal = datos::rotulos_de_cuenta_postal;
  c.rotulos_de_numero_de_ruolo = datos::rotulos_de_numero_de_ruolo;
  c.rotulos_de_protocolo = datos::rotulos_de_protocolo;
  c.rotulos_de_pratica = datos::rotulos_de_pratica;
  c.rotulos_de_permiso_de_residencia_it = datos::rotulos_de_permiso_de_residencia_it;
  c.rotulos_de_codigo_de_reserva = datos::rotulos_de_codigo_de_reserva;
  c.rotulos_de_poliza = datos::rotulos_de_poliza;
  c.contexto_de_viaje_de_la_reserva = datos::contexto_de_viaje_de_la_reserva;
  c.rotulos_de_patente_it = datos::rotulos_de_patente_it;
  c.rotulos_de_codigo_de_cliente_it = datos::rotulos_de_codigo_de_cliente_it;
}

std::shared_ptr<const CatalogoDeReglas> nuevo_catalogo_de_reglas() {
  auto c = std::make_shared<CatalogoDeReglas>();
  catalogo_de_reglas(*c);
  return c;
}

}  // namespace motor
