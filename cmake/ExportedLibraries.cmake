# The project's libraries as other projects use them. Each library carries to the targets that
# link it what they need besides its include folders (its own target_include_directories): the
# language level; in the Windows tree the definitions its headers are written for; in the native
# tree, whose code calls the sanitizers' runtime, the options that link that runtime. The build
# tree exports them as MountLoads::<library> (MountLoadsTargets.cmake, which
# MountLoadsConfig.cmake loads with the third-party libraries), so that another CMake project
# links the built libraries without compiling them again:
#   find_package(MountLoads REQUIRED)   configured with -DMountLoads_DIR=<clone>/build/<tree>
#   target_link_libraries(<target> PRIVATE MountLoads::engine_meshes)
include_guard(GLOBAL)

# project_libraries(<variable>): every static and object library of the folders toolkit, engine,
# skin and app, but those their tests share.
function(project_libraries variable)
  project_targets(targets)
  set(libraries "")
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_target_property(folder ${target} SOURCE_DIR)
    cmake_path(RELATIVE_PATH folder BASE_DIRECTORY "${PROJECT_SOURCE_DIR}")
    if(type MATCHES "^(STATIC|OBJECT)_LIBRARY$" AND folder MATCHES "^(toolkit|engine|skin|app)(/|$)"
       AND NOT folder MATCHES "(^|/)tests(/|$)")
      list(APPEND libraries ${target})
    endif()
  endforeach()
  set(${variable} ${libraries} PARENT_SCOPE)
endfunction()

function(export_libraries)
  project_libraries(libraries)
  foreach(library IN LISTS libraries)
    target_compile_features(${library} PUBLIC cxx_std_${CMAKE_CXX_STANDARD})
    target_compile_definitions(${library} INTERFACE ${WINDOWS_DEFINITIONS})
    target_link_options(${library} INTERFACE ${SANITIZERS})
  endforeach()
  export(TARGETS ${libraries} NAMESPACE MountLoads:: FILE "${PROJECT_BINARY_DIR}/MountLoadsTargets.cmake")
  # How a user's project must be configured to link them: for Windows, or with this compiler.
  if(WIN32)
    set(TREE_OPTIONS "-DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/cmake/mingw-w64.cmake")
  else()
    set(TREE_OPTIONS "-DCMAKE_C_COMPILER=${CMAKE_C_COMPILER} -DCMAKE_CXX_COMPILER=${CMAKE_CXX_COMPILER}")
  endif()
  configure_file("${CMAKE_CURRENT_FUNCTION_LIST_DIR}/MountLoadsConfig.cmake.in"
                 "${PROJECT_BINARY_DIR}/MountLoadsConfig.cmake" @ONLY)
endfunction()
cmake_language(DEFER DIRECTORY "${PROJECT_SOURCE_DIR}" CALL export_libraries)
