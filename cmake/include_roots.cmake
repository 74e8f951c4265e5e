# Include roots that make the layers a matter of the build, not of discipline. No target sees the
# source tree as a whole: each folder gets a root of its own under <build>/include, holding only a
# link to that folder, and a target reaches "common/x.h" only when it links `common`. Of the
# platform only chosen headers are linked into roots, so its insides stay out of reach.

set(TAKTWERK_INCLUDE_DIR ${CMAKE_BINARY_DIR}/include)

# <build>/include/<name>/<path> links to <source>/<path>, for each path; gives the root in `out`.
# Made afresh at every configure, so that a path taken out of a root is gone from it.
function(taktwerk_include_root out name)
  set(root ${TAKTWERK_INCLUDE_DIR}/${name})
  file(REMOVE_RECURSE ${root})
  foreach(path ${ARGN})
    get_filename_component(dir ${root}/${path} DIRECTORY)
    file(MAKE_DIRECTORY ${dir})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${path} ${root}/${path} SYMBOLIC)
  endforeach()
  set(${out} ${root} PARENT_SCOPE)
endfunction()

# The folder of the current CMakeLists.txt becomes includable ("<folder>/x.h") by `target` and,
# with PUBLIC, by whatever links it.
function(taktwerk_folder_includes target scope)
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  taktwerk_include_root(root ${folder} ${folder})
  target_include_directories(${target} ${scope} ${root})
endfunction()
