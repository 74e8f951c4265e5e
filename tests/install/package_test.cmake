# cmake -DBUILD_DIR=... -DWORK_DIR=... -DVERSION=... -P package_test.cmake
# `cpack -G DEB` in the build, the package unpacked without root, and its pc with no --mount
# installs Taktwerk from its own disk in drive A:.
set(root ${WORK_DIR}/root)
set(machine ${WORK_DIR}/machine)
file(REMOVE_RECURSE ${WORK_DIR})

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${what} failed (${status}):\n${output}")
  endif()
  set(output "${output}" PARENT_SCOPE)
endfunction()

run("cpack -G DEB" ${CMAKE_CPACK_COMMAND} --config ${BUILD_DIR}/CPackConfig.cmake -G DEB -B ${WORK_DIR})
file(GLOB package ${WORK_DIR}/taktwerk_${VERSION}_*.deb)
if(NOT package)
  message(FATAL_ERROR "cpack made no taktwerk_${VERSION}_ARCH.deb:\n${output}")
endif()
run("dpkg-deb -f" dpkg-deb -f ${package} Package Version Depends Description)
if(NOT output MATCHES "Package: taktwerk\nVersion: ${VERSION}\nDepends: [^\n]*libc6")
  message(FATAL_ERROR "the package's fields:\n${output}")
endif()
run("dpkg-deb -x" dpkg-deb -x ${package} ${root})

foreach(file usr/bin/pc usr/share/man/man1/pc.1.gz usr/share/bash-completion/completions/pc
             usr/share/doc/taktwerk/copyright usr/share/doc/taktwerk/changelog.gz
             usr/share/doc/taktwerk/README.md usr/share/doc/taktwerk/ARCHITECTURE.md
             usr/lib/taktwerk/COMMAND.COM)
  if(NOT EXISTS ${root}/${file})
    message(FATAL_ERROR "the package has no ${file}")
  endif()
endforeach()
# Nothing under usr/share that is a program of this architecture.
file(GLOB_RECURSE shared ${root}/usr/share/*)
foreach(file ${shared})
  file(READ ${file} magic LIMIT 4 HEX)
  if(magic STREQUAL "7f454c46")
    message(FATAL_ERROR "a program under usr/share: ${file}")
  endif()
endforeach()

# The manual page renders, without a warning from man.
find_program(MAN man)
if(NOT MAN)
  message(FATAL_ERROR "man is missing: tools/install-deps --tests installs it (man-db)")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env MANWIDTH=80
                        ${MAN} --warnings -E UTF-8 -l ${root}/usr/share/man/man1/pc.1.gz
                OUTPUT_VARIABLE page ERROR_VARIABLE warnings RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT warnings STREQUAL "" OR NOT page MATCHES "EXIT STATUS.*FILES")
  message(FATAL_ERROR "man -l of pc.1.gz (${status}): ${warnings}\n${page}")
endif()

run("pc --version" ${root}/usr/bin/pc --version)
if(NOT output STREQUAL "pc (Taktwerk) ${VERSION}\n")
  message(FATAL_ERROR "pc --version said: ${output}")
endif()
# A new machine; no --mount: drive A: is the package's own disk.
run("pc run A:\\INSTALLT.EXE"
    ${root}/usr/bin/pc --machine ${machine} run --headless --type "I<Enter><Enter>JO<Enter>"
    "A:\\INSTALLT.EXE")
file(GLOB disk RELATIVE ${root}/usr/lib/taktwerk/dist ${root}/usr/lib/taktwerk/dist/*)
list(LENGTH disk files)
if(NOT files EQUAL 7)
  message(FATAL_ERROR "the package's disk holds ${disk}")
endif()
foreach(name ${disk})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${root}/usr/lib/taktwerk/dist/${name}
                          ${machine}/C/taktwerk/${name} RESULT_VARIABLE differs)
  if(differs)
    message(FATAL_ERROR "C:\\TAKTWERK\\${name} is not the package's")
  endif()
endforeach()
file(READ ${machine}/C/AUTOEXEC.BAT autoexec)
if(NOT autoexec MATCHES "c:\\\\taktwerk\\\\Taktwerk.exe /oa")
  message(FATAL_ERROR "AUTOEXEC.BAT has no corrector line:\n${autoexec}")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
