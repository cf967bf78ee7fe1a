# The main job end to end, as a user runs it: the shipped sample text with its spans file
# through `ombrix-motor tapar`, then the driver's JSON, marker-language and error paths.
# Run by CTest with -DPROGRAMA=<ombrix-motor> -DMUESTRAS=<herramientas> -DTEMPORAL=<dir>.

function(tapar salida_var rc_var error_var)
  execute_process(COMMAND ${PROGRAMA} tapar ${ARGN}
    INPUT_FILE ${MUESTRAS}/muestra.txt
    OUTPUT_VARIABLE salida ERROR_VARIABLE error RESULT_VARIABLE rc)
  set(${salida_var} "${salida}" PARENT_SCOPE)
  set(${rc_var} "${rc}" PARENT_SCOPE)
  set(${error_var} "${error}" PARENT_SCOPE)
endfunction()

function(debe_tener texto trozo)
  string(FIND "${texto}" "${trozo}" donde)
  if(donde EQUAL -1)
    message(FATAL_ERROR "missing \"${trozo}\" in:\n${texto}")
  endif()
endfunction()

function(no_debe_tener texto trozo)
  string(FIND "${texto}" "${trozo}" donde)
  if(NOT donde EQUAL -1)
    message(FATAL_ERROR "\"${trozo}\" left uncovered in:\n${texto}")
  endif()
endfunction()

# The sample with its spans: every given name is covered, the same name keeps its marker.
tapar(salida rc error --tramos ${MUESTRAS}/muestra.tramos.json)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "ombrix-motor tapar --tramos failed (${rc}): ${error}")
endif()
foreach(nombre "Ana Ruiz" "John" "Mary" "Northwind" "Aldama")
  no_debe_tener("${salida}" "${nombre}")
endforeach()
debe_tener("${salida}" "Hola, soy [PERSON_1] y os escribo")
debe_tener("${salida}" "\n[PERSON_1] will sign it on behalf of [ORGANIZATION_1]\n")
debe_tener("${salida}" "con [ORGANIZATION_1]\n")
debe_tener("${salida}" "Hi [PERSON_2], please send the signed contract to [PERSON_3] at [ORGANIZATION_2] by")
# The country packs: national identifiers, a plate and a card, each under its own marker.
debe_tener("${salida}" "Para el alta: DNI [ES_DNI_1], matrícula [ES_PLATE_1], tarjeta [PAYMENT_CARD_1]; NI number [GB_NINO_1], Steuer-ID [DE_TAX_ID_1].")

# The whole analysis answer, in Spanish markers.
tapar(salida rc error --json --idioma 1 --tramos ${MUESTRAS}/muestra.tramos.json)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "ombrix-motor tapar --json --idioma 1 failed (${rc}): ${error}")
endif()
debe_tener("${salida}" "{\"idioma\":\"es\",")
debe_tener("${salida}" "{\"category\":\"PERSONA\",\"count\":4}")
debe_tener("${salida}" "\"output\":\"Hola, soy [PERSONA_1] y")

# A spans text of the wrong form: a one-line reason and a failing exit status.
file(WRITE ${TEMPORAL}/tramos_malos.json "[{\"start\":01,\"end\":8,\"cat\":\"person\",\"conf\":\"medium\"}]")
tapar(salida rc error --tramos ${TEMPORAL}/tramos_malos.json)
if(rc EQUAL 0 OR NOT salida STREQUAL "")
  message(FATAL_ERROR "bad spans were accepted (${rc}): ${salida}")
endif()
debe_tener("${error}" "tramos")

# Usage errors.
tapar(salida rc error --idioma es)
if(NOT rc EQUAL 2)
  message(FATAL_ERROR "a bad --idioma gave exit status ${rc}")
endif()
