# Third-party libraries. scripts/setup builds them into .deps/<target>/ (include/, lib/);
# zlib comes from the distribution. Each becomes an imported target named deps::<name>.
if(WIN32)
  set(DEPS_TARGET win64)
else()
  set(DEPS_TARGET native)
endif()
set(DEPS_PREFIX "${PROJECT_SOURCE_DIR}/.deps/${DEPS_TARGET}" CACHE PATH "Prefix of the prebuilt dependencies")
if(NOT EXISTS "${DEPS_PREFIX}/include")
  message(FATAL_ERROR "Dependencies are missing in ${DEPS_PREFIX}: run scripts/setup first.")
endif()

function(deps_import name archive)
  set(path "${DEPS_PREFIX}/lib/${archive}")
  if(NOT EXISTS "${path}")
    message(FATAL_ERROR "${path} is missing: run scripts/setup.")
  endif()
  add_library(deps::${name} STATIC IMPORTED GLOBAL)
  set_target_properties(deps::${name} PROPERTIES
    IMPORTED_LOCATION "${path}"
    INTERFACE_INCLUDE_DIRECTORIES "${DEPS_PREFIX}/include")
endfunction()

if(WIN32)
  add_library(deps::zlib STATIC IMPORTED GLOBAL)
  set_target_properties(deps::zlib PROPERTIES IMPORTED_LOCATION /usr/${MINGW_TRIPLET}/lib/libz.a)
else()
  find_package(ZLIB REQUIRED)
  add_library(deps::zlib ALIAS ZLIB::ZLIB)
endif()

deps_import(jpeg libjpeg.a)
deps_import(spng libspng.a)
set_target_properties(deps::spng PROPERTIES
  INTERFACE_COMPILE_DEFINITIONS SPNG_STATIC
  INTERFACE_LINK_LIBRARIES deps::zlib)
deps_import(sqlite libsqlite3.a)
if(NOT WIN32)
  find_package(Threads REQUIRED)
  set_property(TARGET deps::sqlite PROPERTY INTERFACE_LINK_LIBRARIES Threads::Threads ${CMAKE_DL_LIBS} m)
endif()
deps_import(gtest libgtest.a)
deps_import(gtest_main libgtest_main.a)
deps_import(gmock libgmock.a)
set_property(TARGET deps::gtest_main PROPERTY INTERFACE_LINK_LIBRARIES deps::gtest)
set_property(TARGET deps::gmock PROPERTY INTERFACE_LINK_LIBRARIES deps::gtest)
if(NOT WIN32)
  set_property(TARGET deps::gtest APPEND PROPERTY INTERFACE_LINK_LIBRARIES Threads::Threads)
endif()
