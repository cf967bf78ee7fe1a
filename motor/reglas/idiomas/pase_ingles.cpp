#include "motor/reglas/idiomas/pase_ingles.h"

#include "motor/datos/tablas_de_huellas.h"
#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/reglas/idiomas/nombres_tras_palabra_guia.h"
#include "motor/reglas/idiomas/nombres_tras_saludo.h"
#include "motor/reglas/idiomas/nombres_tras_tratamiento.h"
#include "motor/reglas/idiomas/palabras_del_pase_ingles.h"
#include "motor/texto/predicados_de_palabras.h"

namespace motor {
namespace {

constexpr std::string_view kUnEspacio[] = {" "};
// After "A/Prof." and the like initials and a colon may stand before the name.
constexpr std::string_view kSeisSeparadores[] = {" ", ". ", ".  ", ".: ", ": ", ".- "};
// Particles that show "Name, Professor X da Silva" is a list of names, not a title.
constexpr std::string_view kParticulas[] = {"da", "de", "do", "das", "dos"};

// The salutations that open an English letter or message before the addressee's name.
constexpr std::string_view kDear[] = {"dear"};
constexpr std::string_view kMyDear[] = {"my", "dear"};
constexpr std::string_view kHi[] = {"hi"};
constexpr std::string_view kHello[] = {"hello"};
constexpr std::string_view kHey[] = {"hey"};
constexpr std::string_view kGoodMorning[] = {"good", "morning"};
constexpr std::string_view kGoodAfternoon[] = {"good", "afternoon"};
constexpr std::string_view kGoodEvening[] = {"good", "evening"};
constexpr FraseDeSaludo kSaludos[] = {kMyDear, kDear, kHi, kHello, kHey, kGoodMorning, kGoodAfternoon, kGoodEvening};
constexpr char32_t kInicialesDeSaludos[] = {U'd', U'm', U'h', U'g'};

enum class TituloAcademico { ninguno, profesor, otro };

TituloAcademico titulo_academico(std::string_view w) noexcept {
  if (w.size() < 6 || w.size() > 11 || (w[0] != 'P' && w[0] != 'A')) return TituloAcademico::ninguno;
  if (w == "Professor") return TituloAcademico::profesor;
  if (w == "A/Prof" || w == "A.Prof" || w == "Assoc/Prof" || w == "A/Professor") return TituloAcademico::otro;
  return TituloAcademico::ninguno;
}

bool es_particula(std::string_view w) noexcept {
  for (std::string_view p : kParticulas)
    if (w == p) return true;
  return false;
}

std::string_view ficha(std::string_view texto, std::span<const TramoDePalabra> palabras, size_t i) noexcept {
  return texto.substr(palabras[i].inicio, palabras[i].fin - palabras[i].inicio);
}

// "Smith, Professor Lee da Costa": a list of surnames and titles, no title before a name.
bool profesor_en_lista(std::string_view texto, std::span<const TramoDePalabra> palabras, size_t i) {
  if (i == 0 || i + 2 >= palabras.size()) return false;
  const std::string_view hueco = texto.substr(palabras[i - 1].fin, palabras[i].inicio - palabras[i - 1].fin);
  return hueco == ", " && es_palabra_capitalizada(ficha(texto, palabras, i - 1)) &&
         es_particula(ficha(texto, palabras, i + 2));
}

}  // namespace

void detectar_en_ingles(std::string_view texto, std::span<const TramoDePalabra> palabras,
                        const CatalogoDeReglas& catalogo, uint32_t idiomas, std::vector<Tramo>& tramos) {
  if ((idiomas & kIdiomaIngles) == 0) return;
  const PredicadoConEntorno admitida{nullptr, palabra_de_nombre_admitida_en_ingles};
  // A name already read after a phrase is not read again from a later word of the same phrase
  // ("Kind regards" and "regards", "Dear" as a title and as a salutation).
  size_t nombre_desde = 0;
  for (size_t i = 0; i < palabras.size(); ++i) {
    if (palabras[i].inicio < nombre_desde) continue;
    const std::string_view w = ficha(texto, palabras, i);
    const size_t antes = tramos.size();
    switch (titulo_academico(w)) {
      case TituloAcademico::profesor:
        if (!profesor_en_lista(texto, palabras, i))
          nombre_tras_tratamiento(texto, palabras, i, i + 1, 3, 2, kUnEspacio, true, tramos);
        break;
      case TituloAcademico::otro:
        nombre_tras_tratamiento(texto, palabras, i, i + 1, 3, 1, kSeisSeparadores, true, tramos);
        break;
      case TituloAcademico::ninguno:
        nombre_tras_frase_de_tratamiento(texto, palabras, i, catalogo.frases_ante_nombre_en, tramos);
        break;
    }
    // One word may open a title, a cue, a salutation and a closing at once: the first rule
    // that reads a name after it is the one kept.
    for (const ReglaDePalabraGuia& regla : reglas_de_palabra_guia_inglesas())
      if (tramos.size() == antes) nombre_tras_palabra_guia(texto, palabras, i, regla, nullptr, admitida, tramos);
    if (tramos.size() == antes && empieza_frase_de_lista(kSaludos, w))
      nombre_tras_saludo(texto, palabras, i, kSaludos, kInicialesDeSaludos, false, tramos);
    if (tramos.size() == antes) nombre_tras_frase_de_cierre(texto, palabras, i, datos::frases_de_cierre_en, tramos);
    if (tramos.size() != antes) nombre_desde = tramos.back().inicio;
  }
}

}  // namespace motor
