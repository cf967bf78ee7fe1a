# The built-in data: every *.txt here is one plain source list; the generator turns them
# into the veiled lists (and fingerprint tables) the engine is built with. The shipped
# library holds only the generated, masked form.

add_executable(generador_de_datos ${CMAKE_CURRENT_LIST_DIR}/generador/generador.cpp)
target_include_directories(generador_de_datos PRIVATE ${PROJECT_SOURCE_DIR})

file(GLOB motor_listas CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.txt)
list(SORT motor_listas)

set(motor_datos_dir ${CMAKE_BINARY_DIR}/generado)
set(motor_datos_generados
  ${motor_datos_dir}/motor/datos/listas_veladas.cpp
  ${motor_datos_dir}/motor/datos/listas_veladas.h
  ${motor_datos_dir}/motor/datos/tablas_de_huellas.cpp
  ${motor_datos_dir}/motor/datos/tablas_de_huellas.h)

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
          ${motor_listas}
  COMMAND ${CMAKE_COMMAND} -E touch ${motor_datos_sello}
  DEPENDS generador_de_datos ${motor_listas}
  COMMENT "Veiling the built-in word lists and fingerprinting the fingerprint tables"
  VERBATIM)
add_custom_target(listas_veladas DEPENDS ${motor_datos_sello})
