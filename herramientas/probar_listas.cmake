# Imported lists and vocabularies through the driver, as a user runs it: a small client list
# (as text and compiled) and a vocabulary loaded with `ombrix-motor tapar --lista/--vocabulario`
# over a small text, inside a session file too; a bad file stops the run before anything is
# covered, with the engine's reason on standard error.
# Run by CTest with -DPROGRAMA=<ombrix-motor> -DCOMPILADOR=<ombrix-compilar-lista>
# -DMUESTRAS=<herramientas> -DTEMPORAL=<dir>.

set(lista ${MUESTRAS}/muestra_de_listas.olt1)
set(vocabulario ${MUESTRAS}/muestra_de_vocabulario.odc1)
set(texto ${MUESTRAS}/muestra_de_listas.txt)
set(sesion ${TEMPORAL}/listas.osm)
file(REMOVE ${sesion})

function(tapar salida_var rc_var error_var)
  execute_process(COMMAND ${PROGRAMA} tapar ${ARGN}
    INPUT_FILE ${texto} OUTPUT_VARIABLE salida ERROR_VARIABLE error RESULT_VARIABLE rc)
  set(${salida_var} "${salida}" PARENT_SCOPE)
  set(${rc_var} "${rc}" PARENT_SCOPE)
  set(${error_var} "${error}" PARENT_SCOPE)
endfunction()

function(debe_ser que obtenido esperado)
  if(NOT "${obtenido}" STREQUAL "${esperado}")
    message(FATAL_ERROR "${que}: expected\n[${esperado}]\ngot\n[${obtenido}]")
  endif()
endfunction()

# Without a list the text holds nothing the engine covers.
file(READ ${texto} original)
tapar(salida rc error)
debe_ser("no list" "${salida}" "${original}")

# The person across a line break, the company across three spaces, the reference written in
# two pieces, the term in the plural, the vocabulary's term in other accents and capitals.
set(tapado "[PERSON_1], de [ORGANIZATION_1], pide el [TERM_1] del [TERM_2] junto al [TERM_3].\n")
tapar(salida rc error --lista ${lista} --vocabulario ${vocabulario})
debe_ser("text list, exit status" "${rc}" "0")
debe_ser("text list" "${salida}" "${tapado}")

# The same list compiled.
execute_process(COMMAND ${COMPILADOR} ${lista} ${TEMPORAL}/lista.olc1 RESULT_VARIABLE rc ERROR_VARIABLE error
  OUTPUT_QUIET)
debe_ser("compiling the list (${error})" "${rc}" "0")
tapar(salida rc error --lista ${TEMPORAL}/lista.olc1)
debe_ser("compiled list" "${salida}"
  "[PERSON_1], de [ORGANIZATION_1], pide el [TERM_1] del [TERM_2] junto al río escondido.\n")

# Bad files: the engine's reason, exit status 1, nothing covered.
file(WRITE ${TEMPORAL}/mala.olt1 "OLT1\npersona Zorbax Quintel\n")
tapar(salida rc error --lista ${TEMPORAL}/mala.olt1)
debe_ser("bad text list, exit status" "${rc}" "1")
debe_ser("bad text list, output" "${salida}" "")
debe_ser("bad text list, reason" "${error}"
  "ombrix-motor: la lista ${TEMPORAL}/mala.olt1 no se cargó: OLT1 LineaSinTipo: línea 2\n")

execute_process(COMMAND head -c 100 ${TEMPORAL}/lista.olc1 OUTPUT_FILE ${TEMPORAL}/media.olc1)
tapar(salida rc error --lista ${TEMPORAL}/media.olc1)
debe_ser("half a compiled list, exit status" "${rc}" "1")
debe_ser("half a compiled list, output" "${salida}" "")
debe_ser("half a compiled list, reason" "${error}"
  "ombrix-motor: la lista ${TEMPORAL}/media.olc1 no se cargó: OLC1 Truncada: 111 bytes de 92\n")

file(WRITE ${TEMPORAL}/malo.odc1 "odc1\nrío Escondido\n")
tapar(salida rc error --lista ${lista} --vocabulario ${TEMPORAL}/malo.odc1)
debe_ser("bad vocabulary, exit status" "${rc}" "1")
debe_ser("bad vocabulary, output" "${salida}" "")
debe_ser("bad vocabulary, reason" "${error}"
  "ombrix-motor: el vocabulario ${TEMPORAL}/malo.odc1 no se cargó: CabeceraDesconocida: 4 caracteres, es la cabecera con otras mayúsculas\n")

tapar(salida rc error --lista ${TEMPORAL}/no-esta.olt1)
debe_ser("missing list, exit status" "${rc}" "1")

tapar(salida rc error --lista ${lista} --lista ${lista})
debe_ser("two lists, exit status" "${rc}" "2")

# Inside a session: the list covers the first run, whose names the conversation keeps; a run
# with a bad list leaves the session file as it was.
tapar(salida rc error --lista ${lista} --sesion ${sesion})
debe_ser("session, first run" "${salida}" "[PERSON_1], de [ORGANIZATION_1], pide el [TERM_1] del [TERM_2] junto al río escondido.\n")
file(READ ${sesion} guardada HEX)
tapar(salida rc error --lista ${TEMPORAL}/mala.olt1 --sesion ${sesion})
debe_ser("session, bad list" "${rc}" "1")
file(READ ${sesion} despues HEX)
debe_ser("session file after a bad list" "${despues}" "${guardada}")
file(WRITE ${TEMPORAL}/otra.txt "Zorbax Quintel vuelve.\n")
execute_process(COMMAND ${PROGRAMA} tapar --sesion ${sesion} INPUT_FILE ${TEMPORAL}/otra.txt
  OUTPUT_VARIABLE salida RESULT_VARIABLE rc)
debe_ser("session, later run without the list" "${salida}" "[PERSON_1] vuelve.\n")
