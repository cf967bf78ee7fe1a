#include "motor/reglas/idiomas/pase_espanol.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "motor/reglas/idiomas/pases_latinos_de_prueba.h"

namespace motor {
namespace {

std::string del_pase(const std::string& texto) { return tramos_del_pase(detectar_en_espanol, texto); }

TEST(PaseEspanol, Sonda) {
  std::ifstream f("/tmp/esp/carta.txt");
  std::stringstream s;
  s << f.rdbuf();
  std::cout << del_pase(s.str()) << "\n";
}

}  // namespace
}  // namespace motor
