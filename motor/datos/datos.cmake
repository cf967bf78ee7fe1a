# The built-in data: every *.txt under this folder is one plain source list; the generator
# turns them into the veiled lists (and fingerprint tables) the engine is built with. The
# shipped library holds only the generated, masked form.
#
# The lists sit in sub-folders by the part of the engine that reads them, so whoever changes
# a rule finds its words beside those of its neighbours:
#   paises/          the country and language packs (motor/reglas/paises)
#   reconocedores/   the language-independent recognisers and the shared phrase windows
#                    (motor/reglas/independientes, reconocedores, frases)
#   organizaciones/  organisation names: legal forms, company and public-body words, job titles
#   nombres/         person names: surnames, given names, titles, particles, name stop-words
#   idiomas/         general vocabulary: dictionary words, common words, months, place names
#   categorias/      category keys, marker labels, category nouns, reasons and photo-chip labels
# A folder is only a place: a list's C++ name comes from its file name alone, so file names
# are unique across folders (the generator refuses a repeat).

add_executable(generador_de_datos ${CMAKE_CURRENT_LIST_DIR}/generador/generador.cpp)
target_include_directories(generador_de_datos PRIVATE ${PROJECT_SOURCE_DIR})

# Sorted so the command line, and with it the build, does not depend on the file system's order.
file(GLOB_RECURSE motor_listas CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.txt)
list(SORT motor_listas)

set(motor_datos_dir ${CMAKE_BINARY_DIR}/generado)
set(motor_datos_generados
  ${motor_datos_dir}/motor/datos/listas_veladas.cpp
  ${motor_datos_dir}/motor/datos/listas_veladas.h
  ${motor_datos_dir}/motor/datos/tablas_de_huellas.cpp
  ${motor_datos_dir}/motor/datos/tablas_de_huellas.h
  ${motor_datos_dir}/motor/datos/codigos_de_categoria.h)

# The generator leaves unchanged outputs untouched (so editing one list recompiles one file);
# the stamp tells the build that the step ran.
set(motor_datos_sello ${motor_datos_dir}/listas_veladas.sello)
add_custom_command(
  OUTPUT ${motor_datos_sello}
  BYPRODUCTS ${motor_datos_generados}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${motor_datos_dir}/motor/datos
  COMMAND generador_de_datos
          --cabecera ${motor_datos_dir}/motor/datos/listas_veladas.h
          --fuente ${motor_datos_dir}/motor/datos/listas_veladas.cpp
          --cabecera-de-huellas ${motor_datos_dir}/motor/datos/tablas_de_huellas.h
          --fuente-de-huellas ${motor_datos_dir}/motor/datos/tablas_de_huellas.cpp
          --codigos-de-categoria ${motor_datos_dir}/motor/datos/codigos_de_categoria.h
          ${motor_listas}
  COMMAND ${CMAKE_COMMAND} -E touch ${motor_datos_sello}
  DEPENDS generador_de_datos ${motor_listas}
  COMMENT "Veiling the built-in word lists, fingerprinting the fingerprint tables and naming the category codes"
  VERBATIM)
add_custom_target(listas_veladas DEPENDS ${motor_datos_sello})
