# cmake -D ARCHIVE=<archive> -D LINK=<link> -P link-fuzz-library.cmake
# Points LINK at a third-party archive built for fuzzing (see FuzzDependencies.cmake), or fails
# naming the archive when scripts/setup has not built it yet. Never writes to the archive.
if(NOT EXISTS "${ARCHIVE}")
  message(FATAL_ERROR "${ARCHIVE} is missing: run scripts/setup.")
endif()
get_filename_component(folder "${LINK}" DIRECTORY)
file(MAKE_DIRECTORY "${folder}")
file(CREATE_LINK "${ARCHIVE}" "${LINK}" SYMBOLIC)
