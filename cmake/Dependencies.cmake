# Third-party libraries, each an imported target named deps::<name>. The native tree uses the
# distribution's packages (the same versions as the sources the Windows tree is built from);
# the Windows tree uses what scripts/setup cross-builds into <deps>/win64/ (include/, lib/),
# where <deps> is $DEPS_DIR or the repository's .deps. zlib comes from the distribution in
# both trees.
if(WIN32)
  if(DEFINED ENV{DEPS_DIR} AND NOT "$ENV{DEPS_DIR}" STREQUAL "")
    set(default_deps "$ENV{DEPS_DIR}")
  else()
    set(default_deps "${PROJECT_SOURCE_DIR}/.deps")
  endif()
  set(DEPS_PREFIX "${default_deps}/win64" CACHE PATH "Prefix of the cross-built dependencies")
  if(NOT EXISTS "${DEPS_PREFIX}/include")
    message(FATAL_ERROR "Dependencies are missing in ${DEPS_PREFIX}: run scripts/setup first.")
  endif()

  # deps_import(<name> <archive> [TESTS]): an archive that only the test programs link (TESTS)
  # may still be missing when the tree is configured, as scripts/run builds the program alone
  # without it; the build of a test program then fails, naming the missing archive.
  function(deps_import name archive)
    set(path "${DEPS_PREFIX}/lib/${archive}")
    if(NOT EXISTS "${path}" AND NOT "TESTS" IN_LIST ARGN)
      message(FATAL_ERROR "${path} is missing: run scripts/setup.")
    endif()
    add_library(deps::${name} STATIC IMPORTED GLOBAL)
    set_target_properties(deps::${name} PROPERTIES
      IMPORTED_LOCATION "${path}"
      INTERFACE_INCLUDE_DIRECTORIES "${DEPS_PREFIX}/include")
  endfunction()

  add_library(deps::zlib STATIC IMPORTED GLOBAL)
  set_target_properties(deps::zlib PROPERTIES IMPORTED_LOCATION /usr/${MINGW_TRIPLET}/lib/libz.a)
  deps_import(jpeg libjpeg.a)
  deps_import(spng libspng.a)
  set_property(TARGET deps::spng PROPERTY INTERFACE_COMPILE_DEFINITIONS SPNG_STATIC)
  deps_import(sqlite libsqlite3.a)
  deps_import(gtest libgtest.a TESTS)
  deps_import(gtest_main libgtest_main.a TESTS)
  deps_import(gmock libgmock.a TESTS)
  set_property(TARGET deps::gtest_main PROPERTY INTERFACE_LINK_LIBRARIES deps::gtest)
  set_property(TARGET deps::gmock PROPERTY INTERFACE_LINK_LIBRARIES deps::gtest)
else()
  find_package(ZLIB REQUIRED)
  find_package(JPEG REQUIRED)
  find_package(SQLite3 REQUIRED)
  find_package(GTest REQUIRED)
  find_path(SPNG_INCLUDE_DIR spng.h REQUIRED)
  find_library(SPNG_LIBRARY spng REQUIRED)
  add_library(deps::spng UNKNOWN IMPORTED GLOBAL)
  set_target_properties(deps::spng PROPERTIES
    IMPORTED_LOCATION "${SPNG_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${SPNG_INCLUDE_DIR}")

  # Aliases of imported targets must be global to be seen from every folder.
  foreach(target ZLIB::ZLIB JPEG::JPEG SQLite::SQLite3 GTest::gtest GTest::gtest_main GTest::gmock)
    set_property(TARGET ${target} PROPERTY IMPORTED_GLOBAL TRUE)
  endforeach()
  add_library(deps::zlib ALIAS ZLIB::ZLIB)
  add_library(deps::jpeg ALIAS JPEG::JPEG)
  add_library(deps::sqlite ALIAS SQLite::SQLite3)
  add_library(deps::gtest ALIAS GTest::gtest)
  add_library(deps::gtest_main ALIAS GTest::gtest_main)
  add_library(deps::gmock ALIAS GTest::gmock)
endif()

set_property(TARGET deps::spng APPEND PROPERTY INTERFACE_LINK_LIBRARIES deps::zlib)
