#include "motor/reglas/paises/piezas_latinoamericanas.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "motor/datos/listas_veladas.h"
#include "motor/nucleo/categorias.h"
#include "motor/nucleo/pasada_de_las_reglas.h"
#include "motor/nucleo/perfil.h"
#include "motor/reglas/paises/contexto_del_candidato.h"
#include "motor/texto/formas_de_palabras.h"
#include "motor/texto/plegado.h"

namespace motor {
namespace {

const Perfil& perfil() {
  static const Perfil p = perfil_por_defecto();
  return p;
}

// Texts with keywords near and far, digit groups alone before a number, line feeds, signs
// and characters outside ASCII among the words before it.
constexpr std::string_view kTextos[] = {
    "T.P. 12345-T",
    "Tarjeta Profesional No. 123.456",
    "Rol Único Tributario 12345678",
    "RUT 12345678 y RUT\n12345678",
    "02 123 45 67 02 123 45 67 RUT 02 123 45 67",
    "ES91 2100 0418 4502 0005 1332 ES91 2100",
    "abogado con tarjeta profesional 12345 y T.P.\n 4567",
    "Ñandú 1234 — «RUT» 98765432 · rut: 7654321",
    "1 2 3 4 5 6 7 8 9",
    "\n\n123\n456 789",
    "RUT 4A B2 3C 5D 12345678 T.P. 1A 2B 3C 12345 colegiatura 7X 8Y 123456",
    // Words that open with a keyword's first letter but not with its first two bytes, in
    // either case, with a dot or a byte outside ASCII second, and one too long to be folded
    // on the stack.
    "Ref No. 1234567 Ref No. 1234567",
    "R.U.T 12345678 rUt 7654321 RUTS 12345678 R\xC3\xBCt 1234567 Ru 12345678",
    "ruaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa 12345678",
};

// A walk read through either shortcut answers as the plain walk for every word, with the
// words' shapes and without them.
template <const ListaVelada& kLista>
void comparar_con_la_caminata(const char* nombre) {
  for (const std::string_view texto : kTextos) {
    for (int formas = 0; formas < 2; ++formas) {
      PasadaDeLasReglas p(texto, kPaqueteEspanol, perfil(), *perfil().catalogo, false, {}, false,
                          apagadas_de_serie());
      p.palabras = palabras_del_texto(p.texto);
      if (formas == 1) p.formas = formas_de_las_palabras(p.texto, p.palabras);
      for (size_t i = 0; i < p.palabras.size(); ++i) {
        const bool esperada = palabra_clave_antes(p.texto, p.palabras, i, kLista);
        EXPECT_EQ(latam::clave_antes<kLista>(p, i), esperada) << nombre << " | " << texto << " | " << i;
        const latam::PalabrasAntesDeLaClave antes(p, i);
        EXPECT_EQ(antes.clave<kLista>(), esperada) << nombre << " | " << texto << " | " << i;
        EXPECT_EQ(antes.clave<kLista>(), esperada) << nombre << " asked twice | " << texto << " | " << i;
        // The digits of the words before turn away only walks that find nothing.
        const latam::CifrasAntes cifras = latam::cifras_antes(p, i);
        EXPECT_EQ(cifras == latam::CifrasAntes::kSolas, latam::cifras_solas_antes(p, i))
            << nombre << " | " << texto << " | " << i;
        if (cifras != latam::CifrasAntes::kNo && sin_cifras<kLista>()) {
          EXPECT_FALSE(esperada) << nombre << " after digits | " << texto << " | " << i;
        }
      }
    }
  }
}

TEST(PiezasLatinoamericanas, KeywordShortcutsAnswerAsTheWalk) {
  comparar_con_la_caminata<datos::siglas_de_tarjeta_profesional_co>("siglas TP");
  comparar_con_la_caminata<datos::palabras_de_tarjeta_profesional_co>("palabras TP");
  comparar_con_la_caminata<datos::palabras_de_profesion_co>("profesion");
  comparar_con_la_caminata<datos::siglas_del_rut_cl>("siglas RUT");
  comparar_con_la_caminata<datos::sustantivos_del_nombre_del_rut_cl>("sustantivos RUT");
  comparar_con_la_caminata<datos::adjetivos_del_nombre_del_rut_cl>("adjetivos RUT");
  comparar_con_la_caminata<datos::contexto_nit_co>("NIT");
  comparar_con_la_caminata<datos::contexto_colegiatura_pe>("colegiatura");
}

// The walk finds the keywords these texts hold, so the comparison above sees both answers.
TEST(PiezasLatinoamericanas, TheComparedTextsHoldKeywords) {
  struct Caso {
    std::string_view texto;
    size_t palabra;
  };
  const Caso casos[] = {{"RUT 12345678", 1}, {"Rol Único Tributario 12345678", 3}};
  for (const Caso& c : casos) {
    PasadaDeLasReglas p(c.texto, kPaqueteEspanol, perfil(), *perfil().catalogo, false, {}, false,
                        apagadas_de_serie());
    p.palabras = palabras_del_texto(p.texto);
    p.formas = formas_de_las_palabras(p.texto, p.palabras);
    ASSERT_LT(c.palabra, p.palabras.size()) << c.texto;
    const latam::PalabrasAntesDeLaClave antes(p, c.palabra);
    EXPECT_TRUE(antes.clave<datos::siglas_del_rut_cl>() ||
                (antes.clave<datos::sustantivos_del_nombre_del_rut_cl>() &&
                 antes.clave<datos::adjetivos_del_nombre_del_rut_cl>()))
        << c.texto;
  }
}

}  // namespace
}  // namespace motor
