# Include roots that make the layers a matter of the build, not of discipline. No target sees the
# source tree as a whole: each folder gets a root of its own under <build>/include, holding only a
# link to that folder, and a target reaches "common/x.h" only when it links `common`. Of the
# platform only chosen headers are linked into roots, so its insides stay out of reach.

set(TAKTWERK_INCLUDE_DIR ${CMAKE_BINARY_DIR}/include)
# The source tree, also for the DOS build's host sub-build, whose own source folder lies inside.
get_filename_component(TAKTWERK_TREE ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)

# What the launcher's users (pc, the tests, dosrun) see of the platform besides the services: the
# doors to running a program, reading a command line and a run's texts.
set(TAKTWERK_LAUNCHER_DOORS platform/launcher.h platform/run_option_table.h
                            platform/core/run_options.h platform/run_texts.h)
# dosrun's host half sees those doors and its own files, nothing of the platform's insides; the
# platform's sources that it takes are built beside it with the tree in view.
set(TAKTWERK_DOSRUN_SEES platform/services.h ${TAKTWERK_LAUNCHER_DOORS} dosbuild/dosrun/host
                         dosbuild/dosrun/runner/script_item.h)

# <build>/include/<name>/<path> links to <source>/<path>, for each path; gives the root in `out`.
# Made afresh at every configure, so that a path taken out of a root is gone from it.
function(taktwerk_include_root out name)
  set(root ${TAKTWERK_INCLUDE_DIR}/${name})
  file(REMOVE_RECURSE ${root})
  foreach(path ${ARGN})
    get_filename_component(dir ${root}/${path} DIRECTORY)
    file(MAKE_DIRECTORY ${dir})
    file(CREATE_LINK ${TAKTWERK_TREE}/${path} ${root}/${path} SYMBOLIC)
  endforeach()
  set(${out} ${root} PARENT_SCOPE)
endfunction()

# The folder of the current CMakeLists.txt becomes includable ("<folder>/x.h") by `target` and,
# with PUBLIC, by whatever links it.
function(taktwerk_folder_includes target scope)
  file(RELATIVE_PATH folder ${TAKTWERK_TREE} ${CMAKE_CURRENT_SOURCE_DIR})
  taktwerk_include_root(root ${folder} ${folder})
  target_include_directories(${target} ${scope} ${root})
endfunction()
