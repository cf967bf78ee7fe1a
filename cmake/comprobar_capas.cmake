# Keeps the engine's layers one-way: a file of the engine may include its own layer or a lower
# one, never a higher one, so each layer builds and tests on what lies below it and nothing above.
# Run as cmake -DRAIZ=<source tree> -P comprobar_capas.cmake; it reads <RAIZ>/motor.
cmake_minimum_required(VERSION 3.25)

# The layers, bottom to top. A folder takes its sub-folders with it unless they are listed too.
set(capas
  motor/comun
  motor/datos
  motor/texto
  # The data generator is a build-time program, never linked into the engine. It uses the text
  # layer's veil and fingerprint rules so that the tables it writes match the engine's readers
  # bit for bit, so it sits above the text layer rather than inside motor/datos.
  motor/datos/generador
  motor/nucleo
  motor/reglas
  motor/deteccion
  # The entry points serve callers outside the engine only, so nothing may ever sit above them.
  motor/interfaz
)

list(GET capas -1 cima)
if(NOT cima STREQUAL "motor/interfaz")
  message(FATAL_ERROR "motor/interfaz must stay the top layer: no file of the engine may include it")
endif()
if(NOT IS_DIRECTORY "${RAIZ}/motor")
  message(FATAL_ERROR "no motor/ folder under RAIZ='${RAIZ}'")
endif()

# The rank of the folder holding a file, by the most specific listed folder that contains it;
# -1 when no listed folder does. Cached per folder: most includes fall into a handful of them.
function(rango_de ruta salida)
  get_filename_component(carpeta "${ruta}" DIRECTORY)
  if(NOT DEFINED "rango_de_${carpeta}")
    set(rango -1)
    set(largo_mejor 0)
    set(i 0)
    foreach(capa IN LISTS capas)
      string(FIND "${carpeta}/" "${capa}/" donde)
      string(LENGTH "${capa}" largo)
      if(donde EQUAL 0 AND largo GREATER largo_mejor)
        set(rango ${i})
        set(largo_mejor ${largo})
      endif()
      math(EXPR i "${i}+1")
    endforeach()
    set("rango_de_${carpeta}" ${rango} PARENT_SCOPE)
    set(${salida} ${rango} PARENT_SCOPE)
  else()
    set(${salida} ${rango_de_${carpeta}} PARENT_SCOPE)
  endif()
endfunction()

file(GLOB_RECURSE fuentes RELATIVE "${RAIZ}"
  "${RAIZ}/motor/*.h" "${RAIZ}/motor/*.cpp" "${RAIZ}/motor/*.c")
list(SORT fuentes)

# Every "motor/..." include of every file, kept as the matched text (from the newline before it)
# so that an offending one can be found again for its line number. Whole files are searched
# rather than split into lines, since a CMake list breaks on ';' and brackets inside comments.
set(cabeceras "")
foreach(fuente IN LISTS fuentes)
  file(READ "${RAIZ}/${fuente}" texto)
  string(PREPEND texto "\n")
  string(REGEX MATCHALL "\n[ \t]*#[ \t]*include[ \t]*\"motor/[^\"\n]*\"" encontrados "${texto}")
  set("incluye_${fuente}" "${encontrados}")
  foreach(encontrado IN LISTS encontrados)
    string(REGEX MATCH "\"(.*)\"" _ "${encontrado}")
    set(incluido "${CMAKE_MATCH_1}")
    if(fuente MATCHES "_test\\.cpp$")
      set("en_pruebas_${incluido}" TRUE)
    else()
      list(APPEND "incluyentes_${incluido}" "${fuente}")
    endif()
  endforeach()
  if(fuente MATCHES "\\.h$")
    list(APPEND cabeceras "${fuente}")
  endif()
endforeach()

# A header only tests reach, directly or through other such headers, belongs to the tests and
# may include upward like them. Repeated until nothing changes, so a chain of helpers settles.
set(cambio TRUE)
while(cambio)
  set(cambio FALSE)
  foreach(cabecera IN LISTS cabeceras)
    if(ayuda_${cabecera})
      continue()
    endif()
    set(usada "${en_pruebas_${cabecera}}")
    set(solo_pruebas TRUE)
    foreach(incluyente IN LISTS "incluyentes_${cabecera}")
      if(ayuda_${incluyente})
        set(usada TRUE)
      else()
        set(solo_pruebas FALSE)
        break()
      endif()
    endforeach()
    if(usada AND solo_pruebas)
      set("ayuda_${cabecera}" TRUE)
      set(cambio TRUE)
    endif()
  endforeach()
endwhile()

set(archivos 0)
set(inclusiones 0)
set(subidas 0)
set(sin_capa "")
foreach(fuente IN LISTS fuentes)
  if(fuente MATCHES "_test\\.cpp$" OR ayuda_${fuente})
    continue()
  endif()
  rango_de("${fuente}" rango)
  if(rango EQUAL -1)
    if(fuente MATCHES "^motor/[^/]+/")
      string(REGEX MATCH "^motor/[^/]+" carpeta "${fuente}")
      if(NOT carpeta IN_LIST sin_capa)
        list(APPEND sin_capa "${carpeta}")
        message("${carpeta}: folder is not in the layer list at the top of cmake/comprobar_capas.cmake; give it its place there")
      endif()
    else()
      list(APPEND sin_capa "${fuente}")
      message("${fuente}: lies in no folder of the layer list at the top of cmake/comprobar_capas.cmake; move it into one")
    endif()
    continue()
  endif()
  list(GET capas ${rango} capa)
  string(REGEX REPLACE "^motor/" "" capa "${capa}")
  math(EXPR archivos "${archivos}+1")
  set(texto "")
  foreach(encontrado IN LISTS "incluye_${fuente}")
    math(EXPR inclusiones "${inclusiones}+1")
    string(REGEX MATCH "\"(.*)\"" _ "${encontrado}")
    set(incluido "${CMAKE_MATCH_1}")
    rango_de("${incluido}" rango_incluido)
    if(rango_incluido EQUAL -1)
      string(REGEX MATCH "^motor/[^/]+" carpeta "${incluido}")
      set(motivo "folder ${carpeta} is not in the layer list")
    elseif(rango_incluido GREATER rango)
      list(GET capas ${rango_incluido} capa_incluida)
      string(REGEX REPLACE "^motor/" "" capa_incluida "${capa_incluida}")
      set(motivo "layer ${capa_incluida} is above layer ${capa}")
    else()
      continue()
    endif()
    # The line number is only worked out for an offending include: offending ones are found in
    # file order, each after the one before, so a repeated include gets its own line.
    if(texto STREQUAL "")
      file(READ "${RAIZ}/${fuente}" texto)
      string(PREPEND texto "\n")
      set(cursor 0)
      set(linea 0)
    endif()
    string(SUBSTRING "${texto}" ${cursor} -1 resto)
    string(FIND "${resto}" "${encontrado}" donde)
    math(EXPR largo "${donde}+1")
    string(SUBSTRING "${resto}" 0 ${largo} saltado)
    string(REGEX REPLACE "[^\n]" "" saltado "${saltado}")
    string(LENGTH "${saltado}" saltos)
    math(EXPR linea "${linea}+${saltos}")
    math(EXPR cursor "${cursor}+${largo}")
    message("${fuente}:${linea}: includes ${incluido} (${motivo})")
    math(EXPR subidas "${subidas}+1")
  endforeach()
endforeach()

list(LENGTH sin_capa sin_capa)
if(subidas GREATER 0 OR sin_capa GREATER 0)
  # The counts go out undecorated, before the error, so a caller can match the report exactly.
  message("${archivos} files and ${inclusiones} includes checked: ${subidas} offending include(s), "
          "${sin_capa} folder(s) or file(s) outside the layer list")
  message(FATAL_ERROR "the engine's layers are not one-way")
endif()
if(archivos EQUAL 0)
  message(FATAL_ERROR "no source of the engine under ${RAIZ}/motor")
endif()
message(STATUS "${archivos} files and ${inclusiones} includes checked: every include stays in its layer or goes down")
