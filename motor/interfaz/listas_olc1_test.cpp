/*
 * Checks the compiled-list reader against bytes produced by the test writer from a small text
 * list. One test writes a list and reads it back, and the others damage the bytes by adding,
 * cutting or changing them and compare the exact error text. The reader checks fields from front
 * to back and the checksum last, so the expected error is the first field that fails. Tests aimed
 * at a field's own check therefore set the checksum right again after their edit.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "motor/interfaz/listas_compiladas_de_prueba.h"
#include "motor/interfaz/listas_importadas.h"

namespace motor {
namespace {

using prueba::corregir_suma;
using prueba::lista_compilada;

// A text list of a few kinds, under a fixed key, and its compiled bytes.
ListaImportada lista_de_muestra() {
  ClaveDeLista clave;
  for (size_t i = 0; i < clave.bytes.size(); ++i) clave.bytes[i] = static_cast<uint8_t>(3 * i + 1);
  auto r = leer_lista_de_texto(
      "OLT1\npersona\tAna Ruiz\nempresa?\tACME Ibérica S.L.\ncorreo\tana@acme.es\ndireccion\tCalle Mayor 5\n", clave);
  // Throws if the sample text is refused, so no test goes on with an empty sample.
  return std::get<ListaLeida>(r).lista;
}

// Reduces a read to one string, the error text or "ok", so that a case can state either outcome as
// its expected value.
std::string leer(const std::vector<uint8_t>& b) {
  auto r = leer_listas_importadas(b);
  if (auto* e = std::get_if<std::string>(&r)) return *e;
  return "ok";
}

// Writes the lowest byte first, the order in which the reader assembles its numbers.
void poner_u32(std::vector<uint8_t>& b, size_t en, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[en + i] = static_cast<uint8_t>(v >> (8 * i));
}

TEST(ListasCompiladas, IdaYVuelta) {
  ListaImportada original = lista_de_muestra();
  // The two header values and the origin are set to values that differ from one another, so a
  // field that is swapped, cut or left at its default shows after reading.
  original.primer_dato_de_cabecera = 0xDEADBEEF;
  original.segundo_dato_de_cabecera = 7;
  original.origen = 0;
  const std::vector<uint8_t> b = lista_compilada(original);
  const uint64_t n = original.huellas.size();
  // 79 bytes come before the fingerprints, each of which takes 8 bytes plus 1 for its mark. The
  // filter's size byte, the pattern count and the checksum add 1, 2 and 8, which makes 90, and the
  // smallest filter is 512 bytes.
  ASSERT_EQ(b.size(), 90 + 9 * n + 512);

  auto r = leer_listas_importadas(b);
  ASSERT_TRUE(std::holds_alternative<ListaLeida>(r)) << std::get<std::string>(r);
  const ListaLeida& leida = std::get<ListaLeida>(r);
  const ListaImportada& l = leida.lista;
  EXPECT_EQ(leida.rechazados, 0u);
  EXPECT_EQ(l.huellas, original.huellas);
  EXPECT_EQ(l.marcas, original.marcas);
  EXPECT_EQ(l.filtro, original.filtro);
  EXPECT_EQ(l.bits_del_filtro, original.bits_del_filtro);
  EXPECT_EQ(l.clave.bytes, original.clave.bytes);
  // The seed is not stored in the file. The reader derives it from the key, so this also shows
  // that the key arrived whole.
  EXPECT_EQ(l.semilla, original.semilla);
  EXPECT_EQ(l.por_tipo, original.por_tipo);
  EXPECT_EQ(l.tamano, b.size());
  EXPECT_EQ(l.primer_dato_de_cabecera, 0xDEADBEEF);
  EXPECT_EQ(l.segundo_dato_de_cabecera, 7u);
  EXPECT_EQ(l.origen, 0);
  EXPECT_EQ(l.palabras_maximas, 10u);  // the counts say it holds an address
}

TEST(ListasCompiladas, UnByteDeMasEsTruncada) {
  std::vector<uint8_t> b = lista_compilada(lista_de_muestra());
  const size_t largo = b.size();
  // The last 8 bytes count as the checksum, so the added byte leaves one byte of the body unread
  // after the pattern count. That is reported before the checksum is compared.
  b.push_back(0);
  EXPECT_EQ(leer(b), "OLC1 Truncada: " + std::to_string(largo) + " bytes de " + std::to_string(largo + 1));
  corregir_suma(b);  // a right checksum does not make a longer file right
  EXPECT_EQ(leer(b), "OLC1 Truncada: " + std::to_string(largo) + " bytes de " + std::to_string(largo + 1));
}

// Cut at every length: the first field that does not fit before the checksum is named.
TEST(ListasCompiladas, CortadaEnCadaPunto) {
  const ListaImportada muestra = lista_de_muestra();
  const std::vector<uint8_t> b = lista_compilada(muestra);
  const uint64_t n = muestra.huellas.size();
  // The offset at which each field ends: version, two header values, key, origin, seven counts,
  // number of fingerprints, fingerprints, marks, filter size, filter and pattern count.
  const uint64_t finales[] = {6,  10, 14, 46, 47, 51, 55, 59, 63, 67, 71, 75,
                              79, 79 + 8 * n, 79 + 9 * n, 80 + 9 * n, 80 + 9 * n + 512, 82 + 9 * n + 512};
  for (size_t largo = 0; largo < b.size(); ++largo) {
    const std::vector<uint8_t> cortada(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(largo));
    std::string esperado;
    if (largo == 0) {
      esperado = "OLC1 Vacia";
    } else if (largo < 3) {
      esperado = "OLC1 CabeceraDesconocida: no se parece a la cabecera";
    } else if (largo < 4) {
      esperado = "OLC1 CabeceraDesconocida: empieza por OLC (¿otra versión?)";
    } else if (largo < 8) {
      // With fewer than 8 bytes there is no room for a checksum, so no field is read and the
      // needed size is the fixed 79.
      esperado = "OLC1 Truncada: 79 bytes de " + std::to_string(largo);
    } else {
      // The reader takes the last 8 bytes of the cut file as its checksum, whatever they held
      // before. Cut at 20 bytes, the body has 12, the first field end beyond that is 14, and the
      // error says 14 of 12.
      const uint64_t disponibles = largo - 8;
      uint64_t necesarios = 0;
      for (const uint64_t f : finales) {
        if (f > disponibles) {
          necesarios = f;
          break;
        }
      }
      esperado = "OLC1 Truncada: " + std::to_string(necesarios) + " bytes de " + std::to_string(disponibles);
    }
    EXPECT_EQ(leer(cortada), esperado) << largo;
  }
}

// A changed byte fails the checksum, unless a check of the field it lies in fails first.
TEST(ListasCompiladas, UnByteCambiadoDelCuerpo) {
  const ListaImportada muestra = lista_de_muestra();
  const std::vector<uint8_t> b = lista_compilada(muestra);
  const uint64_t n = muestra.huellas.size();
  // Offsets of bytes that have no check of their own: the header values and the key, the seven
  // counts, the filter, and the checksum itself. A change there can be noticed only by the
  // checksum.
  const auto solo_la_suma = [&](size_t i) {
    return (i >= 6 && i < 46) || (i >= 47 && i < 75) || (i >= 80 + 9 * n && i < 80 + 9 * n + 512) || i >= b.size() - 8;
  };
  // Starts after the four header letters, whose change would give a header error instead.
  for (size_t i = 4; i < b.size(); ++i) {
    std::vector<uint8_t> cambiada = b;
    cambiada[i] ^= 0x01;
    const std::string r = leer(cambiada);
    if (solo_la_suma(i)) {
      EXPECT_EQ(r, "OLC1 SumaNoCasa") << i;
    } else {
      // The exact error is left open because a changed byte may still pass its field's check. The
      // sample's origin 1 becomes 0, which is valid, and the checksum then refuses it.
      EXPECT_NE(r, "ok") << i;
    }
  }
}

TEST(ListasCompiladas, CamposQueElLectorRechaza) {
  using EnLaLista = void (*)(ListaImportada&);
  using EnLosBytes = std::function<void(std::vector<uint8_t>&)>;
  // A case edits the list when the writer can express the damage, and the bytes when it cannot, as
  // with the pattern count or a number of fingerprints that the list does not hold.
  struct Caso {
    const char* nombre;
    EnLaLista en_la_lista;   // before it is written
    EnLosBytes en_los_bytes;  // after, before the checksum is set right
    std::string error;
  };
  const EnLaLista lista_intacta = [](ListaImportada&) {};
  const EnLosBytes bytes_intactos = [](std::vector<uint8_t>&) {};
  const uint64_t n = lista_de_muestra().huellas.size();
  // Offset of the filter's size byte. The 512 filter bytes follow it, so the pattern count begins
  // 513 bytes further on.
  const size_t tras_marcas = 79 + 9 * n;
  // Accepted neighbours mark the limits: origin 3 passes and 4 does not. A count of 4000000 passes
  // its limit and fails only for lack of bytes, since 79 + 8 * 4000000 = 32000079. A filter of
  // 2^13 bits needs 1024 bytes, so keeping 512 makes the file too short.
  const Caso casos[] = {
      {"version 2", [](ListaImportada& l) { l.version = 2; }, bytes_intactos, "OLC1 FormatoNoSoportado: 2"},
      {"version 0", [](ListaImportada& l) { l.version = 0; }, bytes_intactos, "OLC1 FormatoNoSoportado: 0"},
      {"origen 4", [](ListaImportada& l) { l.origen = 4; }, bytes_intactos, "OLC1 OrigenInvalido"},
      {"origen 3", [](ListaImportada& l) { l.origen = 3; }, bytes_intactos, "ok"},
      {"huellas al reves", [](ListaImportada& l) { std::swap(l.huellas[0], l.huellas[1]); }, bytes_intactos, "OLC1 Desordenada"},
      {"huella repetida", [](ListaImportada& l) { l.huellas[1] = l.huellas[0]; }, bytes_intactos, "OLC1 Desordenada"},
      {"marca con bit 3", [](ListaImportada& l) { l.marcas[0] |= 0x08; }, bytes_intactos, "OLC1 TipoInvalido"},
      {"marca con bit 4", [](ListaImportada& l) { l.marcas[1] |= 0x10; }, bytes_intactos, "OLC1 TipoInvalido"},
      {"marca sin tipo", [](ListaImportada& l) { l.marcas[0] = kMarcaFiable; }, bytes_intactos, "OLC1 TipoInvalido"},
      {"marca completa", [](ListaImportada& l) { l.marcas[0] = 0xE7; }, bytes_intactos, "ok"},
      {"k 11", [](ListaImportada& l) { l.bits_del_filtro = 11; }, bytes_intactos, "OLC1 FiltroInvalido"},
      {"k 32", [](ListaImportada& l) { l.bits_del_filtro = 32; }, bytes_intactos, "OLC1 FiltroInvalido"},
      {"k 13", [](ListaImportada& l) { l.bits_del_filtro = 13, l.filtro.resize(128); }, bytes_intactos, "ok"},
      {"filtro corto para su k", [](ListaImportada& l) { l.bits_del_filtro = 13; }, bytes_intactos,
       "OLC1 Truncada: " + std::to_string(80 + 9 * n + 1024) + " bytes de " + std::to_string(82 + 9 * n + 512)},
      {"un patron", lista_intacta, [=](std::vector<uint8_t>& b) { b[tras_marcas + 1 + 512] = 1; }, "OLC1 PatronesNoSoportados: 1"},
      {"patrones ffff", lista_intacta, [=](std::vector<uint8_t>& b) { b[tras_marcas + 513] = b[tras_marcas + 514] = 0xFF; },
       "OLC1 PatronesNoSoportados: 65535"},
      {"n 4000001", lista_intacta, [](std::vector<uint8_t>& b) { poner_u32(b, 75, 4000001); }, "OLC1 Demasiadas: 4000001 de 4000000"},
      {"n ffffffff", lista_intacta, [](std::vector<uint8_t>& b) { poner_u32(b, 75, 0xFFFFFFFF); },
       "OLC1 Demasiadas: 4294967295 de 4000000"},
      {"n 4000000", lista_intacta, [](std::vector<uint8_t>& b) { poner_u32(b, 75, 4000000); },
       "OLC1 Truncada: 32000079 bytes de " + std::to_string(82 + 9 * n + 512)},
      {"otra version de OLC", lista_intacta, [](std::vector<uint8_t>& b) { b[3] = '2'; },
       "OLC1 CabeceraDesconocida: empieza por OLC (¿otra versión?)"},
      {"minusculas", lista_intacta, [](std::vector<uint8_t>& b) { std::memcpy(b.data(), "olc1", 4); },
       "OLC1 CabeceraDesconocida: empieza por OLC (¿otra versión?)"},
      {"marca de orden", lista_intacta, [](std::vector<uint8_t>& b) { b.insert(b.begin(), {0xEF, 0xBB, 0xBF}); },
       "OLC1 CabeceraDesconocida: no se parece a la cabecera"},
  };
  for (const Caso& c : casos) {
    // Each case starts from a new sample, so no edit carries over to the next.
    ListaImportada l = lista_de_muestra();
    c.en_la_lista(l);
    std::vector<uint8_t> b = lista_compilada(l);
    c.en_los_bytes(b);
    // Without this the cases that expect "ok" after a list edit would depend on the writer alone,
    // and a field whose check was lost could still be refused by the checksum.
    corregir_suma(b);
    EXPECT_EQ(leer(b), c.error) << c.nombre;
  }
}

}  // namespace
}  // namespace motor
