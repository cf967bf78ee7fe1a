# The layer check must fail, line by line, on a tree that breaks the layers: without this it
# could pass the engine for a fault of its own (a pattern that no longer matches, a test helper
# taken for engine code or the reverse) and nobody would notice.
# The tree under pruebas_de_capas/ holds one of each case the check must tell apart.

execute_process(COMMAND ${CMAKE_COMMAND} -DRAIZ=${CMAKE_CURRENT_LIST_DIR}/pruebas_de_capas
                        -P ${CMAKE_CURRENT_LIST_DIR}/comprobar_capas.cmake
  OUTPUT_VARIABLE salida ERROR_VARIABLE error RESULT_VARIABLE rc)
if(rc EQUAL 0)
  message(FATAL_ERROR "the layer check passed a tree with upward includes:\n${salida}${error}")
endif()

# Only the report before CMake's own error block, which names lines of the script.
string(FIND "${error}" "CMake Error" fin)
string(SUBSTRING "${error}" 0 ${fin} informe)
string(CONCAT esperado
  "motor/datos/tabla.cpp:4: includes motor/texto/velo.h (layer texto is above layer datos)\n"
  "motor/datos/tabla.cpp:5: includes motor/nucleo/perfil.h (layer nucleo is above layer datos)\n"
  "motor/deteccion/ejecucion.cpp:3: includes motor/interfaz/estado_del_motor.h (layer interfaz is above layer deteccion)\n"
  "motor/deteccion/ejecucion.cpp:4: includes motor/textos/lector.h (folder motor/textos is not in the layer list)\n"
  "motor/deteccion/ejecucion.cpp:5: includes motor/interfaz/estado_del_motor.h (layer interfaz is above layer deteccion)\n"
  "motor/reglas/paises/casos.h:4: includes motor/deteccion/orquestador.h (layer deteccion is above layer reglas)\n"
  "motor/suelto.h: lies in no folder of the layer list at the top of cmake/comprobar_capas.cmake; move it into one\n"
  "motor/texto/velo.h:4: includes motor/datos/generador/fuentes.h (layer datos/generador is above layer texto)\n"
  "motor/textos: folder is not in the layer list at the top of cmake/comprobar_capas.cmake; give it its place there\n"
  "6 files and 12 includes checked: 7 offending include(s), 2 folder(s) or file(s) outside the layer list\n")
if(NOT informe STREQUAL esperado)
  message(FATAL_ERROR "expected:\n${esperado}\ngot:\n${informe}")
endif()
