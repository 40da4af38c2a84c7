# Cross build for 64-bit Windows with Debian's MinGW-w64 (posix threads, for std::thread and
# std::mutex). The runtime (libstdc++, libgcc, winpthread) is linked in statically, so each .exe
# runs on Windows or under Wine without DLLs copied beside it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ZEDRIN_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ZEDRIN_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZEDRIN_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${ZEDRIN_MINGW_TRIPLET}-windres)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Libraries and headers come from the MinGW tree only; programs (re2c, windres) from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${ZEDRIN_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The tests run under Wine on a Linux host.
find_program(ZEDRIN_WINE NAMES wine64 wine)
if(ZEDRIN_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ZEDRIN_WINE})
endif()

# Qt for Windows, as scripts/build-qt-windows.sh installs it; with it the Qt programs are built
# too. Its tools (moc, rcc, uic) are the host's of the same version.
set(ZEDRIN_QT_WINDOWS "" CACHE PATH "Qt for Windows (MinGW-w64); default: the user's cache folder")
if(NOT ZEDRIN_QT_WINDOWS)
  if(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
    set(ZEDRIN_QT_WINDOWS "$ENV{XDG_CACHE_HOME}/zedrin/qt-6.4.2-mingw64")
  else()
    set(ZEDRIN_QT_WINDOWS "$ENV{HOME}/.cache/zedrin/qt-6.4.2-mingw64")
  endif()
endif()
if(IS_DIRECTORY "${ZEDRIN_QT_WINDOWS}")
  list(APPEND CMAKE_FIND_ROOT_PATH "${ZEDRIN_QT_WINDOWS}")
  list(APPEND CMAKE_PREFIX_PATH "${ZEDRIN_QT_WINDOWS}")
  set(QT_HOST_PATH /usr)
  set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
endif()
