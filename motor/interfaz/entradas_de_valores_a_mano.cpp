// The entry points through which the user corrects the conversation. None of them starts a
// conversation: a correction without one has nothing to correct.
#include <optional>
#include <string_view>

#include "motor/comun/utf8.h"
#include "motor/interfaz/estado_de_la_conversacion.h"
#include "motor/interfaz/estado_del_motor.h"
#include "motor/interfaz/frontera.h"
#include "motor/interfaz/motor.h"
#include "motor/nucleo/valores_a_mano.h"

namespace {

// The text when it is valid UTF-8; none for a null pointer with a length, or bad UTF-8.
std::optional<std::string_view> texto_valido(const uint8_t* datos, uint64_t largo) {
  if (largo == 0) return std::string_view();
  if (datos == nullptr) return std::nullopt;
  const std::string_view t(reinterpret_cast<const char*>(datos), largo);
  if (!motor::es_utf8_valido(t)) return std::nullopt;
  return t;
}

// Runs `f` on the thread's conversation, when there is one.
template <typename F>
bool en_la_conversacion(F&& f) {
  using namespace motor;
  if (!ParteDelHilo<ConversacionDelHilo>::leer()->conversacion) return false;
  auto del_hilo = ParteDelHilo<ConversacionDelHilo>::cambiar();
  f(del_hilo->conversacion->almacen);
  return true;
}

}  // namespace

extern "C" {

int32_t motor_anadir_valor_a_mano(const uint8_t* valor, uint64_t largo, uint32_t tipo) {
  using motor::ResultadoDeValorAMano;
  const auto rechazado = static_cast<int32_t>(ResultadoDeValorAMano::Rechazado);
  const std::optional<std::string_view> v = texto_valido(valor, largo);
  if (!v) return rechazado;
  if (tipo > motor::kTipoMaximoAMano) return static_cast<int32_t>(ResultadoDeValorAMano::TipoInvalido);
  return motor::en_la_frontera(rechazado, [&] {
    ResultadoDeValorAMano r = ResultadoDeValorAMano::SinConversacion;
    en_la_conversacion([&](motor::AlmacenDeMarcadores& a) { r = motor::anadir_valor_a_mano(a, *v, tipo); });
    return static_cast<int32_t>(r);
  });
}

void motor_quitar_valor_a_mano(const uint8_t* valor, uint64_t largo) {
  const std::optional<std::string_view> v = texto_valido(valor, largo);
  if (!v) return;
  motor::en_la_frontera(0, [&] {
    en_la_conversacion([&](motor::AlmacenDeMarcadores& a) { motor::quitar_valor_a_mano(a, *v); });
    return 0;
  });
}

void motor_olvidar_valor(const uint8_t* valor, uint64_t largo) {
  const std::optional<std::string_view> v = texto_valido(valor, largo);
  if (!v) return;
  motor::en_la_frontera(0, [&] {
    en_la_conversacion([&](motor::AlmacenDeMarcadores& a) { motor::olvidar_valor(a, *v); });
    return 0;
  });
}

}  // extern "C"
