# The third-party libraries built for fuzzing (scripts/setup): libjpeg-turbo, libspng and
# SQLite with the sanitizers and the fuzzer coverage of the project's own code. Only the fuzz
# targets link them, as deps::fuzz_<name>, and link them whole, so that their definitions win
# over those of the plain libraries that the project's libraries bring along.
#
# The tree configures, and builds everything but the targets that link them, before they are
# built: scripts/test compiles the rest of the native tree while setup still builds them.

include(${CMAKE_CURRENT_LIST_DIR}/ProjectTargets.cmake)

# without_fuzz_libraries: every target of the default build that links no fuzzing library,
# made once all folders are configured.
function(add_target_without_fuzz_libraries)
  set(targets)
  project_targets(all_targets)
  foreach(target IN LISTS all_targets)
    get_target_property(type ${target} TYPE)
    get_target_property(excluded ${target} EXCLUDE_FROM_ALL)
    get_target_property(libraries ${target} LINK_LIBRARIES)
    if(type STREQUAL "INTERFACE_LIBRARY" OR excluded OR "${libraries}" MATCHES "deps::fuzz_")
      continue()
    endif()
    list(APPEND targets ${target})
  endforeach()
  add_custom_target(without_fuzz_libraries)
  add_dependencies(without_fuzz_libraries ${targets})
endfunction()
cmake_language(DEFER DIRECTORY "${PROJECT_SOURCE_DIR}" CALL add_target_without_fuzz_libraries)

if(WIN32 OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR NOT SANITIZE)
  return()
endif()
if(DEFINED ENV{DEPS_DIR})
  set(fuzz_deps_default "$ENV{DEPS_DIR}/fuzz")
else()
  set(fuzz_deps_default "${PROJECT_SOURCE_DIR}/.deps/fuzz")
endif()
set(FUZZ_DEPS_PREFIX "${fuzz_deps_default}" CACHE PATH "Prefix of the third-party libraries built for fuzzing")

# The fuzz targets link each archive through a symbolic link in the build tree, which a rule of
# the build makes: when the archive is missing, that rule fails, naming it, and so does the
# build of every fuzz target that links it, while the rest of the tree builds. The rule never
# writes to the archive, and cleaning the tree removes only the link.
foreach(library IN ITEMS jpeg:libjpeg.a spng:libspng.a sqlite:libsqlite3.a)
  string(REPLACE ":" ";" parts ${library})
  list(GET parts 0 name)
  list(GET parts 1 archive)
  set(path "${FUZZ_DEPS_PREFIX}/lib/${archive}")
  set(link "${PROJECT_BINARY_DIR}/fuzz-libraries/${archive}")
  add_custom_command(OUTPUT "${link}"
    COMMAND "${CMAKE_COMMAND}" -D "ARCHIVE=${path}" -D "LINK=${link}"
            -P "${CMAKE_CURRENT_LIST_DIR}/link-fuzz-library.cmake"
    COMMENT "Linking to ${path}"
    VERBATIM)
  add_custom_target(deps_fuzz_${name}_link DEPENDS "${link}")
  add_library(deps::fuzz_${name}_archive STATIC IMPORTED GLOBAL)
  set_target_properties(deps::fuzz_${name}_archive PROPERTIES IMPORTED_LOCATION "${link}")
  add_library(deps_fuzz_${name} INTERFACE)
  add_dependencies(deps_fuzz_${name} deps_fuzz_${name}_link)
  target_link_libraries(deps_fuzz_${name} INTERFACE "$<LINK_LIBRARY:WHOLE_ARCHIVE,deps::fuzz_${name}_archive>")
  target_include_directories(deps_fuzz_${name} INTERFACE "${FUZZ_DEPS_PREFIX}/include")
  add_library(deps::fuzz_${name} ALIAS deps_fuzz_${name})
endforeach()
target_link_libraries(deps_fuzz_spng INTERFACE deps::zlib)
find_package(Threads REQUIRED)
target_link_libraries(deps_fuzz_sqlite INTERFACE Threads::Threads ${CMAKE_DL_LIBS} m)
