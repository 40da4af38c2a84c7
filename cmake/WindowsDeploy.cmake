# Makes the folder of a Qt program of a Windows build run as it is, on Windows or under Wine: beside
# the program the Qt DLLs it links, the platform plugins (platforms/), the native style
# (styles/), the MinGW runtime the Qt DLLs link, Qt's Russian texts (translations/, the same file
# on every platform) and a qt.conf that finds them there.

set(ZEDRIN_MINGW_RUNTIME_DLLS "")
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
    message(FATAL_ERROR "The MinGW runtime's ${dll} was not found beside ${CMAKE_CXX_COMPILER}")
  endif()
  file(REAL_PATH "${path}" path)
  list(APPEND ZEDRIN_MINGW_RUNTIME_DLLS "${path}")
endforeach()

find_file(ZEDRIN_QT_RUSSIAN_TEXTS qtbase_ru.qm PATHS /usr/share/qt6/translations NO_DEFAULT_PATH
  NO_CMAKE_FIND_ROOT_PATH)

set(ZEDRIN_QT_CONF ${CMAKE_BINARY_DIR}/qt.conf)
file(WRITE ${ZEDRIN_QT_CONF} "[Paths]\nPrefix = .\nTranslations = translations\n")

function(zedrin_deploy_qt target)
  set(dir $<TARGET_FILE_DIR:${target}>)
  set(commands
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_RUNTIME_DLLS:${target}> ${ZEDRIN_MINGW_RUNTIME_DLLS}
      ${ZEDRIN_QT_CONF} ${dir}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}/platforms ${dir}/styles ${dir}/translations
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin>
      $<TARGET_FILE:Qt6::QOffscreenIntegrationPlugin> ${dir}/platforms
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> ${dir}/styles)
  if(ZEDRIN_QT_RUSSIAN_TEXTS)
    list(APPEND commands COMMAND ${CMAKE_COMMAND} -E copy_if_different ${ZEDRIN_QT_RUSSIAN_TEXTS} ${dir}/translations)
  endif()
  add_custom_command(TARGET ${target} POST_BUILD ${commands} COMMAND_EXPAND_LISTS VERBATIM)
endfunction()
