// The Brazilian block of the per-word loop through the rule orchestrator, the CPF, CNPJ and
// PIS check digits, and one masked CPF through motor_tapar.
#include "motor/reglas/paises/brasil.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "motor/interfaz/motor.h"
#include "motor/interfaz/prueba_de_entradas.h"
#include "motor/nucleo/categorias.h"
#include "motor/reglas/paises/casos_de_las_reglas.h"
#include "motor/reglas/paises/comprobaciones_de_brasil.h"

namespace motor {
namespace {

using ::testing::EndsWith;

using paises::cnpj_valido;
using paises::cpf_valido;
using paises::pis_valido;

// One digit of a number moved on by one, wrapping 9 to 0.
std::string con_cifra_cambiada(std::string s, size_t k) {
  s[k] = static_cast<char>('0' + (s[k] - '0' + 1) % 10);
  return s;
}

TEST(ComprobacionesDeBrasil, CpfConSusDosDigitos) {
  EXPECT_TRUE(cpf_valido("52998224725"));
  EXPECT_TRUE(cpf_valido("11144477735"));
  EXPECT_TRUE(cpf_valido("10000000108"));   // the first check digit's remainder is 1: it is written 0
  EXPECT_TRUE(cpf_valido("00000000000"));   // repeated digits are not singled out
  for (size_t k = 0; k < 11; ++k) EXPECT_FALSE(cpf_valido(con_cifra_cambiada("52998224725", k))) << k;
  for (const std::string_view malo : {"5299822472", "529982247250", "5299822472a", "529.982.247-25", ""})
    EXPECT_FALSE(cpf_valido(malo)) << malo;
}

TEST(ComprobacionesDeBrasil, CnpjNumericoYAlfanumerico) {
  EXPECT_TRUE(cnpj_valido("11222333000181"));
  EXPECT_TRUE(cnpj_valido("12ABC34501DE35"));
  EXPECT_TRUE(cnpj_valido("ABCDEFGHIJKL80"));  // the arithmetic alone takes letters anywhere in the twelve
  for (const size_t k : {0, 1, 5, 6, 7, 8, 9, 12, 13})
    EXPECT_FALSE(cnpj_valido(con_cifra_cambiada("12ABC34501DE35", k))) << k;
  for (const std::string_view malo : {"12abc34501de35", "12ABC34501DEA5", "12ABC34501DE3A", "12ABC34501DE3", "12-BC34501DE35"})
    EXPECT_FALSE(cnpj_valido(malo)) << malo;
}

TEST(ComprobacionesDeBrasil, Pis) {
  EXPECT_TRUE(pis_valido("12056412545"));
  for (size_t k = 0; k < 11; ++k) EXPECT_FALSE(pis_valido(con_cifra_cambiada("12056412545", k))) << k;
}

class BrasilPorPalabra : public CasosDeLasReglas {
 protected:
  // The spans of the block alone in the word loop, so that what other recognisers find in
  // the same words stays out of sight.
  std::vector<Tramo> solo(std::string_view texto) {
    return tramos_de_un_reconocedor(texto, kTodosLosPaquetes, perfil_, brasilenos_de_la_palabra, 0x40);
  }

  void comprobar_solo(std::initializer_list<CasoDeTramo> casos) {
    for (const CasoDeTramo& c : casos) {
      const std::vector<Tramo> ts = solo(c.texto);
      const size_t inicio = c.texto.find(c.valor);
      ASSERT_NE(inicio, std::string_view::npos) << c.valor;
      int hallada = -1;
      for (const Tramo& t : ts)
        if (t.inicio == inicio && t.fin == inicio + c.valor.size() && t.categoria == c.categoria) hallada = t.confianza;
      EXPECT_EQ(hallada, c.confianza) << c.texto << ": " << describir_tramos(c.texto, ts);
    }
  }

  // Whether any span of the block of the category touches [desde, hasta) of the text.
  bool alguno_en(std::string_view texto, size_t desde, size_t hasta, uint8_t categoria) {
    for (const Tramo& t : solo(texto))
      if (t.categoria == categoria && t.inicio < hasta && t.fin > desde) return true;
    return false;
  }
};

TEST_F(BrasilPorPalabra, CpfEnSusFormas) {
  comprobar_solo({
      {"CPF: ***.123.456-** (mascarado)", "123.456", categoria::kBrCpf, 2},
      {"CPF 529.982.247-25", "529.982.247-25", categoria::kBrCpf, 2},
      {"Pedido 529.982.247-25", "529.982.247-25", categoria::kBrCpf, 2},
      {"CPF 529.982.247-26", "529.982.247-26", categoria::kBrCpf, 1},
      {"C.P.F. n\xC2\xBA 529.982.247-26", "529.982.247-26", categoria::kBrCpf, 1},
      {"Pedido 529.982.247-26", "529.982.247-26", categoria::kBrCpf, -1},
      {"Ligue +529.982.247-25", "529.982.247-25", categoria::kBrCpf, -1},
      {"CPF do titular 52998224725", "52998224725", categoria::kBrCpf, 2},
      {"Contribuinte 10000000108", "10000000108", categoria::kBrCpf, 2},
      {"Pedido 52998224725", "52998224725", categoria::kBrCpf, -1},
      {"CPF 52998224726", "52998224726", categoria::kBrCpf, -1},
      {"CPF\n52998224725", "52998224725", categoria::kBrCpf, -1},
  });
  const std::string_view mascarado = "CPF: ***.123.456-** (mascarado)";
  EXPECT_FALSE(alguno_en(mascarado, mascarado.find('*'), mascarado.find('1'), categoria::kBrCpf));
  EXPECT_FALSE(alguno_en(mascarado, mascarado.find('-'), mascarado.find(" ("), categoria::kBrCpf));
  // Among all the stages, and only with the Portuguese pack.
  EXPECT_EQ(confianza("CPF 529.982.247-25", "529.982.247-25", categoria::kBrCpf), 2);
  EXPECT_EQ(confianza("CPF 529.982.247-25", "529.982.247-25", categoria::kBrCpf, kTodosLosPaquetes & ~0x40u), -1);
}

TEST_F(BrasilPorPalabra, Cnpj) {
  comprobar_solo({
      {"CNPJ 12.ABC.345/01DE-35", "12.ABC.345/01DE-35", categoria::kBrCnpj, 2},
      {"Nota 11.222.333/0001-81", "11.222.333/0001-81", categoria::kBrCnpj, 2},
      {"CNPJ 12.ABC.345/01DE-36", "12.ABC.345/01DE-36", categoria::kBrCnpj, -1},
      {"CNPJ 12.abc.345/01de-35", "12.abc.345/01de-35", categoria::kBrCnpj, -1},
      {"CNPJ 12ABC34501DE35", "12ABC34501DE35", categoria::kBrCnpj, 2},
      {"Empresa inscrita no CNPJ sob 11222333000181", "11222333000181", categoria::kBrCnpj, 2},
      {"Lote 12ABC34501DE35", "12ABC34501DE35", categoria::kBrCnpj, -1},
      {"CNPJ ABCDEFGHIJKL80", "ABCDEFGHIJKL80", categoria::kBrCnpj, -1},
      {"CNPJ AB.CDE.FGH/IJKL-80", "AB.CDE.FGH/IJKL-80", categoria::kBrCnpj, -1},
  });
}

TEST_F(BrasilPorPalabra, NumerosConContexto) {
  comprobar_solo({
      // RENAVAM: its word, perhaps behind linking words, on the same line.
      {"RENAVAM 12345678901", "12345678901", categoria::kBrRenavam, 2},
      {"Renavam do ve\xC3\xAD" "culo 1234567890", "1234567890", categoria::kBrRenavam, 2},
      {"RENAVAM placa 12345678901", "12345678901", categoria::kBrRenavam, -1},
      {"RENAVAM\n12345678901", "12345678901", categoria::kBrRenavam, -1},
      // RG, with its state in the word or apart.
      {"RG: SP-12.345.678-X", "SP-12.345.678-X", categoria::kBrRg, 2},
      {"Identidade SP 12.345.678-9", "SP 12.345.678-9", categoria::kBrRg, 2},
      {"RG 12.345.678-9 SSP", "12.345.678-9", categoria::kBrRg, 2},
      {"Identidade 123.456.789-09", "123.456.789-09", categoria::kBrRg, -1},
      {"Documento Nacional de Identidade 12.345.678-9", "12.345.678-9", categoria::kBrRg, -1},
      {"Pedido 12.345.678-9", "12.345.678-9", categoria::kBrRg, -1},
      // The walk from the number back: past small words in plain ASCII, and nothing before
      // a number that opens the text.
      {"RG numero 12.345.678-9", "12.345.678-9", categoria::kBrRg, 2},
      {"Identidade de no 12.345.678-9", "12.345.678-9", categoria::kBrRg, 2},
      {"12.345.678-9 RG", "12.345.678-9", categoria::kBrRg, -1},
      // Five small words back the keyword is reached; a word of no list ends the walk.
      {"RG de do da no 12.345.678-9", "12.345.678-9", categoria::kBrRg, 2},
      {"Ref No. 12.345.678-9", "12.345.678-9", categoria::kBrRg, -1},
      // CEP.
      {"CEP 01310-100", "01310-100", categoria::kBrCep, 2},
      {"CEP: 01.310-100", "01.310-100", categoria::kBrCep, 2},
      {"CEP n\xC2\xBA 01310100", "01310100", categoria::kBrCep, 2},
      {"CEP do endere\xC3\xA7o 01310100", "01310100", categoria::kBrCep, -1},  // only small words between
      {"Pedido 01310-100", "01310-100", categoria::kBrCep, -1},
      {"CEP numero 01310-100", "01310-100", categoria::kBrCep, 2},
      {"01310-100 CEP", "01310-100", categoria::kBrCep, -1},
      // PIS/PASEP: a label, or the written form whose check digit fits.
      {"PIS/PASEP 12056412545", "12056412545", categoria::kBrPis, 2},
      {"N\xC2\xBA 120.56412.54-5", "120.56412.54-5", categoria::kBrPis, 2},
      {"N\xC2\xBA 120.56412.54-6", "120.56412.54-6", categoria::kBrPis, -1},
      {"Pedido 12056412545", "12056412545", categoria::kBrPis, -1},
      // Health card and voter's card, in groups.
      {"Cart\xC3\xA3o SUS 898 0012 3456 7890", "898 0012 3456 7890", categoria::kBrCns, 2},
      {"CNS 898001234567890", "898001234567890", categoria::kBrCns, 2},
      {"T\xC3\xADtulo de eleitor 1234 5678 9012", "1234 5678 9012", categoria::kBrTituloElector, 2},
      {"Protocolo 1234 5678 9012", "1234 5678 9012", categoria::kBrTituloElector, -1},
      // Random Pix key.
      {"Chave Pix: 123e4567-e89b-12d3-a456-426614174000", "123e4567-e89b-12d3-a456-426614174000", categoria::kBrClavePix, 2},
      {"Use 123e4567-e89b-12d3-a456-426614174000 (Pix)", "123e4567-e89b-12d3-a456-426614174000", categoria::kBrClavePix, 2},
      {"Sess\xC3\xA3o 123e4567-e89b-12d3-a456-426614174000", "123e4567-e89b-12d3-a456-426614174000", categoria::kBrClavePix, -1},
      // Branch and account.
      {"Ag\xC3\xAAncia 1234-5", "1234-5", categoria::kBrCuentaBancaria, 2},
      {"Conta 1234-5", "1234-5", categoria::kBrCuentaBancaria, 2},
      {"Ag\xC3\xAAncia 0001", "0001", categoria::kBrCuentaBancaria, 2},
      {"Conta corrente 12345-6", "12345-6", categoria::kBrCuentaBancaria, 2},
      {"Ag\xC3\xAAncia 12345-6", "12345-6", categoria::kBrCuentaBancaria, -1},
      {"Conta 12345", "12345", categoria::kBrCuentaBancaria, -1},
      {"Conta 1234-56", "1234-56", categoria::kBrCuentaBancaria, -1},
      // CNH and plate.
      {"CNH n\xC2\xBA 12345678901", "12345678901", categoria::kBrCnh, 2},
      {"Placa do ve\xC3\xAD" "culo ABC-1234", "ABC-1234", categoria::kBrMatricula, 2},
      {"C\xC3\xB3" "digo ABC-1234", "ABC-1234", categoria::kBrMatricula, -1},
  });
}

TEST_F(BrasilPorPalabra, RegistroEmConselhoProfissional) {
  comprobar_solo({
      {"Dr. Jo\xC3\xA3o, CRM/SP 123456", "123456", categoria::kNumRegistro, 2},
      {"crm-SP 123.456", "123.456", categoria::kNumRegistro, 2},
      {"OAB 12345", "12345", categoria::kNumRegistro, 2},
      {"OAB/SP n\xC2\xBA 123.456", "123.456", categoria::kNumRegistro, 2},
      {"COREN-SP 123456-AB", "123456-AB", categoria::kNumRegistro, 2},
      {"CREA 1234567-D", "1234567-D", categoria::kNumRegistro, 2},
      {"CRM 123456", "123456", categoria::kNumRegistro, -1},
      {"CRM-sp 123456", "123456", categoria::kNumRegistro, -1},
      {"OAB 12", "12", categoria::kNumRegistro, -1},
      {"OAB 12345678", "12345678", categoria::kNumRegistro, -1},
      {"OAB 12345/A", "12345/A", categoria::kNumRegistro, -1},
      {"OAB\n12345", "12345", categoria::kNumRegistro, -1},
      // Digits alone, after a small word of the block or after another number.
      {"OAB n\xC2\xBA 12345", "12345", categoria::kNumRegistro, 2},
      {"OAB 12 12345", "12345", categoria::kNumRegistro, -1},
      // The walk reads six words back at most, across small words alone.
      {"OAB de do da no 12345", "12345", categoria::kNumRegistro, 2},
      {"OAB de do da no na de 12345", "12345", categoria::kNumRegistro, -1},
      {"Ref No. 12345", "12345", categoria::kNumRegistro, -1},
  });
  // A council word further back counts only across small words of the block.
  comprobar_solo({{"CRM-RJ CRM 123456", "123456", categoria::kNumRegistro, -1}});
}

TEST_F(BrasilPorPalabra, SobreviveAlCierre) {
  const std::string_view texto = "Cliente CPF 529.982.247-25, CNPJ 12.ABC.345/01DE-35.";
  const auto r = reconocer_con_todas_las_etapas(texto, kTodosLosPaquetes, perfil_, false, {}, false).tramos;
  const auto hay = [&](std::string_view valor, uint8_t categoria) {
    for (const Tramo& t : r)
      if (texto.substr(t.inicio, t.fin - t.inicio) == valor && t.categoria == categoria) return true;
    return false;
  };
  EXPECT_TRUE(hay("529.982.247-25", categoria::kBrCpf)) << describir_tramos(texto, r);
  EXPECT_TRUE(hay("12.ABC.345/01DE-35", categoria::kBrCnpj)) << describir_tramos(texto, r);
}

// A CPF is covered whole, and of a masked one only the digits it shows.
TEST(BrasilEnLaEntrada, MotorTaparCubreElCpf) {
  struct Caso {
    std::string_view texto, salida;
  };
  constexpr Caso casos[] = {
      {"Titular: Ana, CPF 529.982.247-25, conta ok", "Titular: [PERSON_1], CPF [BR_CPF_1], conta ok"},
      {"CPF: ***.123.456-** obrigado", "CPF: ***.[BR_CPF_1]-** obrigado"},
  };
  for (const Caso& c : casos)
    prueba::en_un_hilo_nuevo([&] {
      const std::string json = prueba::tomar(motor_tapar(prueba::bytes(c.texto), c.texto.size())).value_or("<null>");
      EXPECT_THAT(json, EndsWith(",\"output\":\"" + std::string(c.salida) + "\"}"));
    });
}

}  // namespace
}  // namespace motor
