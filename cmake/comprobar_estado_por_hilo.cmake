# Per-thread state lives in the entry points, which own a thread's conversation and call, and
# in the thread's hash keys; any other thread_local below them could keep a piece of a user's
# text after the call that read it returns, out of reach of the call's cleanup.
# Run as cmake -DRAIZ=<source tree> -P comprobar_estado_por_hilo.cmake; it reads <RAIZ>/motor.
cmake_minimum_required(VERSION 3.25)

# The known-word test keeps the last folded words it was asked (at most 16, of at most 24
# letters a-z each, no position, each replaced by a later question) with their answers,
# because a span's words are asked again and again, in turn, while it is examined; the rules'
# scan and the detection wipe it before they return, so none outlives the call.
set(permitidos motor/nucleo/claves_del_hilo.cpp motor/reglas/reconocedores/palabras_conocidas.cpp)

file(GLOB_RECURSE fuentes RELATIVE "${RAIZ}" "${RAIZ}/motor/*.h" "${RAIZ}/motor/*.cpp")
set(malos 0)
set(vistos 0)
foreach(fuente IN LISTS fuentes)
  # Tests and the call records they make for themselves may keep what they like.
  if(fuente MATCHES "^motor/interfaz/" OR fuente MATCHES "_test\\.cpp$" OR fuente MATCHES "_de_prueba\\.h$"
     OR fuente IN_LIST permitidos)
    continue()
  endif()
  math(EXPR vistos "${vistos}+1")
  file(STRINGS "${RAIZ}/${fuente}" lineas REGEX "thread_local")
  foreach(linea IN LISTS lineas)
    # A comment may name the word.
    if(linea MATCHES "^[ \t]*//")
      continue()
    endif()
    message("${fuente}: ${linea}")
    math(EXPR malos "${malos}+1")
  endforeach()
endforeach()
if(vistos EQUAL 0)
  message(FATAL_ERROR "no source of the engine under ${RAIZ}/motor")
endif()
if(malos GREATER 0)
  message(FATAL_ERROR "${malos} thread_local declaration(s) outside motor/interfaz and the thread's hash keys")
endif()
message(STATUS "${vistos} files checked: no per-thread state below the entry points but the hash keys")
