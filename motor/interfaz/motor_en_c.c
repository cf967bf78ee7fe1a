/* Built as C99 against motor.h alone and linked to libmotor.so: keeps the public header
 * valid C and checks the basic entry points through the shipped library itself. */
#include <stdio.h>
#include <string.h>

#include "motor/interfaz/motor.h"

static int fallos = 0;

#define COMPROBAR(cond)                                              \
  do {                                                               \
    if (!(cond)) {                                                   \
      fprintf(stderr, "%s:%d: falla %s\n", __FILE__, __LINE__, #cond); \
      ++fallos;                                                      \
    }                                                                \
  } while (0)

int main(void) {
  uint8_t* v = motor_version();
  uint32_t n = 0;
  void* cero;
  void* diez;
  COMPROBAR(v != NULL);
  if (v != NULL) {
    memcpy(&n, v, 4);
    COMPROBAR(n == 5);
    COMPROBAR(memcmp(v + 4, "0.1.0", 5) == 0);
    motor_liberar(v, (int64_t)n + 4);
  }

  cero = motor_reservar(0);
  COMPROBAR(cero != NULL);
  motor_liberar(cero, 0);
  COMPROBAR(motor_reservar(-1) == NULL);

  diez = motor_reservar(10);
  COMPROBAR(diez != NULL);
  memset(diez, 0xAB, 10);
  motor_liberar(NULL, 10);     /* nothing to release */
  motor_liberar(diez, 0);      /* size 0: released nothing, the block is still ours */
  motor_liberar_bytes(diez, 0);
  memset(diez, 0xCD, 10);      /* a released block here would show under the sanitizers */
  motor_liberar(diez, 10);

  v = motor_texto_de_clave((const uint8_t*)"PERSONA", 7);
  COMPROBAR(v != NULL);
  if (v != NULL) {
    memcpy(&n, v, 4);
    COMPROBAR(n == 6);
    COMPROBAR(memcmp(v + 4, "PERSON", 6) == 0);
    motor_liberar(v, (int64_t)n + 4);
  }
  COMPROBAR(motor_texto_de_clave((const uint8_t*)"", 0) == NULL);

  /* Invalid UTF-8 is refused by the text entries with the one designed answer. */
  v = motor_tapar((const uint8_t*)"\xC3\x28", 2);
  COMPROBAR(v != NULL);
  if (v != NULL) {
    memcpy(&n, v, 4);
    COMPROBAR(n == 16);
    COMPROBAR(memcmp(v + 4, "{\"error\":\"utf8\"}", 16) == 0);
    motor_liberar(v, (int64_t)n + 4);
  }
  COMPROBAR(motor_apagar_categorias((const uint8_t*)"PERSON, PERSON", 14) == 1);
  COMPROBAR(motor_apagar_categorias(NULL, 0) == 0);

  COMPROBAR(motor_techo_de_marcadores() == 1000000000ULL);
  COMPROBAR(motor_marcador_maximo() == 4000000000ULL);
  COMPROBAR(motor_tamano_maximo_de_documento() == 67108864ULL);

  if (fallos == 0) printf("motor en C: todo bien\n");
  return fallos == 0 ? 0 : 1;
}
