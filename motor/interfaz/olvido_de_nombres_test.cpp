// A name learned through the entry points, then forgotten: what the session memory file
// carries of it, and that the conversation does not learn it again.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "motor/interfaz/motor.h"
#include "motor/interfaz/prueba_de_entradas.h"

namespace motor {
namespace {

using prueba::bytes;
using prueba::en_un_hilo_nuevo;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

constexpr uint32_t kHoy = 20240315;
constexpr std::string_view kTexto = "Escribe a Ana María López Ruiz hoy";
// The offsets count UTF-8 bytes, end exclusive: "Escribe a " takes 10, and the name takes 22
// because í and ó are two bytes each, giving 32.
constexpr std::string_view kTramo = R"([{"start":10,"end":32,"cat":"person","conf":"medium"}])";

std::string tapar(std::string_view texto, std::string_view tramos) {
  return prueba::tomar(motor_tapar_con_tramos(bytes(texto), texto.size(), bytes(tramos), tramos.size()))
      .value_or("<null>");
}

// The three name lists of an exported session file.
struct NombresDelArchivo {
  std::vector<std::string> recordados, aprendidos, olvidados;
};

// Sequential reader over a borrowed view, so the exported string must outlive it. Each read
// advances p_, and fields have to be read in file order.
class Lector {
 public:
  explicit Lector(std::string_view b) : b_(b) {}
  uint64_t entero(size_t ancho) {
    uint64_t v = 0;
    // Little-endian: bytes 2C 01 give 0x2C + (1 << 8) = 300. The cast to uint8_t keeps bytes from
    // 0x80 up from sign-extending, and at() throws if the data ends early.
    for (size_t k = 0; k < ancho; ++k) v |= uint64_t{static_cast<uint8_t>(b_.at(p_ + k))} << (8 * k);
    p_ += ancho;
    return v;
  }
  std::string texto(size_t ancho_del_largo) {
    const size_t n = entero(ancho_del_largo);
    std::string t(b_.substr(p_, n));
    // substr clips a length that overruns the data, but p_ still moves by the full n, so
    // al_final() then reports false.
    p_ += n;
    return t;
  }
  void saltar(size_t n) { p_ += n; }
  bool al_final() const { return p_ == b_.size(); }

 private:
  std::string_view b_;
  size_t p_ = 0;
};

NombresDelArchivo nombres_exportados() {
  const std::string r = prueba::tomar(motor_exportar_conversacion(kHoy)).value_or("");
  EXPECT_TRUE(!r.empty() && r[0] == '\0') << r;
  Lector l(std::string_view(r).substr(1));
  l.saltar(24);
  // The count is read once, in the initializer. The entries of this section and the next are read
  // only to move past them, since their texts vary in length.
  for (uint64_t n = l.entero(2); n > 0; --n) {
    l.texto(2);
    l.entero(4);
  }
  for (uint64_t n = l.entero(4); n > 0; --n) {
    l.texto(2);
    l.texto(4);
  }
  NombresDelArchivo f;
  // The order of the pointers is the order of the lists in the file; swapping them would mislabel
  // the names without a read error.
  for (std::vector<std::string>* lista : {&f.recordados, &f.aprendidos, &f.olvidados})
    for (uint64_t n = l.entero(4); n > 0; --n) lista->push_back(l.texto(2));
  EXPECT_TRUE(l.al_final());
  return f;
}

TEST(OlvidoDeNombres, ElNombreAprendidoYOlvidadoEnElArchivo) {
  en_un_hilo_nuevo([] {
    motor_nueva_conversacion(1);
    const std::string r = tapar(kTexto, kTramo);
    EXPECT_THAT(r, ::testing::EndsWith(R"(,"output":"Escribe a [PERSONA_1] hoy"})"));
    const NombresDelArchivo aprendido = nombres_exportados();
    // Four words give the whole name plus its three adjacent pairs.
    EXPECT_THAT(aprendido.aprendidos, ElementsAre("Ana María López Ruiz", "Ana María", "María López", "López Ruiz"));
    EXPECT_THAT(aprendido.recordados, ElementsAre("Ana María López Ruiz", "Ana María", "María López", "López Ruiz"));
    EXPECT_THAT(aprendido.olvidados, IsEmpty());

    const std::string_view tres = "Ana María López";
    motor_olvidar_valor(bytes(tres), tres.size());
    const NombresDelArchivo olvidado = nombres_exportados();
    // Forgetting three words also forgets the two pairs inside them. "López Ruiz" survives because
    // Ruiz is not in the forgotten name.
    EXPECT_THAT(olvidado.olvidados, UnorderedElementsAre("Ana María López", "Ana María", "María López"));
    EXPECT_THAT(olvidado.aprendidos, ElementsAre("Ana María López Ruiz", "López Ruiz"));
    EXPECT_THAT(olvidado.recordados, ElementsAre("Ana María López Ruiz", "López Ruiz"));

    // Given again, the forgotten name and pairs stay out of what the conversation learns.
    const std::string_view otro = "Hola Ana María López";
    tapar(otro, R"([{"start":5,"end":22,"cat":"person","conf":"medium"}])");
    const NombresDelArchivo despues = nombres_exportados();
    EXPECT_THAT(despues.aprendidos, ElementsAre("Ana María López Ruiz", "López Ruiz"));
    // Still three, so the second pass neither repeated nor dropped a forgotten entry.
    EXPECT_EQ(despues.olvidados.size(), 3u);
  });
}

}  // namespace
}  // namespace motor
