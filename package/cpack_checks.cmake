# Read by cpack for each generator (CPACK_PROJECT_CONFIG_FILE).
if(CPACK_GENERATOR STREQUAL "DEB")
  find_program(TAKTWERK_SHLIBDEPS dpkg-shlibdeps)
  find_program(TAKTWERK_FILE file)
  if(NOT TAKTWERK_SHLIBDEPS OR NOT TAKTWERK_FILE)
    message(FATAL_ERROR "the Debian package's Depends need dpkg-shlibdeps and file: on Debian, "
                        "tools/install-deps installs them (dpkg-dev, file)")
  endif()
endif()
