# Link rules of the Windows tree (loaded after CMake's own for MinGW, see mingw-w64.cmake).
# GCC compiles; LLVM's linker links, through clang's MinGW driver, against the same GCC runtime
# and MinGW libraries: a test program's static link takes it about a tenth of the time and
# memory of GNU ld. Clang's driver adds the same start files and system libraries as GCC's, but
# not what the posix-threads variant of GCC adds: the GCC library folder (libgcc, libgcc_eh,
# libstdc++ of that variant) and the winpthread library. The main thread keeps the 2 MiB stack
# that GNU ld reserves (LLVM's linker reserves 1 MiB).
if(NOT MINGW_GCC_LIBRARY_DIR)
  find_program(MINGW_CLANG_C clang REQUIRED)
  find_program(MINGW_CLANG_CXX clang++ REQUIRED)
  execute_process(COMMAND ${CMAKE_C_COMPILER} -print-libgcc-file-name
                  OUTPUT_VARIABLE libgcc OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  get_filename_component(libgcc_dir "${libgcc}" DIRECTORY)
  set(MINGW_GCC_LIBRARY_DIR "${libgcc_dir}" CACHE INTERNAL "GCC's runtime library folder")
endif()

foreach(lang C CXX)
  set(CMAKE_${lang}_LINK_EXECUTABLE
    "${MINGW_CLANG_${lang}} --target=${MINGW_TRIPLET} -fuse-ld=lld -L${MINGW_GCC_LIBRARY_DIR} <FLAGS> <CMAKE_${lang}_LINK_FLAGS> <LINK_FLAGS> <OBJECTS> -o <TARGET> -Wl,--out-implib,<TARGET_IMPLIB> -Wl,--stack,2097152 ${CMAKE_GNULD_IMAGE_VERSION} <LINK_LIBRARIES> -lpthread")
endforeach()
