#include "motor/nucleo/pasada_de_las_reglas.h"

#include <algorithm>

#include "motor/nucleo/claves_del_hilo.h"
#include "motor/nucleo/orden_de_tramos.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {

PasadaDeLasReglas::PasadaDeLasReglas(std::string_view t, uint32_t mascara, const Perfil& p, const CatalogoDeReglas& c,
                                     bool a, std::span<const std::string> r, bool o,
                                     ConjuntoDeCategorias apagadas_de_la_llamada)
    : texto(t),
      mascara_de_paquetes(mascara),
      perfil(p),
      catalogo(c),
      anidada(a),
      recordados(r),
      ocr(o),
      apagadas(apagadas_de_la_llamada),
      rangos_de_nombres_vistos(nuevo_conjunto_de_rangos(claves_frescas())) {
  tramos.reserve(32);
}

const std::string& PasadaDeLasReglas::texto_en_minusculas() const {
  if (!minusculas_) minusculas_ = minusculas_completas(texto);
  return *minusculas_;
}

std::string_view PasadaDeLasReglas::palabra_plegada(size_t k) const {
  if (plegada_de_.size() != palabras.size()) {
    size_t bytes = 0;
    for (const TramoDePalabra& w : palabras) bytes += texto_de_la_palabra(texto, w).size();
    plegadas_.clear();
    plegadas_.reserve(bytes);
    plegada_de_.assign(palabras.size(), Plegada{});
  }
  Plegada& p = plegada_de_[k];
  if (p.largo == SIZE_MAX) {
    p.inicio = plegadas_.size();
    plegadas_ += solo_alfanumericos_plegados(texto_de_la_palabra(texto, palabras[k]));
    p.largo = plegadas_.size() - p.inicio;
  }
  return std::string_view(plegadas_).substr(p.inicio, p.largo);
}

const SaltosDeLinea& PasadaDeLasReglas::saltos_de_linea() const {
  if (!saltos_de_linea_) saltos_de_linea_.emplace(texto);
  return *saltos_de_linea_;
}

const SaltosDeLinea& PasadaDeLasReglas::tabuladores() const {
  if (!tabuladores_) tabuladores_.emplace(texto, '\t');
  return *tabuladores_;
}

bool etapa_habilitada(uint32_t paquetes, bool (*condicion)(const PasadaDeLasReglas&),
                      const PasadaDeLasReglas& pasada) {
  if (paquetes != 0 && (pasada.mascara_de_paquetes & paquetes) == 0) return false;
  return condicion == nullptr || condicion(pasada);
}

void ejecutar_etapas(std::span<const EtapaDeLasReglas> etapas, PasadaDeLasReglas& pasada) {
  for (const EtapaDeLasReglas& e : etapas) {
    if (e.ejecutar == nullptr || !etapa_habilitada(e.paquetes, e.condicion, pasada)) continue;
    const size_t antes = pasada.lista().size();
    e.ejecutar(pasada);
    std::vector<Tramo>& lista = pasada.lista();
    if (e.anade_y_reordena && lista.size() > antes && lista.size() >= 2) ordenar_por_posicion(lista);
  }
}

void recorrer_palabras(std::span<const EtapaPorPalabra> por_palabra, PasadaDeLasReglas& pasada) {
  // The gates do not change within the loop, so they are asked once, not once per word.
  struct Activa {
    void (*ejecutar)(PasadaDeLasReglas&, size_t);
    const FiltroDePalabra* filtro;  // none: every word
  };
  std::vector<Activa> activas;
  for (const EtapaPorPalabra& e : por_palabra)
    if (e.ejecutar != nullptr && etapa_habilitada(e.paquetes, e.condicion, pasada))
      activas.push_back({e.ejecutar, e.filtro.todas() ? nullptr : &e.filtro});
  if (activas.empty()) return;
  if (pasada.formas.size() != pasada.palabras.size()) pasada.formas = formas_de_las_palabras(pasada.texto, pasada.palabras);
  // A recogniser may read the word list but never changes it, so the shapes stay those of
  // the words they describe for the whole loop.
  for (size_t i = 0; i < pasada.palabras.size(); ++i) {
    const FormaDePalabra forma = pasada.formas[i];
    for (const Activa& e : activas)
      if (e.filtro == nullptr || e.filtro->acepta(forma)) e.ejecutar(pasada, i);
  }
}

void quitar_rangos_revisados(PasadaDeLasReglas& pasada, std::span<const RangoDeBytes> rangos) {
  ConjuntoDeRangos quitar = nuevo_conjunto_de_rangos(claves_frescas());
  quitar.insert(rangos.begin(), rangos.end());
  std::erase_if(pasada.tramos, [&](const Tramo& t) { return quitar.contains(RangoDeBytes{t.inicio, t.fin}); });
  for (std::vector<RangoDeBytes>* l :
       {&pasada.rangos.para_organizacion, &pasada.rangos.de_listas_de_nombres, &pasada.rangos.de_nombres_revisados,
        &pasada.rangos.de_organizacion_exactos, &pasada.rangos.de_direccion_posible})
    std::erase_if(*l, [&](const RangoDeBytes& r) { return quitar.contains(r); });
  for (const RangoDeBytes& r : rangos) pasada.rangos_de_nombres_vistos.erase(r);
}

}  // namespace motor
