# Builds Windows resource libraries (PE32 DLLs) from .rc sources with the MinGW binutils, so that
# the tests and the sample install read libraries made by a real toolchain. The sources are read
# without a C preprocessor: lines that start with "#" are comments, and
# "#pragma code_page(65001)" makes the string tables' text UTF-8.
find_program(MINGW_WINDRES i686-w64-mingw32-windres REQUIRED)
find_program(MINGW_LD i686-w64-mingw32-ld REQUIRED)

# zedrin_resource_libraries(<target> <library.dll> <source.rc> [<library.dll> <source.rc> ...]):
# a target, built by default, that makes each library from its source.
function(zedrin_resource_libraries target)
  set(pairs ${ARGN})
  set(outputs)
  while(pairs)
    list(POP_FRONT pairs library source)
    get_filename_component(name ${library} NAME_WE)
    get_filename_component(folder ${library} DIRECTORY)
    set(object ${CMAKE_CURRENT_BINARY_DIR}/${target}/${name}.o)
    add_custom_command(
      OUTPUT ${library}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/${target} ${folder}
      COMMAND ${MINGW_WINDRES} --preprocessor=cat -i ${source} -o ${object}
      COMMAND ${MINGW_LD} -shared -e 0 --no-insert-timestamp -o ${library} ${object}
      DEPENDS ${source}
      COMMENT "resource library ${name}.dll"
      VERBATIM)
    list(APPEND outputs ${library})
  endwhile()
  add_custom_target(${target} ALL DEPENDS ${outputs})
endfunction()
