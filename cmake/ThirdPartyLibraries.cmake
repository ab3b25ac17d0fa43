# The third-party libraries that the project's libraries link, each an imported target named
# deps::<name>. The native tree uses the distribution's packages (the same versions as the
# sources the Windows tree is built from); the Windows tree uses what scripts/setup cross-builds
# into ${DEPS_PREFIX} (include/, lib/). zlib comes from the distribution in both trees.
# Included by the project (cmake/Dependencies.cmake), whose folders all see the targets
# (THIRD_PARTY_SCOPE GLOBAL), and by the configuration that a user's project loads from a build
# tree (cmake/MountLoadsConfig.cmake.in), whose folder alone then has them.
if(WIN32)
  # third_party_archive(<name> <archive> [<include folder>]): a static library for Windows.
  function(third_party_archive name archive)
    add_library(deps::${name} STATIC IMPORTED ${THIRD_PARTY_SCOPE})
    set_target_properties(deps::${name} PROPERTIES IMPORTED_LOCATION "${archive}")
    if(ARGN)
      set_target_properties(deps::${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${ARGN}")
    endif()
  endfunction()

  third_party_archive(zlib /usr/${MINGW_TRIPLET}/lib/libz.a)
  third_party_archive(jpeg "${DEPS_PREFIX}/lib/libjpeg.a" "${DEPS_PREFIX}/include")
  third_party_archive(spng "${DEPS_PREFIX}/lib/libspng.a" "${DEPS_PREFIX}/include")
  set_property(TARGET deps::spng PROPERTY INTERFACE_COMPILE_DEFINITIONS SPNG_STATIC)
  third_party_archive(sqlite "${DEPS_PREFIX}/lib/libsqlite3.a" "${DEPS_PREFIX}/include")
else()
  find_package(ZLIB REQUIRED)
  find_package(JPEG REQUIRED)
  find_package(SQLite3 REQUIRED)
  # engine_system links the threads library on Linux.
  find_package(Threads REQUIRED)
  find_path(SPNG_INCLUDE_DIR spng.h REQUIRED)
  find_library(SPNG_LIBRARY spng REQUIRED)
  add_library(deps::spng UNKNOWN IMPORTED ${THIRD_PARTY_SCOPE})
  set_target_properties(deps::spng PROPERTIES
    IMPORTED_LOCATION "${SPNG_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${SPNG_INCLUDE_DIR}")

  # An alias of an imported target is seen where the target is.
  foreach(target ZLIB::ZLIB JPEG::JPEG SQLite::SQLite3)
    if(THIRD_PARTY_SCOPE STREQUAL "GLOBAL")
      set_property(TARGET ${target} PROPERTY IMPORTED_GLOBAL TRUE)
    endif()
  endforeach()
  add_library(deps::zlib ALIAS ZLIB::ZLIB)
  add_library(deps::jpeg ALIAS JPEG::JPEG)
  add_library(deps::sqlite ALIAS SQLite::SQLite3)
endif()

set_property(TARGET deps::spng APPEND PROPERTY INTERFACE_LINK_LIBRARIES deps::zlib)
