# The folders of src/ build into one library each, and a library sees only its own folder and
# those of the libraries it links: headers are included as "folder/name.h" from an include root
# of the folder's own in the build tree (a link to the folder), never from src/ as a whole. So an
# include that runs back up to a higher layer does not build.

# zedrin_include_root(<target> <folder>): <target> and whatever links it include src/<folder>'s
# headers as "<folder>/name.h".
function(zedrin_include_root target folder)
  set(root ${PROJECT_BINARY_DIR}/include-roots/${folder})
  if(NOT EXISTS ${root}/${folder})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC ${root})
endfunction()

# zedrin_layer(<name> [LINKS <lower libraries>...]): the static library zedrin_<name> for
# src/<name>, which sees the layers it links and nothing above. Its sources are added by the
# folder's own CMakeLists.txt.
function(zedrin_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LINKS")
  add_library(zedrin_${name} STATIC)
  target_compile_options(zedrin_${name} PRIVATE ${ZEDRIN_CORE_COMPILE_OPTIONS})
  zedrin_include_root(zedrin_${name} ${name})
  target_link_libraries(zedrin_${name} PUBLIC ${arg_LINKS})
  set_property(GLOBAL APPEND PROPERTY ZEDRIN_LAYERS zedrin_${name})
endfunction()

# zedrin_header_checks(): the target zedrin_header_checks (not built by default; the lint step
# builds it) compiles every header of every layer on its own, with only that layer's include
# path, so a header that includes upward, or misses an include of its own, fails there even when
# no source file of its layer includes it.
function(zedrin_header_checks)
  get_property(layers GLOBAL PROPERTY ZEDRIN_LAYERS)
  add_custom_target(zedrin_header_checks)
  foreach(layer IN LISTS layers)
    get_target_property(sources ${layer} SOURCES)
    get_target_property(dir ${layer} SOURCE_DIR)
    get_filename_component(folder ${dir} NAME)
    set(checks)
    foreach(source IN LISTS sources)
      if(source MATCHES "\\.h$")
        get_filename_component(header ${source} NAME)
        get_filename_component(stem ${source} NAME_WE)
        set(check ${PROJECT_BINARY_DIR}/header-checks/${folder}/${stem}.cpp)
        file(CONFIGURE OUTPUT ${check} CONTENT "#include \"${folder}/${header}\"\n")
        list(APPEND checks ${check})
      endif()
    endforeach()
    add_library(${layer}_headers OBJECT EXCLUDE_FROM_ALL ${checks})
    target_link_libraries(${layer}_headers PRIVATE ${layer})
    add_dependencies(zedrin_header_checks ${layer}_headers)
  endforeach()
endfunction()
