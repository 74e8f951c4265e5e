# cmake -DDIST_DIR=... -DRELEASE_DIR=... -DNAME=taktwerk-X.Y.Z -DMFORMAT=... -DMCOPY=... -DZIP=...
#       -P make_release.cmake
# The files in the order of the distribution list. Stamps are written as the emulated PC reads a
# host file's time: the wall-clock value of its mtime in UTC, whatever the builder's zone.
set(files IC.DAT INSTALLT.EXE DEMOTW.EXE TAKTWERK.EXE JUSTAKT.EXE JUSTAKT.ICO LIESMICH.TXT)
set(ENV{TZ} UTC0)
set(ENV{MTOOLS_SKIP_CHECK} 1)
file(MAKE_DIRECTORY ${RELEASE_DIR})

function(run)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${DIST_DIR} RESULT_VARIABLE status
                  OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT status EQUAL 0)
    string(REPLACE ";" " " command "${ARGN}")
    message(FATAL_ERROR "${command}: ${status}\n${output}")
  endif()
endfunction()

foreach(kilobytes 1440 720 360)
  set(image ${RELEASE_DIR}/${NAME}-${kilobytes}.img)
  file(REMOVE ${image})
  # A fixed serial number: the same disk from the same files.
  run(${MFORMAT} -C -i ${image} -f ${kilobytes} -v TAKTWERK -N 54574B31 ::)
  run(${MCOPY} -m -i ${image} ${files} ::)
endforeach()

set(zip ${RELEASE_DIR}/${NAME}-dos.zip)
file(REMOVE ${zip})
run(${ZIP} -q -X -D ${zip} ${files})
