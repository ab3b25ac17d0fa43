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
  if(NOT EXISTS "${DEPS_PREFIX}/include")
    message(FATAL_ERROR "Dependencies are missing in ${DEPS_PREFIX}: run scripts/setup first.")
  endif()
endif()
set(THIRD_PARTY_SCOPE GLOBAL)
include(${CMAKE_CURRENT_LIST_DIR}/ThirdPartyLibraries.cmake)

if(WIN32)
  # GoogleTest, which only the test programs link, may still be missing when the tree is
  # configured, as scripts/run builds the program alone without it; the build of a test program
  # then fails, naming the missing archive.
  foreach(library gtest gtest_main gmock)
    add_library(deps::${library} STATIC IMPORTED GLOBAL)
    set_target_properties(deps::${library} PROPERTIES
      IMPORTED_LOCATION "${DEPS_PREFIX}/lib/lib${library}.a"
      INTERFACE_INCLUDE_DIRECTORIES "${DEPS_PREFIX}/include")
  endforeach()
  set_property(TARGET deps::gtest_main PROPERTY INTERFACE_LINK_LIBRARIES deps::gtest)
  set_property(TARGET deps::gmock PROPERTY INTERFACE_LINK_LIBRARIES deps::gtest)
else()
  find_package(GTest REQUIRED)
  foreach(target GTest::gtest GTest::gtest_main GTest::gmock)
    set_property(TARGET ${target} PROPERTY IMPORTED_GLOBAL TRUE)
  endforeach()
  add_library(deps::gtest ALIAS GTest::gtest)
  add_library(deps::gtest_main ALIAS GTest::gtest_main)
  add_library(deps::gmock ALIAS GTest::gmock)
endif()
