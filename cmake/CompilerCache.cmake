# Compiles through ccache when it is installed (USE_CCACHE=OFF turns it off). The cache lives
# where ccache keeps it by default, or in $CCACHE_DIR. A launcher that the user chose
# (CMAKE_<LANG>_COMPILER_LAUNCHER) stays; when it is ccache itself, it is only told what it
# needs to cache the compiles that use the test programs' precompiled header.
option(USE_CCACHE "Compile through ccache when it is installed" ON)
if(NOT USE_CCACHE)
  return()
endif()
find_program(CCACHE_PROGRAM ccache)

set(ccache_settings CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime)
# Paths relative to the sources, so that another clone of the repository finds the same entries.
if(NOT DEFINED ENV{CCACHE_BASEDIR})
  list(APPEND ccache_settings CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1)
endif()

foreach(lang C CXX)
  set(launcher "${CMAKE_${lang}_COMPILER_LAUNCHER}")
  if(NOT launcher AND CCACHE_PROGRAM)
    set(launcher "${CCACHE_PROGRAM}")
  endif()
  if(launcher MATCHES "^([^;]*/)?ccache$")
    set(CMAKE_${lang}_COMPILER_LAUNCHER env ${ccache_settings} ${launcher})
  endif()
endforeach()
