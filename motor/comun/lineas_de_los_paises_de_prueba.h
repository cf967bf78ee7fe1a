// The mixed text the country benchmarks and the shape-filter tests share: letters, e-mails,
// chats and invoices in six languages with the identifiers their countries use, and two
// lines of plain words. One copy, so a benchmark and the test that guards its filters
// always read the same text.
#pragma once

#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>

namespace motor {

inline constexpr std::string_view kLineasDeLosPaises[] = {
    "Estimada Sra. López: su DNI 12345678Z y el NIE X1234567L constan; Nº de afiliación 281234567840.\n",
    "El vehículo 1234 BCD de Construcciones Aldama S.L. (CIF B12345674) pasó la ITV; cuenta 2100 0418 45 0200051332.\n",
    "Mexico: CURP HEGG560427MVZRRL04, RFC GODE561231GR8, CLABE 002010077777777771; CUIT 20-12345678-6.\n",
    "Chile RUT 76.086.428-5, Perú RUC 20131312955, Colombia NIT 800.197.268-4, cédula 8-123-4567 en Panamá.\n",
    "Please quote your NI number AB123456C and NHS number 401 023 2137; sort code 20-00-00, account 31926819.\n",
    "SSN 123-45-6789, routing number 021000021, Springfield IL 62704; Case 1:23-cv-04567-ABC was filed.\n",
    "Eircode D02 X285, PPS No. 1234567TW; ABN 51 824 753 556 and TFN 123 456 782 in Sydney NSW 2000.\n",
    "Caro cliente, o seu NIF 123456789 e o cartão 4111 1111 1111 1111 ficam registados; CPF 529.982.247-25.\n",
    "Madame Dupont, votre RIB 20041 01005 0500013M026 06 et votre portable 06 12 34 56 78 sont enregistrés.\n",
    "Gentile Rossi, codice fiscale RSSMRA85T10A562S, partita IVA 07643520567, targa AB 123 CD.\n",
    "Sehr geehrter Herr Müller, Ihre Steuer-ID 86095742719 und HRB 12345 beim Amtsgericht München.\n",
    "AHV-Nr. 756.9217.0769.85, PLZ CH-8001 Zürich; UID CHE-116.123.459 MWST; KG 01234 EZ 567.\n",
    "Sin datos personales en esta línea, solo texto corriente para rellenar el mensaje de prueba.\n",
    "No personal data on this line, only plain words that fill the message like a long letter does.\n",
};

// The lines in turn, as many whole ones as fit in `bytes`, then spaces up to `bytes`.
inline std::string texto_de_los_paises(size_t bytes) {
  std::string t;
  for (size_t i = 0;; ++i) {
    const std::string_view l = kLineasDeLosPaises[i % std::size(kLineasDeLosPaises)];
    if (t.size() + l.size() > bytes) break;
    t += l;
  }
  t.append(bytes - t.size(), ' ');
  return t;
}

}  // namespace motor
