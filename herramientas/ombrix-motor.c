/* ombrix-motor: a thin command-line driver of the engine's public entry points, for
 * machines without a desktop. It has no logic of its own. */
#include <inttypes.h>
#include <stdio.h>
#include <string.h>

#include "motor/interfaz/motor.h"

static int mostrar_version(void) {
  uint8_t* v = motor_version();
  uint32_t n = 0;
  if (v == NULL) {
    fprintf(stderr, "ombrix-motor: el motor no dio su versión\n");
    return 1;
  }
  memcpy(&n, v, 4);
  printf("motor %.*s\n", (int)n, (const char*)(v + 4));
  motor_liberar(v, (int64_t)n + 4);
  printf("techo de marcadores: %" PRIu64 "\n", motor_techo_de_marcadores());
  printf("marcador máximo: %" PRIu64 "\n", motor_marcador_maximo());
  printf("tamaño máximo de documento: %" PRIu64 " bytes\n", motor_tamano_maximo_de_documento());
  return 0;
}

static void uso(FILE* f) {
  fprintf(f,
          "uso: ombrix-motor [version]\n"
          "  version   la versión del motor y sus límites (por defecto)\n");
}

int main(int argc, char** argv) {
  if (argc < 2 || strcmp(argv[1], "version") == 0) return mostrar_version();
  if (strcmp(argv[1], "--help") == 0 || strcmp(argv[1], "-h") == 0) {
    uso(stdout);
    return 0;
  }
  fprintf(stderr, "ombrix-motor: orden desconocida: %s\n", argv[1]);
  uso(stderr);
  return 2;
}
