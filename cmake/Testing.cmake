# Test helpers. Native tests run directly; Windows tests run under Wine through
# scripts/wine-exec (the cross-compiling emulator), which shares one private Wine prefix
# and one private Xvfb display that the "wine" fixture starts before and stops after them.
# Tests that run in a chosen user locale run in states of that locale's own (see
# add_unit_tests' LOCALES): Wine keeps the user locale in the prefix's registry, which a
# starting process rewrites from its own LC_ALL. Tests that read the screen or send real input
# run in states of their own too (add_unit_tests' SCREEN). The file wine-states in the build
# tree lists every state folder, so that scripts/test can stop them all. Every state's prefix is
# a copy of one made once per build tree (wine-template, see scripts/wine-env).
if(WIN32)
  # wine_state(<fixture> <folder>): a Wine state folder, started and stopped by its fixture.
  function(wine_state fixture folder)
    add_test(NAME ${fixture}.start
             COMMAND "${PROJECT_SOURCE_DIR}/scripts/wine-env" start "${folder}" "${PROJECT_BINARY_DIR}/wine-template"
                     "${WINE_DESKTOP_KEEPER}")
    add_test(NAME ${fixture}.stop COMMAND "${PROJECT_SOURCE_DIR}/scripts/wine-env" stop "${folder}")
    set_tests_properties(${fixture}.start PROPERTIES FIXTURES_SETUP ${fixture})
    set_tests_properties(${fixture}.stop PROPERTIES FIXTURES_CLEANUP ${fixture})
    file(APPEND "${PROJECT_BINARY_DIR}/wine-states" "${folder}\n")
  endfunction()

  # Every test program runs as the child of a small runner, which passes on the program's exit
  # code as soon as the program's last thread has ended: Wine kills a process whose Unix side is
  # slow to tear down after that (tests/support/WindowsTestRunner.cpp).
  add_executable(windows_test_runner "${PROJECT_SOURCE_DIR}/tests/support/WindowsTestRunner.cpp")
  set_target_properties(windows_test_runner PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}")
  set(WINDOWS_TEST_RUNNER "${PROJECT_BINARY_DIR}/windows_test_runner.exe")
  # Every state the tests run in keeps its desktop with a program of its own, started with the
  # state (tests/support/WineDesktopKeeper.cpp): what builds the runner builds it too.
  add_executable(wine_desktop_keeper "${PROJECT_SOURCE_DIR}/tests/support/WineDesktopKeeper.cpp")
  set_target_properties(wine_desktop_keeper PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}")
  set(WINE_DESKTOP_KEEPER "${PROJECT_BINARY_DIR}/wine_desktop_keeper.exe")
  add_dependencies(windows_test_runner wine_desktop_keeper)

  set(WINE_STATE_DIR "${PROJECT_BINARY_DIR}/wine")
  # Where the event sweeps record the stacks their handlers were called from; emptied before the
  # first sweep of a run.
  set(RAISE_RECORD_DIR "${PROJECT_BINARY_DIR}/raise-record")
  add_test(NAME raise_record_empty COMMAND "${CMAKE_COMMAND}" -E rm -rf "${RAISE_RECORD_DIR}")
  set_tests_properties(raise_record_empty PROPERTIES FIXTURES_SETUP raise_record LABELS windows)
  set(CMAKE_CROSSCOMPILING_EMULATOR "${PROJECT_SOURCE_DIR}/scripts/wine-exec;${WINE_STATE_DIR};${WINDOWS_TEST_RUNNER}")
  file(WRITE "${PROJECT_BINARY_DIR}/wine-states" "")
  wine_state(wine "${WINE_STATE_DIR}")

  # The pools of states that run one program at a time each (scripts/wine-pool): the screen
  # tests', so that no other window takes the focus, the pointer or the pixels a test reads, and
  # one of each user locale tested: point is the default one (decimal separator '.'), comma the
  # Russian one (','). A test of a pool runs in whichever of its states is free, beside the tests
  # of the other states: ctest shares the states out as the resources of WINE_RESOURCE_SPEC,
  # which scripts/test passes it (a run without it, as by hand, has wine-pool find a free state),
  # and starts the longest tests first (their COST), so that the one-at-a-time chains end close
  # together. The pools are as large as the cores this configuration may use allow (a run pinned
  # to fewer cores configures fewer states): scripts/test runs twice as many Windows tests at once
  # as there are cores, and a state that none of them could take would only cost its start (some
  # ten CPU seconds with its stop, its services and its display). The locales' pools have a state
  # for every two cores: they run a few programs each, and on two cores their states stood idle
  # for most of the run (a comma state some six-sevenths of it, a point state three-quarters).
  execute_process(COMMAND nproc OUTPUT_VARIABLE cores OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
  if(failed)
    set(cores 8)
  endif()
  set(WINE_POOLS screen point comma)
  math(EXPR WINE_POOL_SIZE_screen "2 * ${cores}")
  math(EXPR WINE_POOL_SIZE_point "(${cores} + 1) / 2")
  set(WINE_POOL_SIZE_comma ${WINE_POOL_SIZE_point})
  foreach(pool_and_most screen:12 point:3 comma:2)
    string(REPLACE ":" ";" pool_and_most ${pool_and_most})
    list(GET pool_and_most 0 pool)
    list(GET pool_and_most 1 most)
    if(WINE_POOL_SIZE_${pool} GREATER most)
      set(WINE_POOL_SIZE_${pool} ${most})
    endif()
  endforeach()
  set(WINE_POOL_ENVIRONMENT_point "LC_ALL=C.UTF-8;EXPECTED_DECIMAL_SEPARATOR=.")
  set(WINE_POOL_ENVIRONMENT_comma "LC_ALL=ru_RU.UTF-8;EXPECTED_DECIMAL_SEPARATOR=,")
  set(WINE_RESOURCE_SPEC "${PROJECT_BINARY_DIR}/wine-resources.json")
  set(resources "")
  foreach(pool IN LISTS WINE_POOLS)
    set(slots "")
    set(fixtures "")
    foreach(id RANGE 1 ${WINE_POOL_SIZE_${pool}})
      wine_state(wine_${pool}${id} "${PROJECT_BINARY_DIR}/wine-${pool}${id}")
      list(APPEND slots "{ \"id\": \"${id}\", \"slots\": 1 }")
      list(APPEND fixtures wine_${pool}${id})
    endforeach()
    set(WINE_POOL_FIXTURES_${pool} ${fixtures})
    list(JOIN slots ", " slots)
    list(APPEND resources "\"${pool}\": [ ${slots} ]")
  endforeach()
  list(JOIN resources ",\n    " resources)
  file(WRITE "${WINE_RESOURCE_SPEC}"
       "{\n  \"version\": { \"major\": 1, \"minor\": 0 },\n  \"local\": [ {\n    ${resources}\n  } ]\n}\n")

  # wine_pool_test(<name> <pool> <cost> <command> <args...>): a test that runs
  # "<command> <state> <args...>" (wine-exec, or a script that takes a state as it does) in a state
  # of the pool, alone in it; <cost> is about its running time in seconds.
  function(wine_pool_test name pool cost command)
    add_test(NAME ${name}
             COMMAND "${PROJECT_SOURCE_DIR}/scripts/wine-pool" ${WINE_POOL_SIZE_${pool}}
                     "${PROJECT_BINARY_DIR}/wine-${pool}" "${command}" ${ARGN})
    set_tests_properties(${name} PROPERTIES
      FIXTURES_REQUIRED "${WINE_POOL_FIXTURES_${pool}}" RESOURCE_GROUPS ${pool}:1 LABELS windows COST ${cost})
    if(DEFINED WINE_POOL_ENVIRONMENT_${pool})
      set_tests_properties(${name} PROPERTIES ENVIRONMENT "${WINE_POOL_ENVIRONMENT_${pool}}")
    endif()
  endfunction()
endif()

include(${CMAKE_CURRENT_LIST_DIR}/FuzzDependencies.cmake)

# Helpers shared by the tests of every library (tests/support).
add_library(test_support INTERFACE)
target_include_directories(test_support INTERFACE "${PROJECT_SOURCE_DIR}/tests/support")

# The test programs' own sources are compiled unoptimised, and without the fuzzers' coverage
# (property UNIT_TEST): they run once per test run, while the optimiser's and the coverage's
# time on their expanded assertions is most of what they cost to build. The code under test
# keeps the tree's optimisation and coverage.
set(UNIT_TEST_COMPILE_OPTIONS -O0)
# In a unity batch GCC takes the included test sources for headers and warns that a test derives
# from a fixture in an anonymous namespace, which is how every test file keeps its fixtures apart.
if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND UNIT_TEST_COMPILE_OPTIONS -Wno-subobject-linkage)
endif()

# GoogleTest, GoogleMock and the standard headers, precompiled once per tree; every test
# program's sources reuse it. Its flags are those of every test program, and the macros a test
# program adds do not reach these headers.
add_library(unit_test_pch OBJECT "${PROJECT_SOURCE_DIR}/tests/support/UnitTestPch.cpp")
target_link_libraries(unit_test_pch PRIVATE test_support deps::gmock deps::gtest)
target_compile_options(unit_test_pch PRIVATE ${UNIT_TEST_COMPILE_OPTIONS})
set_target_properties(unit_test_pch PROPERTIES UNIT_TEST ON)
target_precompile_headers(unit_test_pch PRIVATE "${PROJECT_SOURCE_DIR}/tests/support/UnitTestPch.h")
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  # No time stamps in the header, so that a compiler cache can reuse what includes it.
  target_compile_options(unit_test_pch PRIVATE -Xclang -fno-pch-timestamp)
endif()

# What every Windows test program links besides its own sources: the access-fault check, which
# fails a test on an access violation, stack overflow or illegal instruction, also one that a
# window procedure's dispatcher swallows (tests/support/AccessFaultCheck.h); and for the programs
# of Win32 code (WINDOWS_ONLY) the heap that takes access away from deleted blocks, so that a
# use of a deleted object faults (tests/support/FreedPageHeap.h). Both keep the tree's
# optimisation: they run under every test.
if(WIN32)
  add_library(access_fault_check OBJECT "${PROJECT_SOURCE_DIR}/tests/support/AccessFaultCheck.cpp")
  target_link_libraries(access_fault_check PRIVATE test_support deps::gtest)
  add_library(freed_page_heap OBJECT "${PROJECT_SOURCE_DIR}/tests/support/FreedPageHeap.cpp")
  target_link_libraries(freed_page_heap PRIVATE test_support)
  add_library(freed_unguarded_between_tests OBJECT "${PROJECT_SOURCE_DIR}/tests/support/FreedUnguardedBetweenTests.cpp")
  target_link_libraries(freed_unguarded_between_tests PRIVATE test_support deps::gtest)
  add_library(guard_every_block OBJECT "${PROJECT_SOURCE_DIR}/tests/support/GuardEveryBlockInProgram.cpp")
  target_link_libraries(guard_every_block PRIVATE test_support deps::gtest)
endif()

# add_unit_tests(<name> SOURCES ... [LIBRARIES ...] [WINDOWS_ONLY] [NATIVE_ONLY] [SCREEN]
#                [LOCALES <locale>...] [LOCALE_DEPENDENT <test pattern>...]
#                [SHARDS <n>] [SECONDS <n>] [GUARD_SMALL_BLOCKS])
# One GoogleTest executable, registered as one ctest test. Portable tests run in both trees.
# GUARD_SMALL_BLOCKS makes a WINDOWS_ONLY program's deleted blocks of every size fault when
# touched throughout, not only those of 64 bytes or more, at about twice the processor time (a
# test can do so for itself with a testsupport::GuardEveryBlock).
# A Windows program with LOCALES runs once per named user locale instead (point, comma), as
# the test <name>_<locale>_locale in a state of that locale's pool, where tests run one at a
# time and beside those of the other states. The point locale runs every test; with
# LOCALE_DEPENDENT the other locales run only the tests those GoogleTest patterns name
# (Suite.* or Suite.TestPrefix*): those whose results the locale can change (numbers shown,
# typed, stored or read, reports, files, text in the locale's code page). A Windows program with
# SCREEN reads the screen's pixels or sends real input, so it needs the display, the focus and
# the pointer to itself: it runs in a state of the screen pool, one screen test at a time in
# each and beside every other test. With LOCALES as well it runs in each locale's states, which
# already run one program at a time. SHARDS runs each run of a Windows program as that many
# tests, <test>_shard<i>, each with its share of the tests (GoogleTest's sharding), which the
# states of its pool run beside each other: for a program that would otherwise be the longest
# chain of one-at-a-time tests. SECONDS gives roughly how long a
# Windows program's run of every test takes, else it counts ten seconds a test source: ctest
# starts the longest runs first.
function(add_unit_tests name)
  cmake_parse_arguments(T "WINDOWS_ONLY;NATIVE_ONLY;SCREEN;GUARD_SMALL_BLOCKS" "SECONDS;SHARDS" "SOURCES;LIBRARIES;LOCALES;LOCALE_DEPENDENT" ${ARGN})
  if((T_WINDOWS_ONLY AND NOT WIN32) OR (T_NATIVE_ONLY AND WIN32))
    return()
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBRARIES} test_support deps::gmock deps::gtest_main)
  target_compile_options(${name} PRIVATE ${UNIT_TEST_COMPILE_OPTIONS})
  set_target_properties(${name} PROPERTIES UNIT_TEST ON)
  target_precompile_headers(${name} REUSE_FROM unit_test_pch)
  if(NOT WIN32)
    add_test(NAME ${name} COMMAND ${name} --gtest_color=no)
    set_tests_properties(${name} PROPERTIES LABELS native)
    return()
  endif()
  # Its test runs it under the runner: building the program builds the runner as well.
  add_dependencies(${name} windows_test_runner)
  target_sources(${name} PRIVATE $<TARGET_OBJECTS:access_fault_check>)
  if(T_WINDOWS_ONLY)
    target_sources(${name} PRIVATE $<TARGET_OBJECTS:freed_page_heap>)
  endif()
  if(T_WINDOWS_ONLY AND T_GUARD_SMALL_BLOCKS)
    target_sources(${name} PRIVATE $<TARGET_OBJECTS:guard_every_block> $<TARGET_OBJECTS:freed_unguarded_between_tests>)
  endif()

  set(seconds ${T_SECONDS})
  if(NOT seconds)
    set(test_sources ${T_SOURCES})
    list(FILTER test_sources INCLUDE REGEX "\\.cpp$")
    list(LENGTH test_sources source_count)
    math(EXPR seconds "10 * ${source_count}")
  endif()
  # The program's runs, each "test suffix|pool|gtest filter|seconds"; the pool is empty for the
  # state that the other Windows tests share.
  set(runs "")
  if(T_LOCALES)
    if(T_LOCALE_DEPENDENT AND NOT "point" IN_LIST T_LOCALES)
      message(FATAL_ERROR "add_unit_tests(${name}): LOCALE_DEPENDENT needs the point locale, which runs every test")
    endif()
    list(JOIN T_LOCALE_DEPENDENT ":" locale_dependent)
    foreach(locale IN LISTS T_LOCALES)
      if(NOT DEFINED WINE_POOL_ENVIRONMENT_${locale})
        message(FATAL_ERROR "add_unit_tests(${name}): unknown locale ${locale}")
      endif()
      set(filter "")
      if(NOT locale STREQUAL "point")
        set(filter "${locale_dependent}")
      endif()
      list(APPEND runs "_${locale}_locale|${locale}|${filter}|${seconds}")
    endforeach()
  elseif(T_SCREEN)
    set(runs "|screen||${seconds}")
  else()
    set(runs "|||${seconds}")
  endif()

  set(shards 1)
  if(T_SHARDS)
    set(shards ${T_SHARDS})
  endif()
  foreach(run IN LISTS runs)
    string(REPLACE "|" ";" run "${run}")
    list(GET run 0 suffix)
    list(GET run 1 pool)
    list(GET run 2 filter)
    list(GET run 3 run_seconds)
    set(arguments --gtest_color=no)
    if(NOT filter STREQUAL "")
      list(APPEND arguments "--gtest_filter=${filter}")
    endif()
    math(EXPR cost "${run_seconds} / ${shards}")
    foreach(shard RANGE 1 ${shards})
      set(test ${name}${suffix})
      if(shards GREATER 1)
        string(APPEND test _shard${shard})
      endif()
      if(pool STREQUAL "")
        add_test(NAME ${test} COMMAND ${name} ${arguments})
        set_tests_properties(${test} PROPERTIES FIXTURES_REQUIRED wine LABELS windows)
      else()
        wine_pool_test(${test} ${pool} ${cost} "${PROJECT_SOURCE_DIR}/scripts/wine-exec"
                       "${WINDOWS_TEST_RUNNER}" $<TARGET_FILE:${name}> ${arguments})
      endif()
      if(shards GREATER 1)
        math(EXPR index "${shard} - 1")
        set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT GTEST_TOTAL_SHARDS=${shards} GTEST_SHARD_INDEX=${index})
      endif()
      # An event sweep records what each case's handler was called from, for the check that
      # every raise site is reached (tests/platform, platform.raise_sites_reached).
      if(name MATCHES "_event_sweep$")
        set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT "SWEEP_RAISE_RECORD=${RAISE_RECORD_DIR}")
        set_property(TEST ${test} APPEND PROPERTY FIXTURES_REQUIRED raise_record)
        set_property(GLOBAL APPEND PROPERTY EVENT_SWEEP_TESTS ${test})
      endif()
    endforeach()
  endforeach()
endfunction()

# add_fuzz_target(<name> SOURCES ... [LIBRARIES ...] [THIRD_PARTY jpeg|spng|sqlite ...]
#                 [CORPUS <dir>...] [RUNS <n>] [DEFINITIONS <name=value>...])
# A libFuzzer target (native clang only). The suite runs it briefly from its seed corpora: every
# seed, then their mutations until RUNS inputs have run in all (4000 by default), the same ones
# each time, for the random seed is fixed; scripts/fuzz runs it for longer, from a corpus that
# grows. THIRD_PARTY names the libraries under the code that it reaches, which it then links in
# their fuzzing build. DEFINITIONS let one source serve several targets, each told by a
# preprocessor definition which reader it feeds.
function(add_fuzz_target name)
  cmake_parse_arguments(F "" "RUNS" "SOURCES;LIBRARIES;THIRD_PARTY;CORPUS;DEFINITIONS" ${ARGN})
  if(WIN32 OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    return()
  endif()
  if(NOT F_RUNS)
    set(F_RUNS 4000)
  endif()
  add_executable(${name} ${F_SOURCES})
  # scripts/fuzz builds every fuzz target through this one, and nothing else of the tree.
  if(NOT TARGET fuzz_targets)
    add_custom_target(fuzz_targets)
  endif()
  add_dependencies(fuzz_targets ${name})
  foreach(library IN LISTS F_THIRD_PARTY)
    if(TARGET deps::fuzz_${library})
      target_link_libraries(${name} PRIVATE deps::fuzz_${library})
    endif()
  endforeach()
  target_link_libraries(${name} PRIVATE ${F_LIBRARIES} test_support)
  target_compile_definitions(${name} PRIVATE ${F_DEFINITIONS})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set(work "${CMAKE_CURRENT_BINARY_DIR}/${name}.work")
  file(MAKE_DIRECTORY "${work}")
  # The suite's run starts from the seeds alone, so that it does the same work every time: the
  # inputs it finds go to a folder emptied before each run, never to the seeds nor to the corpus
  # that longer runs of scripts/fuzz keep growing in "${work}/corpus".
  add_test(NAME ${name}
           COMMAND sh -c "rm -rf suite-corpus && mkdir suite-corpus && exec \"$0\" \"$@\""
                   $<TARGET_FILE:${name}> -runs=${F_RUNS} -seed=1 -max_len=65536 suite-corpus ${F_CORPUS}
           WORKING_DIRECTORY "${work}")
  set_tests_properties(${name} PROPERTIES LABELS "native;fuzz")
  # What scripts/fuzz needs to run the target: its program, its working folder, its seeds.
  list(JOIN F_CORPUS "\n" seeds)
  file(GENERATE OUTPUT "${PROJECT_BINARY_DIR}/fuzz-targets/${name}"
       CONTENT "$<TARGET_FILE:${name}>\n${work}\n${seeds}\n")
endfunction()
