# The return end to end, as a user runs it: the shipped sample covered inside a session file
# with `ombrix-motor tapar --sesion`, then an assistant's answer through `ombrix-motor devolver
# --sesion` on the same file gets the sample's values back, and the error paths fail cleanly.
# Run by CTest with -DPROGRAMA=<ombrix-motor> -DMUESTRAS=<herramientas> -DTEMPORAL=<dir>.

set(sesion ${TEMPORAL}/devolver.osm)
file(REMOVE ${sesion})

function(devolver respuesta salida_var rc_var error_var)
  file(WRITE ${TEMPORAL}/respuesta.txt "${respuesta}")
  execute_process(COMMAND ${PROGRAMA} devolver ${ARGN}
    INPUT_FILE ${TEMPORAL}/respuesta.txt
    OUTPUT_VARIABLE salida ERROR_VARIABLE error RESULT_VARIABLE rc)
  set(${salida_var} "${salida}" PARENT_SCOPE)
  set(${rc_var} "${rc}" PARENT_SCOPE)
  set(${error_var} "${error}" PARENT_SCOPE)
endfunction()

function(debe_ser obtenido esperado)
  if(NOT "${obtenido}" STREQUAL "${esperado}")
    message(FATAL_ERROR "expected:\n${esperado}\ngot:\n${obtenido}")
  endif()
endfunction()

execute_process(COMMAND ${PROGRAMA} tapar --tramos ${MUESTRAS}/muestra.tramos.json --sesion ${sesion}
  INPUT_FILE ${MUESTRAS}/muestra.txt OUTPUT_VARIABLE tapado ERROR_VARIABLE error RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT EXISTS ${sesion})
  message(FATAL_ERROR "ombrix-motor tapar --sesion failed (${rc}): ${error}")
endif()
string(FIND "${tapado}" "Hola, soy [PERSON_1] y" donde)
if(donde EQUAL -1)
  message(FATAL_ERROR "the sample was not covered as expected:\n${tapado}")
endif()

# Bracketed and bare own markers come back; an invented one stays.
devolver("Dear [PERSON_1], ORGANIZATION_1 agrees; xPERSON_1 and [PERSON_99] stay.\n" salida rc error
  --sesion ${sesion})
debe_ser("${rc}" "0")
debe_ser("${salida}" "Dear Ana Ruiz García, Construcciones Aldama S.L. agrees; xPERSON_1 and [PERSON_99] stay.\n")

devolver("[PERSON_1]" salida rc error --json --sesion ${sesion})
debe_ser("${rc}" "0")
debe_ser("${salida}"
  "{\"output\":\"Ana Ruiz García\",\"devueltos\":1,\"desnudos\":0,\"alucinados\":0,\"ajenos\":0,\"huecos\":[{\"start\":0,\"end\":16,\"estado\":\"devuelto\"}]}\n")

# Without a session there is no conversation: the answer comes back as it was.
devolver("[PERSON_1]" salida rc error)
debe_ser("${rc}" "0")
debe_ser("${salida}" "[PERSON_1]")

# Not UTF-8: a one-line reason and exit status 1. An unknown option: exit status 2.
string(ASCII 255 malo)
devolver("[PERSON_1] ${malo}" salida rc error --sesion ${sesion})
debe_ser("${rc}" "1")
debe_ser("${salida}" "")
string(FIND "${error}" "UTF-8" donde)
if(donde EQUAL -1)
  message(FATAL_ERROR "no reason for the bad text: ${error}")
endif()
devolver("" salida rc error --tramos x)
debe_ser("${rc}" "2")
