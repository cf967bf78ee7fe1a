// The category table against the register the recognisers follow: which country each code
// belongs to and which codes are treated apart.
#include <gtest/gtest.h>

#include <string_view>

#include "motor/nucleo/categorias.h"

namespace motor {
namespace {

// A run of consecutive category codes that share one country, with both ends included. A country
// may own several runs, as FR and AU do, so a row says where its codes lie and not that they are
// all the country has.
struct Grupo {
  std::string_view pais;  // empty: no country
  // Wider than the `uint8_t` a code is passed as, so that `hasta + 1` and a loop up to `hasta`
  // cannot wrap round even at 255.
  unsigned desde, hasta;
};

// In code order; every code from the first to the last in exactly one row.
constexpr Grupo kGrupos[] = {
    {"ES", categoria::kDni, categoria::kEsReferencia},
    {"AU", categoria::kAuTfn, categoria::kAuCrn},
    {"DE", categoria::kDeExpedienteJudicial, categoria::kDeIdEmpresa},
    {"IT", categoria::kItNumExpediente, categoria::kItTarjetaSanitaria},
    {"FR", categoria::kFrNumExtranjero, categoria::kFrSiret},
    {"PT", categoria::kPtLicencia, categoria::kPtNiss},
    {"GB", categoria::kGbReference, categoria::kGbNifIva},
    {"IE", categoria::kIeOng, categoria::kIeDatosBancarios},
    {"US", categoria::kUsANumber, categoria::kUsCuentaBancaria},
    {"GB", categoria::kGbCuentaBancaria, categoria::kGbShareCode},
    {"FR", categoria::kFrRib, categoria::kFrRib},
    {"US", categoria::kUsEin, categoria::kUsUscisReceipt},
    {"ES", categoria::kCcc, categoria::kMatriculaM},
    {"AU", categoria::kAuCuentaBancaria, categoria::kAuReference},
    {"IT", categoria::kItMatriculaAntigua, categoria::kItCodigoCliente},
    {"AU", categoria::kAuLabelledCode, categoria::kAuLabelledCode},
    {"MX", categoria::kMxCurp, categoria::kMxNss},
    {"AR", categoria::kArCuil, categoria::kArTramite},
    {"BR", categoria::kBrCpf, categoria::kBrMatricula},
    {"CL", categoria::kClRut, categoria::kClPatente},
    {"CO", categoria::kCoNit, categoria::kCoPlaca},
    {"PE", categoria::kPeRuc, categoria::kPePlaca},
    {"PA", categoria::kPaCedula, categoria::kPaCss},
    {"CH", categoria::kChAhv, categoria::kChMatricula},
    {"LU", categoria::kLuMatricule, categoria::kLuCatastro},
    {"AT", categoria::kAtSvnr, categoria::kAtRegistroPropiedad},
    {"CA", categoria::kCaSin, categoria::kCaTarjetaSanitaria},
    {"BE", categoria::kBeNrn, categoria::kBeMatricula},
    {"LI", categoria::kLiPeid, categoria::kLiMatricula},
    {"MC", categoria::kMcRci, categoria::kMcMatricula},
    {"SG", categoria::kSgNric, categoria::kSgMatricula},
    {"NZ", categoria::kNzIrd, categoria::kNzMatricula},
    {"CR", categoria::kCrCedula, categoria::kCrPlaca},
    {"UY", categoria::kUyCedula, categoria::kUyMatricula},
    {"", categoria::kPasaporte, categoria::kImporte},
    {"AU", categoria::kAuBsb, categoria::kAuBsb},
    {"", categoria::kIdentificador, categoria::kRecordado},
};

// Walks the rows as one unbroken chain of codes, so a gap, an overlap or a row out of place fails
// as surely as a wrong country.
TEST(RegistroDeCategorias, CadaCodigoEsDeSuPais) {
  unsigned siguiente = 0;
  for (const Grupo& g : kGrupos) {
    // Stops the test at the first break, since the rows after it would be compared from a wrong
    // start.
    ASSERT_EQ(g.desde, siguiente);
    for (unsigned c = g.desde; c <= g.hasta; ++c) {
      const uint8_t pais = pais_de_categoria(static_cast<uint8_t>(c));
      if (g.pais.empty()) {
        EXPECT_EQ(pais, kSinPais) << c;
      } else {
        // The category gives a country number, and the number gives the two letters, so both
        // lookups have to agree with the row.
        EXPECT_EQ(codigo_de_pais(pais), g.pais) << c;
      }
    }
    // A row of one code, such as the FR one with `kFrRib` at both ends, moves this on by one.
    siguiente = g.hasta + 1;
  }
  // Codes added after the last row would pass the loop unseen; this end check catches them.
  EXPECT_EQ(siguiente, kCategorias);
}

TEST(RegistroDeCategorias, LosPaisesVanEnSuOrden) {
  // A country's position here is its number: "ES" is 0, "PE" 14 and "UY" 15. It is not the order
  // of `kGrupos`, where UY comes after CR.
  constexpr std::string_view orden[] = {"ES", "AU", "DE", "IT", "FR", "PT", "GB", "IE", "US", "MX", "AR", "BR", "CL", "CO",
                                        "PE", "UY", "PA", "CH", "LU", "AT", "CA", "BE", "LI", "MC", "SG", "NZ", "CR"};
  // The bound is the length of `orden` and has to change with it. `int{i}` makes a failure print a
  // number, as a `uint8_t` would print as a character.
  for (uint8_t i = 0; i < 27; ++i) EXPECT_EQ(codigo_de_pais(i), orden[i]) << int{i};
  EXPECT_EQ(codigo_de_pais(kSinPais), "");
}

TEST(RegistroDeCategorias, LosCodigosEspeciales) {
  // Covers every value a byte can hold, including those from `kCategorias` on. The counter is
  // `unsigned` because a `uint8_t` would never reach 256.
  for (unsigned c = 0; c < 256; ++c) {
    using namespace categoria;
    const bool especial =
        c == kAuCode || c == kPendiente || c == kPersona || c == kOrganizacion || c == kTermino || c == kRecordado;
    EXPECT_EQ(categoria_no_especial(static_cast<uint8_t>(c)), !especial) << c;
  }
  // Money amounts are the one code off by default.
  const ConjuntoDeCategorias serie = apagadas_de_serie();
  for (unsigned c = 0; c < 256; ++c) EXPECT_EQ(serie.contiene(static_cast<uint8_t>(c)), c == categoria::kImporte) << c;
}

}  // namespace
}  // namespace motor
