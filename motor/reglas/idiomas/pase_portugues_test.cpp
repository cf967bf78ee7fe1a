#include "motor/reglas/idiomas/pase_portugues.h"

#include <gtest/gtest.h>

#include <string>

#include "motor/reglas/idiomas/pases_latinos_de_prueba.h"

namespace motor {
namespace {

struct Caso {
  std::string texto, esperado;
};

// The pass as a run calls it, with the words' shapes and numbering, which must change no
// span.
void con_formas_y_numeracion(std::string_view texto, std::span<const TramoDePalabra> palabras,
                             const CatalogoDeReglas& catalogo, std::vector<Tramo>& tramos) {
  const std::vector<FormaDePalabra> formas = formas_de_las_palabras(texto, palabras);
  const NumeracionDePalabras numeracion = numerar_palabras(texto, palabras);
  detectar_en_portugues(texto, palabras, catalogo, tramos, nullptr, formas, &numeracion);
}

void comprobar(std::initializer_list<Caso> casos) {
  for (const Caso& c : casos) {
    EXPECT_EQ(tramos_del_pase(detectar_en_portugues, c.texto), c.esperado) << c.texto;
    EXPECT_EQ(tramos_del_pase(con_formas_y_numeracion, c.texto), c.esperado) << c.texto;
  }
}

TEST(PasePortugues, SinPalabrasNoHayTramos) { comprobar({{"", ""}, {" \n", ""}}); }

TEST(PasePortugues, CepYLugarConContexto) {
  comprobar({
      // Every postcode of the São Paulo area starts with 0.
      {"CEP 01310-100 São Paulo", "238:1:01310-100 São Paulo"},
      {"Endereço: CEP 22041-001 Rio de Janeiro", "238:1:22041-001 Rio de Janeiro"},
      {"CEP 22041-001, Rio de Janeiro", ""},
      {"CEP 22041-001\nRio de Janeiro", "238:1:22041-001\nRio de Janeiro"},
      {"01310-100 São Paulo", ""},
      {"Pedido 22041-001 Rio", ""},
      {"CEP 22041-001 Tel 1234", ""},
      {"CEP 22041-0012 Rio", ""},
  });
}

TEST(PasePortugues, CallesConNumero) {
  comprobar({
      {"Rua das Flores, 123", "238:1:das Flores, 123"},
      {"Avenida Paulista Central, 1578", "238:1:Paulista Central, 1578"},
      {"Rua Augusta nº 45", "238:1:Augusta nº 45"},
      {"R. Augusta, n. 45", "238:1:Augusta, n. 45"},
      {"Rua Augusta 123456", ""},
      {"Rua Augusta 12A", ""},
      {"Rua Augusta; 12", ""},
      {"rua sem nome 12", ""},
  });
}

TEST(PasePortugues, EmpresasAnteFormaJuridica) {
  comprobar({
      {"Transportes Almeida Lda.", "237:1:Transportes Almeida Lda."},
      {"Transportes Almeida LDA", "237:1:Transportes Almeida LDA"},
      {"Transportes Almeida lda", ""},
      {"Construtora Sol S.A.", "237:1:Construtora Sol S.A."},
      {"Construtora Sol SA", ""},
      // A form read again where a name stands before it, after it stood where none did.
      {"lda. Transportes Almeida Lda.", "237:1:Transportes Almeida Lda."},
      {"Grupo Lusitano SGPS", "237:1:Grupo Lusitano SGPS"},
  });
}

TEST(PasePortugues, PersonasTrasSaludoYTratamiento) {
  comprobar({
      {"Prezada Maria Oliveira,\nobrigado.", "236:1:Maria Oliveira"},
      {"Bom dia João Santos,\ntudo bem?", "236:1:João Santos"},
      {"Olá a todos,\nbem-vindos.", ""},
      {"Como disse. Caro João Silva, venha.", ""},
      {"Sr. João Silva", "236:1:João Silva"},
      {"Sr. Dr. João Silva", "236:1:João Silva"},
      {"o senhor Pedro Costa disse", "236:1:Pedro Costa"},
      {"Obrigado, Sr. Pedro Costa.", "236:1:Pedro Costa"},
      {"Sr. João", ""},
      {"Sr. Presidente Lula", ""},
      {"Sr.ª Paula Reis", "236:1:Paula Reis"},
      // A form of address read again further on, after another word or another courtesy.
      {"Sr. João Silva e o Sr. Pedro Costa. Obrigado, Sr. Rui Reis",
       "236:1:João Silva|236:1:Pedro Costa|236:1:Rui Reis"},
  });
}

TEST(PasePortugues, Fechas) {
  comprobar({
      {"Data de nascimento: 12/05/1980", "235:1:12/05/1980"},
      {"Lisboa, a 3 de março de 2025.", "235:1:3 de março de 2025"},
      {"Consulta marcada para 3 de março de 2025.", ""},
      // A label read again where a date follows it, after it stood where none did.
      {"Data de nascimento desconhecida. Data de nascimento: 12/05/1980", "235:1:12/05/1980"},
  });
}

}  // namespace
}  // namespace motor
