# Every compile goes through ccache when it is installed, in every preset (the MinGW one too):
# a second build of an unchanged file, in this clone or another, is a copy from the cache. Paths
# under the source tree count relative to it and the build folder is left out of the hash, so two
# clones of the tree share one cache (ccache's own folder, in the user's cache folder). Depend
# mode takes the headers from the compiler's own dependency file: a miss runs the preprocessor once.
# Qt's test library defines its test's source and build folders for QFINDTESTDATA, which no test
# of ours uses: those two definitions stay out of the hash, or no Qt test would be shared.
find_program(ZEDRIN_CCACHE ccache)
set(ZEDRIN_COMPILER_LAUNCHER "")
if(ZEDRIN_CCACHE)
  set(ZEDRIN_COMPILER_LAUNCHER
    ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
    "CCACHE_IGNOREOPTIONS=-DQT_TESTCASE_BUILDDIR=* -DQT_TESTCASE_SOURCEDIR=*" ${ZEDRIN_CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${ZEDRIN_COMPILER_LAUNCHER})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${ZEDRIN_COMPILER_LAUNCHER})
endif()
