# cmake -DBUILD_DIR=... -DWORK_DIR=... -P install_test.cmake
set(prefix ${WORK_DIR}/prefix)
set(machine ${WORK_DIR}/machine)
file(REMOVE_RECURSE ${WORK_DIR})

execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
  RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()

set(disk ${prefix}/lib/taktwerk/dist)
file(GLOB installed RELATIVE ${disk} ${disk}/*)
list(SORT installed)
set(expected DEMOTW.EXE IC.DAT INSTALLT.EXE JUSTAKT.EXE JUSTAKT.ICO LIESMICH.TXT TAKTWERK.EXE)
if(NOT installed STREQUAL expected)
  message(FATAL_ERROR "the installed disk holds '${installed}', not '${expected}'")
endif()
if(NOT EXISTS ${prefix}/bin/pc)
  message(FATAL_ERROR "no ${prefix}/bin/pc")
endif()

# Install to C:\TAKTWERK, "Ja" to AUTOEXEC.BAT, no info lines, the end box.
file(WRITE ${machine}/C/AUTOEXEC.BAT "@ECHO OFF\r\nPATH C:\\DOS\r\n")
# No --mount: the installed pc has its own disk in drive A:.
execute_process(
  COMMAND ${prefix}/bin/pc --machine ${machine} run --headless
          --type "I<Enter><Enter>JO<Enter>" --screen ${WORK_DIR}/screen.txt "A:\\INSTALLT.EXE"
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(READ ${WORK_DIR}/screen.txt screen)
  message(FATAL_ERROR "INSTALLT.EXE from the installed disk ended with ${status}:\n${screen}")
endif()
foreach(name ${expected})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${disk}/${name}
                          ${machine}/C/taktwerk/${name} RESULT_VARIABLE differs)
  if(differs)
    message(FATAL_ERROR "C:\\TAKTWERK\\${name} differs from the installed disk's")
  endif()
endforeach()

# Which folder is drive A:: the installed disk holds LIESMICH.TXT, no program (126); an empty
# folder mounted as A:, or a machine's own A/, has none (127).
file(MAKE_DIRECTORY ${WORK_DIR}/empty ${WORK_DIR}/own/A ${WORK_DIR}/own/C)
foreach(case "126;${machine}" "127;${machine};--mount;A=${WORK_DIR}/empty" "127;${WORK_DIR}/own")
  list(POP_FRONT case expected drives)
  set(mount ${case})
  execute_process(COMMAND ${prefix}/bin/pc --machine ${drives} ${mount} run --headless
                          "A:\\LIESMICH.TXT"
                  RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
  if(NOT status EQUAL expected)
    message(FATAL_ERROR "pc --machine ${drives} ${mount} run A:\\LIESMICH.TXT ended with ${status}, "
                        "not ${expected}")
  endif()
endforeach()

# The installed pc starts the PC with the installed COMMAND.COM: AUTOEXEC.BAT runs the corrector,
# which starts the calculator (stage 0) and waits there for keys. The PC clock stands at a morning,
# away from the corrector's midnight window (23:55 to 00:05), whatever the host's hour.
execute_process(COMMAND ${prefix}/bin/pc --machine ${machine} clock set "1996-05-10 10:00:00"
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "pc clock set of the installed pc ended with ${status}")
endif()
execute_process(
  COMMAND ${prefix}/bin/pc --machine ${machine} boot --type "" --screen ${WORK_DIR}/screen.txt
  RESULT_VARIABLE status)
file(READ ${WORK_DIR}/screen.txt screen)
if(NOT status EQUAL 124 OR NOT screen MATCHES "Korrektur berechnen lassen")
  message(FATAL_ERROR "pc boot of the installed pc ended with ${status}:\n${screen}")
endif()
# The start gave C:\DOS the external commands that lie beside the installed COMMAND.COM.
foreach(name COMMAND.COM MORE.COM FIND.EXE SORT.EXE CHOICE.COM MEM.EXE DOSKEY.COM ANSI.SYS
             COUNTRY.SYS)
  if(NOT EXISTS ${prefix}/lib/taktwerk/${name} OR NOT EXISTS ${machine}/C/DOS/${name})
    message(FATAL_ERROR "${name} is not in ${prefix}/lib/taktwerk and C:\\DOS of the machine")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK_DIR})
