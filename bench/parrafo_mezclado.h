// A realistic paragraph mixing Spanish, German, French, Greek and Russian, with names, an
// e-mail address, a company and a phone number: the sample the word-level benchmarks share.
#pragma once

#include <string_view>

namespace motor::banco {

inline constexpr std::string_view kParrafo =
    "Estimada Sra. María José Núñez-Álvarez: le escribimos desde Müller & Söhne GmbH (Düsseldorf) "
    "en relación con el expediente nº 2024/117-B. Según François L'Hôpital, de la Société Générale, "
    "el pago de 1.250,00 € se hizo el 3 de março; su correo es maria.nunez@ejemplo.es y su teléfono "
    "+34 600 123 456. Ο κύριος Παπαδόπουλος και Иван Петрович Сидоров — rock'n'roll — confirmaron "
    "la cita en Ávila, Straße 5, 2.º izq.\n\nUn saludo cordial,\nO'Neill-Smith Ltd.";

}  // namespace motor::banco
