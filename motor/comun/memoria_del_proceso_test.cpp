/*
 * Reads glibc's mallinfo2 counters around one malloc and free to see whether a block was mapped
 * apart or taken from the heap, and what freeing it leaves.
 */
#include "motor/comun/memoria_del_proceso.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdlib>
#include <cstring>

namespace motor {
namespace {

bool asignador_propio_del_anfitrion() {
#if defined(__SANITIZE_ADDRESS__)
  // AddressSanitizer replaces glibc's malloc, so the mallinfo2 counters would not follow these
  // blocks.
  return true;
#else
  const char* ajustes = std::getenv("GLIBC_TUNABLES");
  return ajustes != nullptr && std::strstr(ajustes, "glibc.malloc.") != nullptr;
#endif
}

char* tocado(size_t bytes) {
  auto* p = static_cast<char*>(std::malloc(bytes));
  std::memset(p, 1, bytes);
  return p;
}

TEST(MemoriaDelProceso, UnBufferGrandeSaleDelMonticuloYQuedaEnElAlLiberarse) {
  if (asignador_propio_del_anfitrion()) GTEST_SKIP() << "the host's allocator keeps its own rule";
  conservar_la_memoria_entre_llamadas();
  constexpr size_t kBytes = size_t{12} << 20;
  const size_t mapeado_antes = mallinfo2().hblkhd;
  char* p = tocado(kBytes);
  // hblkhd counts mapped bytes; 12 MiB is under the 32 MiB threshold, so it must not move.
  EXPECT_EQ(mallinfo2().hblkhd, mapeado_antes);
  std::free(p);
  // Below the 64 MiB trim limit, the freed 12 MiB stays as free heap.
  EXPECT_GE(mallinfo2().fordblks, kBytes);
}

TEST(MemoriaDelProceso, UnBufferEnormeSeMapeaAparteYSeDevuelve) {
  if (asignador_propio_del_anfitrion()) GTEST_SKIP() << "the host's allocator keeps its own rule";
  conservar_la_memoria_entre_llamadas();
  constexpr size_t kBytes = size_t{40} << 20;
  const size_t mapeado_antes = mallinfo2().hblkhd;
  char* p = tocado(kBytes);
  EXPECT_GE(mallinfo2().hblkhd, mapeado_antes + kBytes);
  std::free(p);
  EXPECT_EQ(mallinfo2().hblkhd, mapeado_antes);
}

}  // namespace
}  // namespace motor
