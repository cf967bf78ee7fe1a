/* ombrix-motor: a thin command-line driver of the engine's public entry points, for
 * machines without a desktop. It has no logic of its own: it reads its inputs, hands them
 * to the entry points (the lists and vocabulary to load, then the text) and prints the
 * answer (for `tapar`, the "output" string of the analysis answer, unescaped). Exit
 * status: 0 done, 1 the engine or a file failed, 2 a usage error; every failure prints one
 * line on standard error. */
#include <errno.h>
#include <inttypes.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#include "motor/interfaz/motor.h"

/* Set once a session file was imported: the conversation then keeps the file's marker
 * language, and a command's --idioma does not start another. */
static int sesion_cargada = 0;

/* ---- Files and answers ------------------------------------------------------------------- */

struct Bytes {
  uint8_t* datos;
  uint64_t largo;
};

/* Reads the whole stream; 0 on a read error or when memory runs out. */
static int leer_todo(FILE* f, struct Bytes* b) {
  size_t capacidad = 0;
  b->datos = NULL;
  b->largo = 0;
  for (;;) {
    if (b->largo == capacidad) {
      const size_t nueva = capacidad == 0 ? 65536 : capacidad * 2;
      uint8_t* mas = realloc(b->datos, nueva);
      if (mas == NULL) return 0;
      b->datos = mas;
      capacidad = nueva;
    }
    const size_t leidos = fread(b->datos + b->largo, 1, capacidad - (size_t)b->largo, f);
    b->largo += leidos;
    if (leidos == 0) return !ferror(f);
  }
}

static int leer_archivo(const char* ruta, struct Bytes* b) {
  FILE* f = fopen(ruta, "rb");
  if (f == NULL) {
    fprintf(stderr, "ombrix-motor: no se puede abrir %s: %s\n", ruta, strerror(errno));
    return 0;
  }
  const int bien = leer_todo(f, b);
  fclose(f);
  if (!bien) fprintf(stderr, "ombrix-motor: no se pudo leer %s\n", ruta);
  return bien;
}

static uint32_t largo_de_respuesta(const uint8_t* r) {
  uint32_t n;
  memcpy(&n, r, 4);
  return n;
}

static int empieza_por(const char* t, uint32_t n, const char* prefijo) {
  const size_t p = strlen(prefijo);
  return n >= p && memcmp(t, prefijo, p) == 0;
}

static int valor_hexadecimal(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

static void escribir_utf8(unsigned c, FILE* f) {
  if (c < 0x80) {
    fputc((int)c, f);
  } else if (c < 0x800) {
    fputc((int)(0xC0 | (c >> 6)), f);
    fputc((int)(0x80 | (c & 0x3F)), f);
  } else {
    fputc((int)(0xE0 | (c >> 12)), f);
    fputc((int)(0x80 | ((c >> 6) & 0x3F)), f);
    fputc((int)(0x80 | (c & 0x3F)), f);
  }
}

/* Writes the JSON string that starts at t[0] (just after its opening quote), unescaped.
 * Answers 0 when the string does not end inside the n bytes. */
static int escribir_cadena(const char* t, uint32_t n, FILE* f) {
  uint32_t i = 0;
  while (i < n && t[i] != '"') {
    if (t[i] != '\\') {
      fputc((unsigned char)t[i++], f);
      continue;
    }
    if (i + 1 >= n) return 0;
    const char e = t[i + 1];
    i += 2;
    switch (e) {
      case 'n': fputc('\n', f); break;
      case 'r': fputc('\r', f); break;
      case 't': fputc('\t', f); break;
      case 'b': fputc('\b', f); break;
      case 'f': fputc('\f', f); break;
      case 'u': {
        unsigned c = 0;
        for (int k = 0; k < 4; ++k, ++i) {
          const int v = i < n ? valor_hexadecimal(t[i]) : -1;
          if (v < 0) return 0;
          c = c * 16 + (unsigned)v;
        }
        escribir_utf8(c, f);
        break;
      }
      default: fputc((unsigned char)e, f); break;
    }
  }
  return i < n;
}

/* Every string of the answer escapes its quotes, so the first "output":" is the key. */
static int escribir_salida(const char* t, uint32_t n) {
  static const char clave[] = "\"output\":\"";
  const size_t k = sizeof clave - 1;
  for (uint32_t i = 0; i + k <= n; ++i) {
    if (memcmp(t + i, clave, k) == 0) return escribir_cadena(t + i + k, n - (uint32_t)(i + k), stdout);
  }
  return 0;
}

/* Prints an analysis answer and releases it. */
static int mostrar_analisis(uint8_t* r, int como_json) {
  if (r == NULL) {
    fprintf(stderr, "ombrix-motor: el motor no respondió (sin memoria)\n");
    return 1;
  }
  const uint32_t n = largo_de_respuesta(r);
  const char* t = (const char*)(r + 4);
  int salida = 0;
  if (empieza_por(t, n, "{\"error\":\"utf8\"")) {
    fprintf(stderr, "ombrix-motor: el texto no es UTF-8 válido\n");
    salida = 1;
  } else if (empieza_por(t, n, "{\"error\":\"tramo\"")) {
    fprintf(stderr, "ombrix-motor: los tramos no son válidos (forma del JSON o posiciones fuera del texto)\n");
    salida = 1;
  } else if (como_json) {
    fwrite(t, 1, n, stdout);
    fputc('\n', stdout);
  } else if (!escribir_salida(t, n)) {
    fprintf(stderr, "ombrix-motor: la respuesta del motor no trae \"output\"\n");
    salida = 1;
  }
  motor_liberar(r, (int64_t)n + 4);
  return salida;
}

/* ---- Commands ---------------------------------------------------------------------------- */

static int mostrar_version(void) {
  uint8_t* v = motor_version();
  if (v == NULL) {
    fprintf(stderr, "ombrix-motor: el motor no dio su versión\n");
    return 1;
  }
  const uint32_t n = largo_de_respuesta(v);
  printf("motor %.*s\n", (int)n, (const char*)(v + 4));
  motor_liberar(v, (int64_t)n + 4);
  printf("techo de marcadores: %" PRIu64 "\n", motor_techo_de_marcadores());
  printf("marcador máximo: %" PRIu64 "\n", motor_marcador_maximo());
  printf("tamaño máximo de documento: %" PRIu64 " bytes\n", motor_tamano_maximo_de_documento());
  return 0;
}

struct OpcionesDeTapar {
  int como_json;
  const char* tramos;
  int con_idioma;
  uint32_t idioma;
  const char* lista;
  const char* vocabulario;
};

/* A decimal of 1-10 digits that fits 32 bits. */
static int leer_idioma(const char* t, uint32_t* idioma) {
  uint64_t n = 0;
  size_t i = 0;
  for (; t[i] >= '0' && t[i] <= '9' && i < 10; ++i) n = n * 10 + (uint64_t)(t[i] - '0');
  if (i == 0 || t[i] != '\0' || n > UINT32_MAX) return 0;
  *idioma = (uint32_t)n;
  return 1;
}

/* 1 when the options are good; otherwise prints the reason. */
static int leer_opciones(int argc, char** argv, struct OpcionesDeTapar* o) {
  memset(o, 0, sizeof *o);
  for (int i = 2; i < argc; ++i) {
    if (strcmp(argv[i], "--json") == 0) {
      o->como_json = 1;
    } else if (strcmp(argv[i], "--tramos") == 0 && i + 1 < argc) {
      o->tramos = argv[++i];
    } else if (strcmp(argv[i], "--lista") == 0 && i + 1 < argc && o->lista == NULL) {
      o->lista = argv[++i];
    } else if (strcmp(argv[i], "--vocabulario") == 0 && i + 1 < argc && o->vocabulario == NULL) {
      o->vocabulario = argv[++i];
    } else if (strcmp(argv[i], "--idioma") == 0 && i + 1 < argc) {
      if (!leer_idioma(argv[++i], &o->idioma)) {
        fprintf(stderr, "ombrix-motor: --idioma espera un número (0 en, 1 es, 2 de, 3 fr, 4 it, 5 pt): %s\n", argv[i]);
        return 0;
      }
      o->con_idioma = 1;
    } else {
      fprintf(stderr, "ombrix-motor: opción desconocida, repetida o sin valor: %s\n", argv[i]);
      return 0;
    }
  }
  return 1;
}

/* Hands the file to a load entry point (an imported list or a vocabulary) and prints the
 * engine's error text when it refuses the file: a refused load changes nothing, so the run
 * never goes on with part of a file. 1 when loaded. */
static int cargar(const char* ruta, const char* que, uint8_t* (*entrada)(const uint8_t*, uint64_t)) {
  struct Bytes b = {NULL, 0};
  if (!leer_archivo(ruta, &b)) {
    free(b.datos);
    return 0;
  }
  uint8_t* r = entrada(b.datos, b.largo);
  free(b.datos);
  if (r == NULL) {
    fprintf(stderr, "ombrix-motor: el motor no respondió (sin memoria)\n");
    return 0;
  }
  const uint32_t n = largo_de_respuesta(r);
  const char* t = (const char*)(r + 4);
  const int bien = empieza_por(t, n, "{\"ok\":true");
  if (!bien) {
    static const char clave[] = "{\"ok\":false,\"error\":\"";
    fprintf(stderr, "ombrix-motor: %s %s no se cargó: ", que, ruta);
    if (!empieza_por(t, n, clave) || !escribir_cadena(t + sizeof clave - 1, n - (uint32_t)(sizeof clave - 1), stderr))
      fprintf(stderr, "%.*s", (int)n, t);
    fputc('\n', stderr);
  }
  motor_liberar(r, (int64_t)n + 4);
  return bien;
}

static int tapar(int argc, char** argv) {
  struct OpcionesDeTapar o;
  if (!leer_opciones(argc, argv, &o)) return 2;
  if (o.lista != NULL && !cargar(o.lista, "la lista", motor_cargar_listas_importadas)) return 1;
  if (o.vocabulario != NULL && !cargar(o.vocabulario, "el vocabulario", motor_cargar_vocabulario)) return 1;
  struct Bytes texto = {NULL, 0};
  struct Bytes tramos = {NULL, 0};
  int salida = 1;
  if (!leer_todo(stdin, &texto)) {
    fprintf(stderr, "ombrix-motor: no se pudo leer la entrada estándar\n");
  } else if (o.tramos == NULL || leer_archivo(o.tramos, &tramos)) {
    if (o.con_idioma && !sesion_cargada) motor_nueva_conversacion(o.idioma);
    uint8_t* r = o.tramos ? motor_tapar_con_tramos(texto.datos, texto.largo, tramos.datos, tramos.largo)
                          : motor_tapar(texto.datos, texto.largo);
    salida = mostrar_analisis(r, o.como_json);
  }
  free(texto.datos);
  free(tramos.datos);
  if (fflush(stdout) != 0 && salida == 0) {
    fprintf(stderr, "ombrix-motor: no se pudo escribir la salida\n");
    salida = 1;
  }
  return salida;
}

/* An assistant's answer on standard input with the conversation's values put back (the
 * conversation comes from --sesion); the return answer has the analysis answer's "output"
 * and "utf8" error, so it is shown the same way. */
static int devolver(int argc, char** argv) {
  int como_json = 0;
  for (int i = 2; i < argc; ++i) {
    if (strcmp(argv[i], "--json") != 0) {
      fprintf(stderr, "ombrix-motor: opción desconocida de devolver: %s\n", argv[i]);
      return 2;
    }
    como_json = 1;
  }
  struct Bytes texto = {NULL, 0};
  int salida = 1;
  if (!leer_todo(stdin, &texto)) {
    fprintf(stderr, "ombrix-motor: no se pudo leer la entrada estándar\n");
  } else {
    salida = mostrar_analisis(motor_devolver_respuesta(texto.datos, texto.largo), como_json);
  }
  free(texto.datos);
  if (fflush(stdout) != 0 && salida == 0) {
    fprintf(stderr, "ombrix-motor: no se pudo escribir la salida\n");
    salida = 1;
  }
  return salida;
}

/* ---- Session memory file ----------------------------------------------------------------- */

/* Today as the engine's yyyymmdd date, in UTC. */
static uint32_t fecha_de_hoy(void) {
  const time_t ahora = time(NULL);
  struct tm t;
  if (ahora == (time_t)-1 || gmtime_r(&ahora, &t) == NULL) return 0;
  return (uint32_t)(t.tm_year + 1900) * 10000u + (uint32_t)(t.tm_mon + 1) * 100u + (uint32_t)t.tm_mday;
}

/* Imports the session file when it exists, into a conversation started in the file's marker
 * language (byte 12; the engine refuses a damaged one). 1 when done or when there is no file. */
static int abrir_sesion(const char* ruta) {
  FILE* f = fopen(ruta, "rb");
  if (f == NULL) {
    if (errno == ENOENT) return 1;
    fprintf(stderr, "ombrix-motor: no se puede abrir %s: %s\n", ruta, strerror(errno));
    return 0;
  }
  struct Bytes b;
  const int leido = leer_todo(f, &b);
  fclose(f);
  if (!leido) {
    fprintf(stderr, "ombrix-motor: no se pudo leer %s\n", ruta);
    free(b.datos);
    return 0;
  }
  motor_nueva_conversacion(b.largo > 12 ? b.datos[12] : 0);
  uint8_t* r = motor_importar_conversacion(b.datos, b.largo, fecha_de_hoy());
  free(b.datos);
  if (r == NULL) {
    fprintf(stderr, "ombrix-motor: el motor no respondió (sin memoria)\n");
    return 0;
  }
  const uint32_t n = largo_de_respuesta(r);
  const int bien = empieza_por((const char*)(r + 4), n, "{\"ok\":true");
  if (!bien) fprintf(stderr, "ombrix-motor: la sesión %s no se pudo cargar: %.*s\n", ruta, (int)n, (const char*)(r + 4));
  motor_liberar(r, (int64_t)n + 4);
  sesion_cargada = bien;
  return bien;
}

/* Writes the conversation to `ruta` through a temporary file renamed into place, so a
 * failure never leaves half a file. Without a conversation there is nothing to keep. */
static int guardar_sesion(const char* ruta) {
  uint8_t* r = motor_exportar_conversacion(fecha_de_hoy());
  if (r == NULL) {
    fprintf(stderr, "ombrix-motor: el motor no respondió (sin memoria)\n");
    return 0;
  }
  const uint32_t n = largo_de_respuesta(r);
  const char* t = (const char*)(r + 4);
  int bien = 0;
  if (n == 0 || t[0] != 0) {
    bien = empieza_por(t, n, "\001SinConversacion");
    if (!bien) fprintf(stderr, "ombrix-motor: no se pudo guardar la sesión: %.*s\n", (int)(n > 0 ? n - 1 : 0), t + 1);
  } else {
    const size_t largo = strlen(ruta) + 16;
    char* temporal = malloc(largo);
    FILE* f = NULL;
    if (temporal != NULL) {
      snprintf(temporal, largo, "%s.XXXXXX", ruta);
      const int fd = mkstemp(temporal); /* a name of its own, so two runs never share one */
      if (fd >= 0 && (f = fdopen(fd, "wb")) == NULL) {
        close(fd);
        remove(temporal);
      }
    }
    if (f != NULL) {
      const int escrito = fwrite(t + 1, 1, n - 1, f) == n - 1;
      bien = (fclose(f) == 0) && escrito && rename(temporal, ruta) == 0;
      if (!bien) remove(temporal);
    }
    if (!bien) fprintf(stderr, "ombrix-motor: no se pudo escribir la sesión %s\n", ruta);
    free(temporal);
  }
  motor_liberar(r, (int64_t)n + 4);
  return bien;
}

/* Takes "--sesion FILE" out of the arguments, wherever it stands after the command. */
static const char* quitar_opcion_de_sesion(int* argc, char** argv) {
  for (int i = 2; i + 1 < *argc; ++i) {
    if (strcmp(argv[i], "--sesion") != 0) continue;
    const char* ruta = argv[i + 1];
    for (int j = i; j + 2 <= *argc; ++j) argv[j] = argv[j + 2];
    *argc -= 2;
    return ruta;
  }
  return NULL;
}

/* Runs a command inside the session file: imported before it, saved after it succeeded. */
static int con_sesion(const char* ruta, int (*orden)(int, char**), int argc, char** argv) {
  if (ruta == NULL) return orden(argc, argv);
  if (!abrir_sesion(ruta)) return 1;
  const int salida = orden(argc, argv);
  if (salida == 0 && !guardar_sesion(ruta)) return 1;
  return salida;
}

static void uso(FILE* f) {
  fprintf(f,
          "uso: ombrix-motor [version]\n"
          "     ombrix-motor tapar [--json] [--tramos ARCHIVO] [--idioma N] [--lista ARCHIVO]\n"
          "                        [--vocabulario ARCHIVO] [--sesion ARCHIVO] < texto\n"
          "     ombrix-motor devolver [--json] [--sesion ARCHIVO] < respuesta\n"
          "  version   la versión del motor y sus límites (por defecto)\n"
          "  tapar     lee un texto UTF-8 de la entrada estándar y escribe el texto tapado\n"
          "    --json            escribe la respuesta de análisis del motor entera\n"
          "    --tramos ARCHIVO  tramos de personas y organizaciones hallados fuera de las reglas,\n"
          "                      [{\"start\":N,\"end\":N,\"cat\":\"person\"|\"org\",\"conf\":\"low\"|\"medium\"}]\n"
          "    --idioma N        idioma de los marcadores: 0 en (por defecto), 1 es, 2 de, 3 fr, 4 it, 5 pt\n"
          "    --lista ARCHIVO   listas de clientes importadas (texto OLT1 o compiladas OLC1) que se\n"
          "                      buscan en el texto\n"
          "    --vocabulario ARCHIVO  términos propios (texto ODC1) que se buscan en el texto\n"
          "  devolver  lee la respuesta del asistente de la entrada estándar y la escribe con los\n"
          "            valores de la conversación en lugar de sus marcadores\n"
          "    --json            escribe la respuesta de vuelta del motor entera (cuentas y huecos)\n"
          "  --sesion ARCHIVO    (tras la orden) carga la conversación guardada en ARCHIVO si existe, con\n"
          "                      su idioma, y la guarda allí al acabar con la fecha de hoy (UTC)\n");
}

int main(int argc, char** argv) {
  if (argc < 2 || strcmp(argv[1], "version") == 0) return mostrar_version();
  const char* sesion = quitar_opcion_de_sesion(&argc, argv);
  if (strcmp(argv[1], "tapar") == 0) return con_sesion(sesion, tapar, argc, argv);
  if (strcmp(argv[1], "devolver") == 0) return con_sesion(sesion, devolver, argc, argv);
  if (strcmp(argv[1], "--help") == 0 || strcmp(argv[1], "-h") == 0) {
    uso(stdout);
    return 0;
  }
  fprintf(stderr, "ombrix-motor: orden desconocida: %s\n", argv[1]);
  uso(stderr);
  return 2;
}
