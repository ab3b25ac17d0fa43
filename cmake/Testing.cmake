# Test helpers. Native tests run directly; Windows tests run under Wine through
# scripts/wine-exec (the cross-compiling emulator), which shares one private Wine prefix
# and one private Xvfb display that the "wine" fixture starts before and stops after them.

if(WIN32)
  set(WINE_STATE_DIR "${PROJECT_BINARY_DIR}/wine")
  set(CMAKE_CROSSCOMPILING_EMULATOR "${PROJECT_SOURCE_DIR}/scripts/wine-exec;${WINE_STATE_DIR}")
  add_test(NAME wine.start COMMAND "${PROJECT_SOURCE_DIR}/scripts/wine-env" start "${WINE_STATE_DIR}")
  add_test(NAME wine.stop COMMAND "${PROJECT_SOURCE_DIR}/scripts/wine-env" stop "${WINE_STATE_DIR}")
  set_tests_properties(wine.start PROPERTIES FIXTURES_SETUP wine)
  set_tests_properties(wine.stop PROPERTIES FIXTURES_CLEANUP wine)
endif()

include(${CMAKE_CURRENT_LIST_DIR}/FuzzDependencies.cmake)

# Helpers shared by the tests of every library (tests/support).
add_library(test_support INTERFACE)
target_include_directories(test_support INTERFACE "${PROJECT_SOURCE_DIR}/tests/support")

# add_unit_tests(<name> SOURCES ... [LIBRARIES ...] [WINDOWS_ONLY] [NATIVE_ONLY])
# One GoogleTest executable, registered as one ctest test. Portable tests run in both trees.
function(add_unit_tests name)
  cmake_parse_arguments(T "WINDOWS_ONLY;NATIVE_ONLY" "" "SOURCES;LIBRARIES" ${ARGN})
  if((T_WINDOWS_ONLY AND NOT WIN32) OR (T_NATIVE_ONLY AND WIN32))
    return()
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBRARIES} test_support deps::gmock deps::gtest_main)
  add_test(NAME ${name} COMMAND ${name} --gtest_color=no)
  if(WIN32)
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED wine LABELS windows)
  else()
    set_tests_properties(${name} PROPERTIES LABELS native)
  endif()
endfunction()

# add_fuzz_target(<name> SOURCES ... [LIBRARIES ...] [THIRD_PARTY jpeg|spng|sqlite ...]
#                 [CORPUS <dir>...] [RUNS <n>])
# A libFuzzer target (native clang only). The suite runs it briefly from its seed corpora;
# scripts/fuzz runs it for longer. THIRD_PARTY names the libraries under the code that it
# reaches, which it then links in their fuzzing build.
function(add_fuzz_target name)
  cmake_parse_arguments(F "" "RUNS" "SOURCES;LIBRARIES;THIRD_PARTY;CORPUS" ${ARGN})
  if(WIN32 OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    return()
  endif()
  if(NOT F_RUNS)
    set(F_RUNS 20000)
  endif()
  add_executable(${name} ${F_SOURCES})
  foreach(library IN LISTS F_THIRD_PARTY)
    if(TARGET deps::fuzz_${library})
      target_link_libraries(${name} PRIVATE deps::fuzz_${library})
    endif()
  endforeach()
  target_link_libraries(${name} PRIVATE ${F_LIBRARIES} test_support)
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set(work "${CMAKE_CURRENT_BINARY_DIR}/${name}.work")
  file(MAKE_DIRECTORY "${work}")
  # New inputs go to the first corpus folder, in the build tree; the seeds stay untouched.
  file(MAKE_DIRECTORY "${work}/corpus")
  add_test(NAME ${name} COMMAND ${name} -runs=${F_RUNS} -seed=1 -max_len=65536 "${work}/corpus" ${F_CORPUS}
           WORKING_DIRECTORY "${work}")
  set_tests_properties(${name} PROPERTIES LABELS "native;fuzz")
  # What scripts/fuzz needs to run the target: its program, its working folder, its seeds.
  list(JOIN F_CORPUS "\n" seeds)
  file(GENERATE OUTPUT "${PROJECT_BINARY_DIR}/fuzz-targets/${name}"
       CONTENT "$<TARGET_FILE:${name}>\n${work}\n${seeds}\n")
endfunction()
