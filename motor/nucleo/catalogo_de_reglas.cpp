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
#define MOTOR_SOLTAR_MIEMBRO(numero, Tipo, nombre, origen, papel) soltar_miembro(nombre);
  MOTOR_MIEMBROS_DEL_CATALOGO(MOTOR_SOLTAR_MIEMBRO)
#undef MOTOR_SOLTAR_MIEMBRO
}

void catalogo_de_reglas(CatalogoDeReglas& c) noexcept {
#define MOTOR_VACIAR_MIEMBRO(numero, Tipo, nombre, origen, papel) c.nombre = vacio(static_cast<const Tipo*>(nullptr), numero);
  MOTOR_MIEMBROS_DEL_CATALOGO(MOTOR_VACIAR_MIEMBRO)
#undef MOTOR_VACIAR_MIEMBRO

  // The members whose words are written (NAME.txt in a sub-folder of motor/datos, one file
  // per member), each filled as its row's source says, over the empty member above.
#define MOTOR_ORIGEN_sin_lista(nombre)
#define MOTOR_ORIGEN_lista(nombre) c.nombre = datos::nombre;
#define MOTOR_ORIGEN_como_conjunto(nombre) c.nombre = como_conjunto(datos::nombre);
#define MOTOR_LLENAR_MIEMBRO(numero, Tipo, nombre, origen, papel) MOTOR_ORIGEN_##origen(nombre)
  MOTOR_MIEMBROS_DEL_CATALOGO(MOTOR_LLENAR_MIEMBRO)
#undef MOTOR_LLENAR_MIEMBRO
#undef MOTOR_ORIGEN_como_conjunto
#undef MOTOR_ORIGEN_lista
#undef MOTOR_ORIGEN_sin_lista
}

std::shared_ptr<const CatalogoDeReglas> nuevo_catalogo_de_reglas() {
  auto c = std::make_shared<CatalogoDeReglas>();
  catalogo_de_reglas(*c);
  return c;
}

}  // namespace motor
