// A Spanish letter, a Portuguese patient record and an Italian referral through motor_tapar:
// the people, companies, addresses, references and dates that the language passes find come
// back covered, each by its marker. A letter's dateline and an appointment's day are no
// person's dates and stay as they are; a date of birth is covered.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "motor/interfaz/motor.h"
#include "motor/interfaz/prueba_de_entradas.h"

namespace motor {
namespace {

std::string salida(const std::string& texto) {
  std::string json = prueba::tomar(motor_tapar(prueba::bytes(texto), texto.size())).value_or("<null>");
  const size_t p = json.find("\"output\":\"");
  return p == std::string::npos ? json : json.substr(p);
}

TEST(PasesLatinosEnLaEntrada, CartaEspanola) {
  prueba::en_un_hilo_nuevo([] {
    const std::string texto =
        "Madrid, 14 de marzo de 2025\n"
        "\n"
        "Estimada Ana López:\n"
        "\n"
        "Le escribimos desde Construcciones Pérez, S.A., con domicilio en C/ Mayor 5, 28013 Madrid, en relación con el Expediente nº 1234/2023.\n"
        "D/Dña. Ana López Ruiz, nacida el 5 de mayo de 1962, deberá presentar la documentación a favor de Juan Martínez Soler en la Calle de la Paz, nº 12.\n"
        "\n"
        "Atentamente,\n"
        "Sr. D. Carlos Gómez\n";
    EXPECT_EQ(salida(texto),
              "\"output\":\"Madrid, 14 de marzo de 2025\\n\\nEstimada [PERSON_1]:\\n\\nLe escribimos desde [ORGANIZATION_1], con domicilio "
              "en C/ [ADDRESS_1], en relación con el Expediente nº [REFERENCE_1].\\nD/Dña. [PERSON_2], nacida el "
              "[DATE_1], deberá presentar la documentación a favor de [PERSON_3] en la Calle de la [ADDRESS_2].\\n\\nAtentamente,\\nSr. D. "
              "[PERSON_4]\\n\"}");
  });
}

TEST(PasesLatinosEnLaEntrada, FichaPortuguesa) {
  prueba::en_un_hilo_nuevo([] {
    const std::string texto =
        "Prezada Maria Oliveira,\n"
        "\n"
        "Confirmamos o cadastro da paciente Sra. Ana Beatriz Costa, residente na Rua das Flores, 123, CEP 01310-100 São Paulo.\n"
        "Empresa responsável: Transportes Almeida Lda.\n"
        "Data de nascimento: 12/05/1980. Consulta marcada para 3 de março de 2025.\n"
        "\n"
        "Atenciosamente,\n"
        "Dr. Paulo Mendes\n";
    EXPECT_EQ(salida(texto),
              "\"output\":\"Prezada [PERSON_1],\\n\\nConfirmamos o cadastro da paciente Sra. [PERSON_2], residente na "
              "[ADDRESS_1], CEP [ADDRESS_2].\\nEmpresa responsável: [ORGANIZATION_1]\\nData de nascimento: [DATE_1]. "
              "Consulta marcada para 3 de março de 2025.\\n\\nAtenciosamente,\\nDr. [PERSON_3]\\n\"}");
  });
}

// The street and the postcode line are one address once the closing stage runs the street
// on over ", 20121 Milano"; that lengthening stops before the province code, so "(MI)" stays
// outside although the postcode rule takes it.
TEST(PasesLatinosEnLaEntrada, DerivacionItaliana) {
  prueba::en_un_hilo_nuevo([] {
    const std::string texto =
        "Gentile Dott. Marco Rossi,\n"
        "\n"
        "Le invio la paziente Sig.ra Giulia Bianchi, residente in Via Garibaldi 12, 20121 Milano (MI), nata il 04/07/1975.\n"
        "Il referto è stato redatto da Rossi Costruzioni S.r.l. il 5 maggio 2024.\n"
        "\n"
        "Cordiali saluti,\n"
        "Buongiorno Luca Verdi\n";
    EXPECT_EQ(salida(texto),
              "\"output\":\"Gentile Dott. [PERSON_1],\\n\\nLe invio la paziente Sig.ra [PERSON_2], residente in [ADDRESS_1] "
              "(MI), nata il [DATE_1].\\nIl referto è stato redatto da [ORGANIZATION_1] il [DATE_2].\\n\\nCordiali "
              "saluti,\\nBuongiorno [PERSON_3]\\n\"}");
  });
}

}  // namespace
}  // namespace motor
