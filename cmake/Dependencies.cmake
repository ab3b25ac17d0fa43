# Third-party libraries, each an imported target named deps::<name>: those the libraries link
# (cmake/ThirdPartyLibraries.cmake) and GoogleTest, which the test programs link. The Windows
# tree takes them from <deps>/win64/, which scripts/setup fills, where <deps> is $DEPS_DIR or
# the repository's .deps.
if(WIN32)
  if(DEFINED ENV{DEPS_DIR} AND NOT "$ENV{DEPS_DIR}" STREQUAL "")
    set(default_deps "$ENV{DEPS_DIR}")
  else()
    set(default_deps "${PROJECT_SOURCE_DIR}/.deps")
  endif()
  set(DEPS_PREFIX "${default_deps}/win64" CACHE PATH "Prefix of the cross-built dependencies")
  foreach(archive libjpeg.a libspng.a libsqlite3.a)
    if(NOT EXISTS "${DEPS_PREFIX}/lib/${archive}")
      message(FATAL_ERROR "${DEPS_PREFIX}/lib/${archive} is missing: run scripts/setup program "
                          "(the program's libraries) or scripts/setup win64 (those of the tests as well).")
    endif()
  endforeach()
endif()
set(THIRD_PARTY_SCOPE GLOBAL)
include(${CMAKE_CURRENT_LIST_DIR}/ThirdPartyLibraries.cmake)

if(WIN32)
  set(googletest_libraries gtest gtest_main gmock)
  set(googletest_archives "")
  foreach(library IN LISTS googletest_libraries)
    set(archive "${DEPS_PREFIX}/lib/lib${library}.a")
    list(APPEND googletest_archives "${archive}")
    add_library(deps::${library} STATIC IMPORTED GLOBAL)
    set_target_properties(deps::${library} PROPERTIES
      IMPORTED_LOCATION "${archive}"
      INTERFACE_INCLUDE_DIRECTORIES "${DEPS_PREFIX}/include")
  endforeach()
  set_property(TARGET deps::gtest_main PROPERTY INTERFACE_LINK_LIBRARIES deps::gtest)
  set_property(TARGET deps::gmock PROPERTY INTERFACE_LINK_LIBRARIES deps::gtest)
  # Only the test programs link GoogleTest, which scripts/run does not build: a tree configured
  # before setup built it builds it (through scripts/setup win64) first when a target needs it.
  set(missing "")
  foreach(archive IN LISTS googletest_archives)
    if(NOT EXISTS "${archive}")
      list(APPEND missing "${archive}")
    endif()
  endforeach()
  if(missing)
    cmake_path(GET DEPS_PREFIX PARENT_PATH deps_dir)
    add_custom_command(OUTPUT ${googletest_archives}
      COMMAND "${CMAKE_COMMAND}" -E env "DEPS_DIR=${deps_dir}" "${PROJECT_SOURCE_DIR}/scripts/setup" win64
      COMMENT "Building GoogleTest for the test programs (scripts/setup win64)"
      USES_TERMINAL)
    add_custom_target(win64_googletest DEPENDS ${googletest_archives})
    foreach(library IN LISTS googletest_libraries)
      add_dependencies(deps::${library} win64_googletest)
    endforeach()
  endif()
else()
  find_package(GTest REQUIRED)
  foreach(target GTest::gtest GTest::gtest_main GTest::gmock)
    set_property(TARGET ${target} PROPERTY IMPORTED_GLOBAL TRUE)
  endforeach()
  add_library(deps::gtest ALIAS GTest::gtest)
  add_library(deps::gtest_main ALIAS GTest::gtest_main)
  add_library(deps::gmock ALIAS GTest::gmock)
endif()
