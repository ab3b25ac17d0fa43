# Test helpers. Native tests run directly; Windows tests run under Wine through
# scripts/wine-exec (the cross-compiling emulator), which shares one private Wine prefix
# and one private Xvfb display that the "wine" fixture starts before and stops after them.
# Tests that run in a chosen user locale get a prefix and display of that locale's own (see
# add_unit_tests' LOCALES): Wine keeps the user locale in the prefix's registry, which a
# starting process rewrites from its own LC_ALL. Tests that read the screen or send real input
# get a prefix and display of their own too (add_unit_tests' SCREEN). The file wine-states in
# the build tree lists every state folder, so that scripts/test can stop them all. Every state's
# prefix is a copy of one made once per build tree (wine-template, see scripts/wine-env).
if(WIN32)
  # wine_state(<fixture> <folder>): a Wine state folder, started and stopped by its fixture.
  function(wine_state fixture folder)
    add_test(NAME ${fixture}.start
             COMMAND "${PROJECT_SOURCE_DIR}/scripts/wine-env" start "${folder}" "${PROJECT_BINARY_DIR}/wine-template")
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

  set(WINE_STATE_DIR "${PROJECT_BINARY_DIR}/wine")
  set(CMAKE_CROSSCOMPILING_EMULATOR "${PROJECT_SOURCE_DIR}/scripts/wine-exec;${WINE_STATE_DIR};${WINDOWS_TEST_RUNNER}")
  file(WRITE "${PROJECT_BINARY_DIR}/wine-states" "")
  wine_state(wine "${WINE_STATE_DIR}")

  # The user locales a test program can run in: point is the default one (decimal separator
  # '.'), comma the Russian one (',').
  set(WINE_LOCALE_point "LC_ALL=C.UTF-8;EXPECTED_DECIMAL_SEPARATOR=.")
  set(WINE_LOCALE_comma "LC_ALL=ru_RU.UTF-8;EXPECTED_DECIMAL_SEPARATOR=,")
  foreach(locale point comma)
    wine_state(wine_${locale} "${PROJECT_BINARY_DIR}/wine-${locale}")
  endforeach()

  # The displays and pointers of the screen tests in no chosen locale: one program at a time on
  # each, so that no other window takes the focus, the pointer or the pixels a test reads, while
  # the other Windows tests share the "wine" display beside them. One state's chain of programs
  # run one after the other would be the longest part of the Windows tests, so the programs are
  # shared out among these states (wine_screen_state).
  set(WINE_SCREEN_FIXTURES wine_screen wine_screen2 wine_screen3)
  foreach(fixture IN LISTS WINE_SCREEN_FIXTURES)
    string(REPLACE "_" "-" folder ${fixture})
    wine_state(${fixture} "${PROJECT_BINARY_DIR}/${folder}")
  endforeach()
  set(WINE_SCREEN_STATE_DIR "${PROJECT_BINARY_DIR}/wine-screen")

  # wine_screen_state(<seconds> <fixture-variable> <folder-variable>): the screen state with the
  # fewest seconds of programs so far, which takes a program that runs for about <seconds>.
  function(wine_screen_state seconds fixture_variable folder_variable)
    set(chosen "")
    foreach(fixture IN LISTS WINE_SCREEN_FIXTURES)
      get_property(taken GLOBAL PROPERTY ${fixture}_SECONDS)
      if(NOT taken)
        set(taken 0)
      endif()
      if(chosen STREQUAL "" OR taken LESS least)
        set(chosen ${fixture})
        set(least ${taken})
      endif()
    endforeach()
    math(EXPR taken "${least} + ${seconds}")
    set_property(GLOBAL PROPERTY ${chosen}_SECONDS ${taken})
    string(REPLACE "_" "-" folder ${chosen})
    set(${fixture_variable} ${chosen} PARENT_SCOPE)
    set(${folder_variable} "${PROJECT_BINARY_DIR}/${folder}" PARENT_SCOPE)
  endfunction()

  # wine_locale_state(<locale> <part> <fixture-variable> <folder-variable>): the state of a
  # locale's tests, or for part 2 of a program split in two (add_unit_tests' SPLIT) a second
  # state of that locale, made on first use, where that part runs beside the first.
  function(wine_locale_state locale part fixture_variable folder_variable)
    set(fixture wine_${locale})
    set(folder "${PROJECT_BINARY_DIR}/wine-${locale}")
    if(part EQUAL 2)
      string(APPEND fixture 2)
      string(APPEND folder 2)
      get_property(made GLOBAL PROPERTY ${fixture}_MADE)
      if(NOT made)
        wine_state(${fixture} "${folder}")
        set_property(GLOBAL PROPERTY ${fixture}_MADE ON)
      endif()
    endif()
    set(${fixture_variable} ${fixture} PARENT_SCOPE)
    set(${folder_variable} "${folder}" PARENT_SCOPE)
  endfunction()

  # wine_test(<name> <fixture> <state-dir> <command...>): a test run under Wine in the state
  # of <fixture>, alone in it: the tests that share such a state run one at a time, beside
  # the tests of every other state. Those one-at-a-time chains are the longest part of the
  # Windows tests, so they go first: without the timings of an earlier run (a fresh tree) ctest
  # would start the tests in the order they are defined, the application's last.
  function(wine_test name fixture state)
    add_test(NAME ${name} COMMAND "${PROJECT_SOURCE_DIR}/scripts/wine-exec" "${state}" "${WINDOWS_TEST_RUNNER}" ${ARGN})
    set_tests_properties(${name} PROPERTIES
      FIXTURES_REQUIRED ${fixture} RESOURCE_LOCK ${fixture} LABELS windows COST 100)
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
  add_library(guard_every_block OBJECT "${PROJECT_SOURCE_DIR}/tests/support/GuardEveryBlockInProgram.cpp")
  target_link_libraries(guard_every_block PRIVATE test_support)
endif()

# add_unit_tests(<name> SOURCES ... [LIBRARIES ...] [WINDOWS_ONLY] [NATIVE_ONLY] [SCREEN]
#                [LOCALES <locale>...] [LOCALE_DEPENDENT <test pattern>...]
#                [SPLIT <test pattern>...] [SECONDS <n>] [GUARD_SMALL_BLOCKS])
# One GoogleTest executable, registered as one ctest test. Portable tests run in both trees.
# GUARD_SMALL_BLOCKS makes a WINDOWS_ONLY program's deleted blocks of every size fault when
# touched throughout, not only those of 64 bytes or more, at about twice the processor time (a
# test can do so for itself with a testsupport::GuardEveryBlock).
# A Windows program with LOCALES runs once per named user locale instead (point, comma), as
# the test <name>_<locale>_locale in that locale's own Wine prefix and display, where the
# tests of one locale run one at a time and beside those of the others. The point locale runs
# every test; with LOCALE_DEPENDENT the other locales run only the tests those GoogleTest
# patterns name (Suite.* or Suite.TestPrefix*): those whose results the locale can change
# (numbers shown, typed, stored or read, reports, files, text in the locale's code page). A Windows program with
# SCREEN reads the screen's pixels or sends real input, so it needs the display, the focus and
# the pointer to itself: it runs in one of the screen tests' own prefixes and displays, one
# screen test at a time on each and beside every other test. The screen programs are shared
# out among those states by their running time, which CMake cannot know: SECONDS gives it
# roughly for a long program, else a program counts ten seconds a test source. With LOCALES as
# well it runs in each locale's state, which already has one program at a time. SPLIT halves a
# long chain of one-at-a-time tests: the point locale's run of every test becomes two tests,
# <name>_point_locale_part1 (the tests the patterns name) in the point state and
# <name>_point_locale_part2 (all the others) in a second point-locale state, beside each other.
function(add_unit_tests name)
  cmake_parse_arguments(T "WINDOWS_ONLY;NATIVE_ONLY;SCREEN;GUARD_SMALL_BLOCKS" "SECONDS" "SOURCES;LIBRARIES;LOCALES;LOCALE_DEPENDENT;SPLIT" ${ARGN})
  if((T_WINDOWS_ONLY AND NOT WIN32) OR (T_NATIVE_ONLY AND WIN32))
    return()
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBRARIES} test_support deps::gmock deps::gtest_main)
  target_compile_options(${name} PRIVATE ${UNIT_TEST_COMPILE_OPTIONS})
  set_target_properties(${name} PROPERTIES UNIT_TEST ON)
  target_precompile_headers(${name} REUSE_FROM unit_test_pch)
  if(WIN32)
    # Its test runs it under the runner: building the program builds the runner as well.
    add_dependencies(${name} windows_test_runner)
    target_sources(${name} PRIVATE $<TARGET_OBJECTS:access_fault_check>)
    if(T_WINDOWS_ONLY)
      target_sources(${name} PRIVATE $<TARGET_OBJECTS:freed_page_heap>)
    endif()
    if(T_WINDOWS_ONLY AND T_GUARD_SMALL_BLOCKS)
      target_sources(${name} PRIVATE $<TARGET_OBJECTS:guard_every_block>)
    endif()
  endif()
  if(NOT WIN32)
    add_test(NAME ${name} COMMAND ${name} --gtest_color=no)
    set_tests_properties(${name} PROPERTIES LABELS native)
  elseif(T_LOCALES)
    if((T_LOCALE_DEPENDENT OR T_SPLIT) AND NOT "point" IN_LIST T_LOCALES)
      message(FATAL_ERROR "add_unit_tests(${name}): LOCALE_DEPENDENT and SPLIT need the point locale, which runs every test")
    endif()
    list(JOIN T_LOCALE_DEPENDENT ":" locale_dependent)
    list(JOIN T_SPLIT ":" first_part)
    foreach(locale IN LISTS T_LOCALES)
      if(NOT DEFINED WINE_LOCALE_${locale})
        message(FATAL_ERROR "add_unit_tests(${name}): unknown locale ${locale}")
      endif()
      # One "test suffix|gtest filter" per run of the program in this locale.
      if(NOT locale STREQUAL "point")
        set(runs "|${locale_dependent}")
      elseif(T_SPLIT)
        set(runs "_part1|${first_part}" "_part2|-${first_part}")
      else()
        set(runs "|")
      endif()
      set(part 1)
      foreach(run IN LISTS runs)
        string(REPLACE "|" ";" run "${run}")
        list(GET run 0 suffix)
        list(GET run 1 filter)
        if(NOT filter STREQUAL "")
          set(filter "--gtest_filter=${filter}")
        endif()
        wine_locale_state(${locale} ${part} fixture folder)
        set(test ${name}_${locale}_locale${suffix})
        wine_test(${test} ${fixture} "${folder}" $<TARGET_FILE:${name}> --gtest_color=no ${filter})
        set_tests_properties(${test} PROPERTIES ENVIRONMENT "${WINE_LOCALE_${locale}}")
        math(EXPR part "${part} + 1")
      endforeach()
    endforeach()
  elseif(T_SCREEN)
    set(seconds ${T_SECONDS})
    if(NOT seconds)
      set(test_sources ${T_SOURCES})
      list(FILTER test_sources INCLUDE REGEX "\\.cpp$")
      list(LENGTH test_sources source_count)
      math(EXPR seconds "10 * ${source_count}")
    endif()
    wine_screen_state(${seconds} fixture folder)
    wine_test(${name} ${fixture} "${folder}" $<TARGET_FILE:${name}> --gtest_color=no)
  else()
    add_test(NAME ${name} COMMAND ${name} --gtest_color=no)
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED wine LABELS windows)
  endif()
endfunction()

# add_fuzz_target(<name> SOURCES ... [LIBRARIES ...] [THIRD_PARTY jpeg|spng|sqlite ...]
#                 [CORPUS <dir>...] [RUNS <n>] [DEFINITIONS <name=value>...])
# A libFuzzer target (native clang only). The suite runs it briefly from its seed corpora;
# scripts/fuzz runs it for longer. THIRD_PARTY names the libraries under the code that it
# reaches, which it then links in their fuzzing build. DEFINITIONS let one source serve several
# targets, each told by a preprocessor definition which reader it feeds.
function(add_fuzz_target name)
  cmake_parse_arguments(F "" "RUNS" "SOURCES;LIBRARIES;THIRD_PARTY;CORPUS;DEFINITIONS" ${ARGN})
  if(WIN32 OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    return()
  endif()
  if(NOT F_RUNS)
    set(F_RUNS 10000)
  endif()
  add_executable(${name} ${F_SOURCES})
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
