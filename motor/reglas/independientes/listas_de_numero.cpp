/*
 * Turns a mask of enabled packs into lists of pointers to the catalogue's phrase tables. Fixed
 * arrays pair each pack bit with a catalogue member, and one pass over them keeps the rows whose
 * bit is set. The joint list also records, group by group, which indices were filled, so a table's
 * index can be traced back to its group. The lists own nothing: the catalogue must outlive them.
 */
#include "motor/reglas/independientes/listas_de_numero.h"

#include "motor/datos/tablas_de_huellas.h"
#include "motor/nucleo/pasada_de_las_reglas.h"
#include "motor/nucleo/catalogo_de_reglas.h"

namespace motor {
namespace {

struct EntradaDeLista {
  uint32_t paquete;
  // A pointer to member, not an address, so the arrays stay constexpr and work with whichever
  // catalogue the caller passes.
  const TablaDeFrases CatalogoDeReglas::*miembro;
};

constexpr EntradaDeLista kDeNumero[] = {
    {kPaqueteEspanol, &CatalogoDeReglas::frases_de_numero_es},
    {kPaqueteIngles, &CatalogoDeReglas::frases_de_numero_en},
    {kPaqueteAustraliano, &CatalogoDeReglas::frases_de_numero_au},
    {kPaquetePortugues, &CatalogoDeReglas::frases_de_numero_pt},
    {kPaqueteFrances, &CatalogoDeReglas::frases_de_numero_fr},
    {kPaqueteBritanico, &CatalogoDeReglas::frases_de_numero_gb},
    {kPaqueteEstadounidense, &CatalogoDeReglas::frases_de_numero_generico_eeuu},
    {kPaqueteIrlandes, &CatalogoDeReglas::frases_de_numero_generico_irlanda},
    {kPaqueteItaliano, &CatalogoDeReglas::frases_de_numero_it},
    {kPaqueteAleman, &CatalogoDeReglas::frases_de_numero_de},
};

// Row order within an array sets the order of the tables in the list.
constexpr EntradaDeLista kDeReferencia[] = {
    {kPaqueteEspanol, &CatalogoDeReglas::frases_de_referencia_es},
    {kPaqueteAleman, &CatalogoDeReglas::frases_de_referencia_de},
    {kPaqueteFrances, &CatalogoDeReglas::frases_de_referencia_fr},
    {kPaqueteItaliano, &CatalogoDeReglas::frases_de_referencia_it},
};

constexpr EntradaDeLista kDeRegistro[] = {
    {kPaqueteAustraliano, &CatalogoDeReglas::frases_de_registro_au},
    {kPaqueteBritanico, &CatalogoDeReglas::frases_de_registro_gb},
    {kPaqueteIrlandes, &CatalogoDeReglas::frases_de_registro_ie},
    {kPaqueteEstadounidense, &CatalogoDeReglas::frases_de_registro_eeuu},
    {kPaqueteEspanol, &CatalogoDeReglas::frases_de_registro_es},
    {kPaqueteFrances, &CatalogoDeReglas::frases_de_registro_fr},
    {kPaqueteAleman, &CatalogoDeReglas::frases_de_registro_de},
    {kPaqueteItaliano, &CatalogoDeReglas::frases_de_registro_it},
    {kPaquetePortugues, &CatalogoDeReglas::frases_de_registro_pt},
};

// Appends the tables of `entradas` whose pack is on, marking their places in `grupo`.
void anadir(ListaConjuntaDeNumeros& l, std::span<const EntradaDeLista> entradas, const CatalogoDeReglas& c,
            uint32_t mascara, uint64_t& grupo) noexcept {
  for (const EntradaDeLista& e : entradas) {
    if ((mascara & e.paquete) == 0) continue;
    // The bit is taken before cuantas advances, so it names the slot filled below; the same table
    // also gets its bit in grupo.
    if (e.miembro == &CatalogoDeReglas::frases_de_registro_eeuu) l.de_registro_eeuu |= uint64_t{1} << l.cuantas;
    grupo |= uint64_t{1} << l.cuantas;
    // Nothing checks the bound here: with every pack on, 10 + 1 + 4 + 9 tables fill
    // kMaximoDeListasDeNumero exactly, so a new row needs a larger maximum.
    l.tablas[l.cuantas++] = &(c.*e.miembro);
  }
}

}  // namespace

const TablaDeFrases& frases_que_excluyen_el_numero_de_identificacion() noexcept { return datos::frases_que_excluyen_el_numero_de_identificacion; }

ListaDeNumeroPorPaquete listas_de_numero_por_paquete(const CatalogoDeReglas& catalogo, uint32_t mascara) noexcept {
  ListaDeNumeroPorPaquete l;
  for (const EntradaDeLista& e : kDeNumero)
    if (mascara & e.paquete) l.tablas[l.cuantas++] = &(catalogo.*e.miembro);
  return l;
}

// Skipped packs leave no gaps, so indices depend on the mask. With only the Spanish bit set, the
// tables take indices 0 to 3, giving de_numero 1, excluyente 2, de_referencia 4 and de_registro 8.
ListaConjuntaDeNumeros lista_conjunta_de_numeros(const CatalogoDeReglas& catalogo, uint32_t mascara) noexcept {
  ListaConjuntaDeNumeros l;
  anadir(l, kDeNumero, catalogo, mascara, l.de_numero);
  l.excluyente = uint64_t{1} << l.cuantas;
  // Added whatever the mask, so the list is never empty; sin_paquetes() tells when this is its
  // sole table.
  l.tablas[l.cuantas++] = &frases_que_excluyen_el_numero_de_identificacion();
  anadir(l, kDeReferencia, catalogo, mascara, l.de_referencia);
  anadir(l, kDeRegistro, catalogo, mascara, l.de_registro);
  return l;
}

}  // namespace motor
