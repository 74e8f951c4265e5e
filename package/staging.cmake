# Run by cpack on its staging folder before it packs it (CPACK_PRE_BUILD_SCRIPTS): what Debian
# wants of a package's files that an installation into a prefix does not need.
set(usr ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status ERROR_VARIABLE error)
  if(NOT status EQUAL 0)
    string(REPLACE ";" " " command "${ARGN}")
    message(FATAL_ERROR "${command}: ${status} ${error}")
  endif()
endfunction()

# Manual pages and the changelog compressed, without a name or time in the gzip header.
file(GLOB_RECURSE pages ${usr}/share/man/*.[1-9])
foreach(page ${pages})
  run(gzip -9nf ${page})
endforeach()
set(changelog ${usr}/${CPACK_TAKTWERK_DOC_DIR}/changelog)
file(COPY_FILE ${CPACK_TAKTWERK_CHANGELOG} ${changelog})
run(gzip -9nf ${changelog})

# The launcher without its debug information; the programs of the PC are stripped by the build
# already (IC.DAT holds the check values of the disk's programs as they are).
file(GLOB programs ${usr}/bin/*)
foreach(program ${programs})
  run(${CPACK_TAKTWERK_STRIP} --remove-section=.comment --remove-section=.note ${program})
endforeach()
