/*
 * The Ombrix engine's public interface: the only way into the engine.
 *
 * Conventions that hold for every entry point below.
 *
 * Inputs. Every input is a (pointer, length) pair with an unsigned 64-bit length. Texts are
 * UTF-8 with no terminating zero. A length of 0 means an empty input whose pointer is never
 * read (it may be null). The engine reads input buffers only while the call runs and keeps
 * copies of whatever it keeps; the caller owns them before and after. Callers may allocate
 * them with motor_reservar and release them with motor_liberar and the same size.
 *
 * Answer buffers. Most entry points answer a block laid out as a 4-byte count n (host byte
 * order) followed by n bytes of UTF-8 text, nearly always one JSON value, with no terminating
 * zero. The block is exactly n + 4 bytes and belongs to the caller, who releases it with
 * motor_liberar(block, n + 4). A null answer means the block could not be allocated; treat it
 * like an empty result.
 *
 * Byte answers (documents, images) come as a pointer plus a length through an out-parameter
 * and are released with motor_liberar_bytes(pointer, length).
 *
 * Invalid UTF-8. A text argument is checked before anything of it is read. The analysis and
 * return entry points then answer {"error":"utf8"} and change nothing; every other entry
 * point answers its empty result (null, 0 or its error code) and changes nothing.
 *
 * Threads. The engine keeps its state (vocabularies, imported lists, switched-off categories,
 * the conversation) per calling thread: make every call of one conversation from one thread.
 * Entry points never nest on a thread: calling back into the engine from inside an engine
 * call on the same thread stops the process. The constant and allocation entry points may be
 * called from any thread at any time.
 *
 * Memory. On the first entry in a process the engine sets the C library's allocator to keep
 * up to 64 MiB of freed memory for the next call and to map apart only buffers of 32 MiB or
 * more, so that a call does not pay for fresh pages of memory the last one gave back. A
 * process whose GLIBC_TUNABLES holds malloc settings keeps its own.
 *
 * No entry point lets an exception or a crash escape on any input.
 */
#ifndef MOTOR_INTERFAZ_MOTOR_H
#define MOTOR_INTERFAZ_MOTOR_H

#include <stdint.h>

#if defined(MOTOR_CONSTRUYENDO)
#define MOTOR_API __attribute__((visibility("default")))
#else
#define MOTOR_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Allocation and release ------------------------------------------------------------ */

/* A fresh block of `tamano` bytes from the process allocator. Null when `tamano` is negative
 * or the memory cannot be had. For 0 a non-null pointer that must never be read or written
 * (releasing it with size 0 does nothing, so it is simply dropped). */
MOTOR_API void* motor_reservar(int64_t tamano);

/* Releases a block of motor_reservar or an answer buffer (size n + 4). Does nothing when
 * `bloque` is null or `tamano` is 0 or negative. */
MOTOR_API void motor_liberar(void* bloque, int64_t tamano);

/* Releases a byte answer. Does nothing when `bloque` is null or `largo` is 0. */
MOTOR_API void motor_liberar_bytes(void* bloque, uint64_t largo);

/* ---- Constants ------------------------------------------------------------------------- */

/* The engine version as an answer buffer: "0.1.0" (a 9-byte block). */
MOTOR_API uint8_t* motor_version(void);

/* The ceiling of marker numbers the application's marker floor works with: 1000000000. */
MOTOR_API uint64_t motor_techo_de_marcadores(void);

/* The largest number a marker may carry: 4000000000. No larger number is read as a marker. */
MOTOR_API uint64_t motor_marcador_maximo(void);

/* The largest document, in bytes, that the document entry points accept: 67108864 (64 MiB). */
MOTOR_API uint64_t motor_tamano_maximo_de_documento(void);

/* ---- Conversation ---------------------------------------------------------------------- */

/* Starts a new conversation on the calling thread with marker language `idioma` (0 English,
 * 1 Spanish, 2 German, 3 French, 4 Italian, 5 Portuguese; any other value counts as 0),
 * discarding the thread's conversation with all its markers, counters, values covered by
 * hand and learned, remembered and forgotten names. */
MOTOR_API void motor_nueva_conversacion(uint32_t idioma);

/* Replaces the calling thread's switched-off categories with those whose keys the text
 * names: keys separated by ",", white space around each ignored, compared exactly (case
 * matters); unknown keys are ignored. Every category not named is switched on, so the empty
 * text switches all on. Answers how many distinct categories it recognised; 0 and no change
 * for a text that is not valid UTF-8. Until a thread first calls it, money amounts (the one
 * category off by default) stay off. A null pointer with length 0 is the empty text. */
MOTOR_API uint64_t motor_apagar_categorias(const uint8_t* texto, uint64_t largo);

/* ---- Text redaction -------------------------------------------------------------------- */

/* These cover one text: every value found is replaced by a marker [LABEL_n] that the
 * thread's conversation remembers, so the same value gets the same marker in every later
 * text of the conversation and each new value the next number of its category. The first
 * call of the three that work inside the conversation, on a thread with none, starts one
 * with English markers (language 0); call motor_nueva_conversacion first for another.
 *
 * Every one answers an answer buffer with the analysis JSON, one object whose keys come in
 * this order, with no white space outside strings:
 *   {"idioma":CODE,"vocabulario":N,"diccionario":N,"action":WORD,"blocked":BOOL,
 *    "policy":TEXT,"counts":[{"category":LABEL,"count":N},...],
 *    "suggestions":[{"label":MARKER,"category":LABEL,"reason":TEXT,"start":N,"end":N},...],
 *    "warnings":[{"category":LABEL,"start":N,"end":N},...],"staleMarkers":[MARKER,...],
 *    "contadores":{LABEL:N,...},"contadores_opacos":{LABEL:N,...},"output":TEXT}
 * CODE is the marker language's "en", "es", "de", "fr", "it" or "pt", and every LABEL is a
 * category's marker label in that language. "vocabulario" is the rule catalogue's
 * generation (0), "diccionario" the number of terms of the thread's vocabularies together.
 * WORD is the strongest action met: "observe", "warn", "suggest", "clean" or "block";
 * "blocked" is true only for "block" (which the default policy "default-1" reaches only when
 * a category has no marker number left). "counts" gives per category, in code order, how
 * many values were covered; "suggestions" the covered values of the categories the policy
 * only suggests, in text order, with their marker and a reason in the marker language;
 * "warnings" the spans it only warns about. "start" and "end" are byte offsets into the
 * input text, "end" exclusive. "staleMarkers" lists the markers in the input that the
 * conversation never gave out. "contadores" gives per category, in code order, the last
 * number given out, "contadores_opacos" the counters of markers under other labels.
 * "output" is the text with the markers in place. Strings escape \" \\ \t \n \r and other
 * characters below U+0020 as \u00xx; everything else, U+007F and non-ASCII included, is
 * copied unchanged.
 *
 * A text that is not valid UTF-8 answers {"error":"utf8"} and changes nothing: no
 * conversation is started. A null `texto` with a length other than 0 is a broken call and
 * answers null, as does a block that cannot be allocated (the markers given out stay given).
 * The empty text is analysed like any other: its "output" is "". */

/* Covers `texto` inside the thread's conversation. */
MOTOR_API uint8_t* motor_tapar(const uint8_t* texto, uint64_t largo);

/* The same for a text read by OCR from a photo or a scan: identifiers written with Greek or
 * Cyrillic capitals that look like Latin ones are read as those Latin letters. */
MOTOR_API uint8_t* motor_tapar_texto_del_ocr(const uint8_t* texto, uint64_t largo);

/* The same as motor_tapar, with person and organisation spans found outside the rules
 * (say, selected by the user), given as a JSON array
 *   [{"start":N,"end":N,"cat":"person"|"org","conf":"low"|"medium"},...]
 * N being byte offsets into `texto`, "end" exclusive. Each object holds each of the four
 * keys exactly once, in any order, and nothing else; N is unsigned decimal without sign,
 * leading zeros, fraction or exponent, at most 18446744073709551615; strings hold no
 * backslash; white space (space, tab, LF, CR) may stand between tokens; no trailing comma,
 * nothing after "]"; "[]" is no span. Answers {"error":"tramo"} when `tramos` is not valid
 * UTF-8 or not of this form (the empty text and white space alone included), changing
 * nothing, and also when a span does not lie inside the text (start < end <= largo) with
 * both ends on character boundaries; a conversation this call started then stays. A null
 * `tramos` is allowed with `largo_de_tramos` 0 (and then answers {"error":"tramo"}). */
MOTOR_API uint8_t* motor_tapar_con_tramos(const uint8_t* texto, uint64_t largo, const uint8_t* tramos,
                                          uint64_t largo_de_tramos);

/* Analyses `texto` with the rules alone (no vocabulary terms, listed values or values
 * covered by hand), outside the conversation, with markers in language `idioma` (0-5; any
 * other value counts as 0). The conversation is neither started, read nor changed: markers are numbered
 * from 1 in every call, so the same text always gives the same answer, every marker in the
 * input counts as stale, "contadores" is null and "contadores_opacos" is left out. */
MOTOR_API uint8_t* motor_analizar_sin_conversacion(const uint8_t* texto, uint64_t largo, uint32_t idioma);

/* ---- Return ---------------------------------------------------------------------------- */

/* These two read the thread's conversation and never change it; neither starts one. A
 * marker here is "[" LABEL "_" N "]", LABEL a category's marker label in any of the six
 * marker languages and N one or more ASCII digits. A text that is not valid UTF-8 answers
 * {"error":"utf8"}; a null `texto` with a length other than 0 answers null, as does a block
 * that cannot be allocated. */

/* The markers of a selection, for deciding whether a press is a return:
 *   {"propios":[MARKER,...],"ajenos":[MARKER,...]}
 * each MARKER with its brackets, distinct, in order of first appearance. "propios" holds the
 * bracketed markers the conversation gave out, then the words (runs of letters, digits and
 * "_" holding a "_") that are one of its markers written without brackets; every other
 * bracketed marker is in "ajenos". Without a conversation every marker is in "ajenos". */
MOTOR_API uint8_t* motor_clasificar_marcadores(const uint8_t* texto, uint64_t largo);

/* An assistant's answer with the conversation's values put back:
 *   {"output":TEXT,"devueltos":N,"desnudos":N,"alucinados":N,"ajenos":N,
 *    "huecos":[{"start":N,"end":N,"estado":WORD},...]}
 * A token is a run of capitals of any script (the Spanish and Portuguese organisation labels
 * hold non-ASCII ones), ASCII digits, "_" and "-", starting with a capital, whose part after
 * its last "_" is ASCII digits only. "[TOKEN]" that the conversation holds is replaced by its
 * value ("devueltos"); TOKEN without both brackets is replaced ("desnudos") only when no
 * letter, digit or "_" (any script) touches it on either side. A "[TOKEN]" it does not hold
 * but which is a marker with N at most 4000000000 (leading zeros read as the number) stays as
 * it is and is counted: "alucinados" when N is above the last number the conversation gave
 * its category, "ajenos" otherwise (a marker of another conversation). Everything else,
 * lower-case markers included, is copied. "huecos" has one entry per replaced value
 * ("devuelto", "desnudo": start-end covers the value) and per counted marker ("alucinado",
 * "ajeno": it covers the marker with its brackets), in text order, as byte offsets into
 * "output", "end" exclusive. Without a conversation "output" is the text and every count is
 * 0. Strings are escaped as in the analysis answer. */
MOTOR_API uint8_t* motor_devolver_respuesta(const uint8_t* texto, uint64_t largo);

/* ---- Session memory -------------------------------------------------------------------- */

/* The thread's conversation written out as a session memory file and read back after a
 * restart, so the same values keep the same markers and no number is given twice. Dates are
 * the caller's current date as yyyymmdd (19700101 to 99991231, real calendar days).
 *
 * The file (OSM1), integers little-endian, texts UTF-8 after their length: a 24-byte header
 * ("OSM1", u16 version 1, u16 0, u32 date, u8 marker language 0-5, three zero bytes, u64
 * FNV-1a 64 of the whole file taken with these eight bytes zero); u16 N counters (at most
 * 1024) of u16 label length, label, u32 last number given; u32 V values (at most 32768) of
 * u16 marker length, marker, u32 value length, value; then three name lists, remembered
 * names (at most 2048), learned terms (at most 2048) and forgotten terms (at most 32768),
 * each a u32 count of u16 length and bytes. Texts are 1-1024 bytes, values 1-65536; the
 * whole file at most 16 MiB. An empty conversation gives 42 bytes. */

/* The thread's conversation as a file dated `fecha`, leaving the conversation as it was. The
 * answer block's n bytes are a status byte and a payload: 0 and the file, or 1 and the name
 * of the failure: "SinConversacion" (no conversation on the thread), FechaDelLlamanteInvalida,
 * DemasiadasEntradas, ContadorDemasiadoAlto, CategoriaDesconocida, Duplicada, EntradaVacia,
 * EntradaDemasiadoLarga or DemasiadoGrande. Name lists longer than the reader accepts lose
 * their oldest names, so the import always takes back what the export wrote. Null only when
 * the block cannot be allocated. */
MOTOR_API uint8_t* motor_exportar_conversacion(uint32_t fecha);

/* Fills the thread's conversation, which must be freshly started (motor_nueva_conversacion)
 * in the file's marker language, from a file, `fecha` being today: a file more than 30 days
 * older than `fecha` is refused. Answers, with no white space,
 *   {"ok":true,"fecha":F,"dias":D,"caducidad_comprobada":true,"valores":V,"recordados":R,
 *    "aprendidos":A,"olvidados":O,"contadores":{LABEL:N,...},"contadores_opacos":{LABEL:N,...}}
 * or {"ok":false,"error":NAME} with the conversation unchanged, NAME the first failing check:
 * "SinConversacion", SesionNoVacia (it already holds a marker, counter or name), then the
 * file's DemasiadoGrande, Truncado, MagicIncorrecto, FormatoDesconocido, ReservadoNoCero,
 * IdiomaDesconocido, SumaIncorrecta, FechaInvalida, FechaDelLlamanteInvalida, Caducada,
 * DemasiadasEntradas, EntradaVacia, EntradaDemasiadoLarga, Utf8Invalido,
 * CategoriaDesconocida, Duplicada, EtiquetaInvalida, ContadorPorDebajo,
 * ContadorOpacoPorDebajo, BytesSobrantes, Incoherente, and last IdiomaDiscrepante (the file
 * is sound but of another marker language). A null `datos` with a length other than 0 is a
 * broken call and answers null, as does a block that cannot be allocated. */
MOTOR_API uint8_t* motor_importar_conversacion(const uint8_t* datos, uint64_t largo, uint32_t fecha);

/* ---- Vocabularies ---------------------------------------------------------------------- */

/* The user's own terms, found in every text whatever their accents, capitals, apostrophes
 * and hyphens. The calling thread holds two vocabularies, the office's (the firm's terms)
 * and the general one (the user's), each none until loaded; analyses use both together. A
 * conversation already running picks up a change at its next analysis. Every load that
 * succeeds and every clear raises the thread's vocabulary generation by one (wrapping at
 * 2^32); the imported lists raise the same counter.
 *
 * The text (ODC1): UTF-8, with or without a leading byte-order mark; lines end with LF or
 * CR LF, and a final LF opens no further line. The first line, white space around it
 * ignored, is exactly ODC1. Every further line, trimmed of white space, is blank, a comment
 * (starting with #) or one term. At most 10000 term lines.
 *
 * The load answer, keys in this order and no white space outside strings:
 *   {"ok":true,"version":1,"cargados":N,"lineas":N,"comentarios":N,"vacias":N,
 *    "duplicados":N,"rechazados":[TEXT,...],"rechazados_total":N,"tope":10000,"generacion":N}
 * "cargados" counts the terms kept, repeated ones included; "lineas" the term lines;
 * "duplicados" the term lines whose words repeat an earlier term line's once case, accents
 * and what separates the words are ignored; "rechazados" the refused term lines (no word,
 * or a single word of one character), trimmed, in file order; "generacion" the vocabulary
 * generation after the load. A failed load answers
 *   {"ok":false,"error":TEXT,"tope":10000}
 * with TEXT one of
 *   "NoEsUtf8"                        the text is not valid UTF-8;
 *   "Vacio"                           no line at all (nothing, or only a byte-order mark);
 *   "CabeceraDesconocida: DETAIL"     the first line is not ODC1; DETAIL is "(línea vacía)"
 *                                     or "N caracteres, REASON", N its characters, REASON
 *                                     "es la cabecera con otras mayúsculas" (odc1 in other
 *                                     capitals), "empieza por ODC (¿otra versión?)" or
 *                                     "no se parece a la cabecera";
 *   "DemasiadosTerminos: N de 10000"  N, the text's term lines, is above 10000;
 * and changes nothing: the vocabulary and the generation stay as they were. The answer is
 * null when `texto` is null with a length other than 0 (nothing changes), or when memory
 * runs out (the vocabulary is then the old one, or the new one when only the answer block
 * could not be had). */
MOTOR_API uint8_t* motor_cargar_vocabulario_del_despacho(const uint8_t* texto, uint64_t largo);

/* The same for the general vocabulary. */
MOTOR_API uint8_t* motor_cargar_vocabulario(const uint8_t* texto, uint64_t largo);

/* Set the office, or the general, vocabulary to none and raise the vocabulary generation,
 * also when the vocabulary was already none. */
MOTOR_API void motor_vaciar_vocabulario_del_despacho(void);
MOTOR_API void motor_vaciar_vocabulario(void);

/* ---- Imported lists -------------------------------------------------------------------- */

/* The user's imported client lists (people, companies, addresses, e-mail addresses,
 * telephone numbers, references, terms), handed over all at once. The engine keeps no value
 * itself: each is reduced to keyed 64-bit fingerprints with a byte of marks and a bit filter.
 * The calling thread holds one set of lists or none; each load replaces it whole, and a
 * conversation already running picks up a change at its next analysis. Every load that
 * succeeds and every clear raises the thread's vocabulary generation by one (wrapping).
 *
 * The text form (OLT1): UTF-8, an optional byte-order mark, then the four bytes OLT1; lines
 * end with LF (a CR before it is dropped). The first line, white space around it ignored, is
 * exactly OLT1. Every further line, trimmed of white space, is blank, a comment (starting
 * with #), a repeated OLT1 line, or an entry TYPE<tab>VALUE: TYPE, trimmed, is one of
 * persona, empresa, direccion, correo, telefono, referencia, termino, exactly (a final "?"
 * marks the entry as doubtful); VALUE, trimmed, is everything after the first tab. At most
 * 200000 entries. Each text load draws a new key, so the same value gets new fingerprints.
 * A value is refused (counted, not reported) when it has no word, or a single word of one
 * character, or more than 6 words (10 for direccion), words being runs of letters, digits
 * and marks.
 * Line numbers count every physical line from 1, the header included.
 *
 * The compiled form (OLC1), numbers little-endian, n fingerprints, a filter of 2^k bits:
 * "OLC1", version u16 (1), two u32 the engine only carries, a 32-byte key, origin u8 (0-3),
 * seven u32 counts per kind, n u32 (at most 4000000), n strictly ascending u64 fingerprints,
 * n mark bytes, k u8 (12-31), 2^k/8 filter bytes, a u16 pattern count (0), then FNV-1a 64 of
 * everything before it: exactly 90 + 9n + 2^k/8 bytes. Anything that does not begin with
 * OLT1 (after an optional byte-order mark) is read as a compiled list.
 *
 * The load answer, keys in this order and no white space outside strings:
 *   {"ok":true,"cargados":N,"por_tipo":{"persona":N,"empresa":N,"direccion":N,"correo":N,
 *    "telefono":N,"referencia":N,"termino":N},"rechazados":N,"huella":N,"generacion":N}
 * "por_tipo" counts per kind the distinct values kept (a value under two kinds counts in
 * both), "cargados" their sum, "rechazados" the refused entries (0 for a compiled list),
 * "huella" the fingerprints held, "generacion" the vocabulary generation after the load.
 * A failed load answers {"ok":false,"error":TEXT} and changes nothing; for a text TEXT is
 * "OLT1 " followed by one of
 *   "NoEsUtf8"
 *   "CabeceraDesconocida: N caracteres, se parece a OLT1 (¿otra versión o mayúsculas?)"
 *   "LineaSinTipo: línea N"           an entry line without a tab;
 *   "TipoDesconocido: línea N"        a TYPE not among the seven;
 *   "Demasiadas: N de 200000"
 * and for anything else "OLC1 " followed by one of
 *   "Vacia"                           no bytes (a null pointer counts as none);
 *   "CabeceraDesconocida: empieza por OLC (¿otra versión?)" or
 *   "CabeceraDesconocida: no se parece a la cabecera";
 *   "FormatoNoSoportado: VERSION"
 *   "Truncada: NEEDED bytes de AVAILABLE"   a field does not fit before the checksum, or the
 *                                     file is longer than its fields say;
 *   "Desordenada", "TipoInvalido", "OrigenInvalido", "FiltroInvalido",
 *   "PatronesNoSoportados: N", "SumaNoCasa", "Demasiadas: N de 4000000".
 * The answer is null only when memory runs out (the lists are then the old ones, or the new
 * ones when only the answer block could not be had). */
MOTOR_API uint8_t* motor_cargar_listas_importadas(const uint8_t* datos, uint64_t largo);

/* Sets the thread's imported lists to none and raises the vocabulary generation, also when
 * there were none. */
MOTOR_API void motor_vaciar_listas_importadas(void);

/* ---- Categories ------------------------------------------------------------------------ */

/* These five read only built-in tables: any thread may call them at any time, and the same
 * arguments give the same answer for the life of the process. A name argument is a
 * (pointer, length) pair; the empty name and a name that is not valid UTF-8 are never
 * found. Language arguments: 0 English, 1 Spanish, 2 German, 3 French, 4 Italian,
 * 5 Portuguese; any other value counts as 0. */

/* The 244 categories in code order, for the what-is-redacted settings: a JSON array of
 * {"c":KEY,"pais":COUNTRY,"apagada_de_serie":BOOL} without white space, where COUNTRY is the
 * category's two-letter country code or "" and only money amounts (code 231) are switched
 * off by default. Null when the answer cannot be allocated. */
MOTOR_API uint8_t* motor_categorias_del_panel(void);

/* Every name under which the engine accepts a category (the keys, the marker labels of the
 * six marker languages and a few other names): a JSON array of 883 strings. Null when the
 * answer cannot be allocated. */
MOTOR_API uint8_t* motor_codigos_de_categoria(void);

/* The key of the category a known name stands for (so "PERSONA" gives "PERSON"). Null for a
 * name that is not known. */
MOTOR_API uint8_t* motor_texto_de_clave(const uint8_t* clave, uint64_t largo);

/* The text of a photo-chip label key in a language. Flags: 2 asks for the Brazilian form
 * (with language 5), 4 for the Argentine form (with language 1); where a form has no text of
 * its own the language's own text is answered. Null for an unknown label key. */
MOTOR_API uint8_t* motor_rotulo_de_categoria(const uint8_t* clave, uint64_t largo, uint32_t idioma,
                                             uint32_t banderas);

/* The display noun of a category, named by any known name, in a language. Flags: 1 asks for
 * the plural (for a count other than 1), 2 for the Brazilian form (with language 5). Null for
 * a name that is not known. */
MOTOR_API uint8_t* motor_nombre_de_categoria(const uint8_t* clave, uint64_t largo, uint32_t idioma,
                                             uint32_t banderas);

/* ---- Values by hand ---------------------------------------------------------------------- */

/* Corrections inside the thread's conversation; none of the three starts a conversation. A
 * value is a (pointer, length) pair of UTF-8 text, kept with its White_Space runs made single
 * spaces and its ends trimmed; it must then have 2 to 200 characters and no control
 * character. */

/* Covers a value wherever it occurs in the conversation's later analyses, as the column kind
 * `tipo`: 0 person, 1 company, 2 address, 3 e-mail, 4 telephone, 5 reference, 6 term. Adding a
 * value again gives it the new kind. Answers 0 stored; 1 not UTF-8 or the value is refused;
 * 2 the kind is above 6; 3 there is no conversation. */
MOTOR_API int32_t motor_anadir_valor_a_mano(const uint8_t* valor, uint64_t largo, uint32_t tipo);

/* Stops covering a value added by hand; nothing happens for a value not added. */
MOTOR_API void motor_quitar_valor_a_mano(const uint8_t* valor, uint64_t largo);

/* Forgets a value (trimmed at both ends) and its word pairs as learned or remembered names,
 * and keeps them forgotten, also in the saved session. Markers already given out stay. */
MOTOR_API void motor_olvidar_valor(const uint8_t* valor, uint64_t largo);

#ifdef __cplusplus
}
#endif

#endif /* MOTOR_INTERFAZ_MOTOR_H */
