#include "motor/reglas/idiomas/pase_espanol.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "motor/reglas/idiomas/pase_italiano.h"
#include "motor/reglas/idiomas/pase_portugues.h"
#include "motor/reglas/idiomas/pases_latinos_de_prueba.h"

namespace motor {
namespace {

std::string del_pase(const std::string& texto) { return tramos_del_pase(detectar_en_espanol, texto); }

TEST(PaseEspanol, Sonda) {
  std::ifstream f("/tmp/esp/carta.txt");
  std::stringstream s;
  s << f.rdbuf();
  std::cout << del_pase(s.str()) << "\n";
  for (const char* n : {"/tmp/esp/ficha.txt", "/tmp/esp/referto.txt", "/tmp/esp/x.txt"}) {
    std::ifstream g(n);
    std::stringstream t;
    t << g.rdbuf();
    std::cout << n << "\nES " << del_pase(t.str()) << "\nPT " << tramos_del_pase(detectar_en_portugues, t.str())
              << "\nIT " << tramos_del_pase([](std::string_view a, std::span<const TramoDePalabra> b, const CatalogoDeReglas& c, std::vector<Tramo>& d) { detectar_en_italiano(a, b, c, d); }, t.str()) << "\n";
  }
}

}  // namespace
}  // namespace motor
