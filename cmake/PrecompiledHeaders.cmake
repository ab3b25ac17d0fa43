# The libraries' precompiled header (cmake/LibraryPch.h), built once per tree with the flags
# every library has, and reused by the sources of every static library of the project. The
# test programs (property UNIT_TEST) have their own (see cmake/Testing.cmake), as they are
# compiled with other flags, which a precompiled header must match.
add_library(library_pch OBJECT "${CMAKE_CURRENT_LIST_DIR}/LibraryPch.cpp")
target_precompile_headers(library_pch PRIVATE "${CMAKE_CURRENT_LIST_DIR}/LibraryPch.h")
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  # No time stamps in the header, so that a compiler cache can reuse what includes it.
  target_compile_options(library_pch PRIVATE -Xclang -fno-pch-timestamp)
endif()

# reuse_library_pch(<folder>): every static library defined in <folder> and below, except the
# test programs' own, compiles with the libraries' precompiled header.
function(reuse_library_pch folder)
  get_property(targets DIRECTORY "${folder}" PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_target_property(unit_test ${target} UNIT_TEST)
    if(type STREQUAL "STATIC_LIBRARY" AND NOT unit_test)
      target_precompile_headers(${target} REUSE_FROM library_pch)
    endif()
  endforeach()
  get_property(subfolders DIRECTORY "${folder}" PROPERTY SUBDIRECTORIES)
  foreach(subfolder IN LISTS subfolders)
    reuse_library_pch("${subfolder}")
  endforeach()
endfunction()

# compile_without_precompiled_header(<source>...): in the Windows tree these sources include
# their headers themselves, outside the precompiled header and the unity batches. Compiled
# through a precompiled header, GCC 12 reports an out-of-bounds copy (-Warray-bounds) in the
# cross compiler's own headers, in mingw-w64's inline wmemcpy, where the standard library's
# strings copy a short wide literal: a false positive, which the same source compiled from its
# own includes does not draw. Every warning stays on for the project's code.
function(compile_without_precompiled_header)
  if(WIN32 AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set_source_files_properties(${ARGN} PROPERTIES SKIP_PRECOMPILE_HEADERS ON SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
endfunction()
