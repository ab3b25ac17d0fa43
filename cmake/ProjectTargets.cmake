# project_targets(<variable>): every target the project's folders define, folder by folder
# from the top, for the functions that look over the whole tree once it is configured.
function(project_targets variable)
  set(targets)
  set(folders "${PROJECT_SOURCE_DIR}")
  while(folders)
    list(POP_FRONT folders folder)
    get_property(subfolders DIRECTORY "${folder}" PROPERTY SUBDIRECTORIES)
    list(APPEND folders ${subfolders})
    get_property(folder_targets DIRECTORY "${folder}" PROPERTY BUILDSYSTEM_TARGETS)
    list(APPEND targets ${folder_targets})
  endwhile()
  set(${variable} ${targets} PARENT_SCOPE)
endfunction()
