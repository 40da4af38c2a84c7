# Generates C++ from one re2c rule file per grammar at build time. Call it from the directory
# that defines the target (custom command outputs belong to their directory); rule files are
# given with absolute paths and may include the shared rules beside them.
find_program(RE2C_EXECUTABLE re2c REQUIRED)

function(zedrin_re2c target)
  foreach(src IN LISTS ARGN)
    get_filename_component(name ${src} NAME_WE)
    get_filename_component(dir ${src} DIRECTORY)
    set(out ${CMAKE_CURRENT_BINARY_DIR}/re2c/${name}.re.cpp)
    add_custom_command(
      OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/re2c
      COMMAND ${RE2C_EXECUTABLE} -c -W -I ${dir} --no-generation-date --no-version -o ${out} ${src}
      DEPENDS ${src} ${dir}/common.re
      COMMENT "re2c ${name}.re"
      VERBATIM)
    target_sources(${target} PRIVATE ${out})
  endforeach()
endfunction()
