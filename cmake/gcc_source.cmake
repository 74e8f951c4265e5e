# The GCC source archive of Debian's gcc-12-source, which holds libgcc's soft-fp for the DOS
# run-time: TAKTWERK_GCC_SOURCE_ARCHIVE, empty when it is not installed.
set(TAKTWERK_GCC_SOURCE_ARCHIVE "" CACHE FILEPATH "The GCC source archive of gcc-12-source")
if(NOT TAKTWERK_GCC_SOURCE_ARCHIVE)
  file(GLOB found /usr/src/gcc-12/gcc-12*.tar.xz)
  if(found)
    list(SORT found)
    list(POP_BACK found archive)
    set(TAKTWERK_GCC_SOURCE_ARCHIVE ${archive} CACHE FILEPATH "" FORCE)
  endif()
endif()
