# Floating point in software, so that the programs need no coprocessor: gcc's -msoft-float calls
# libgcc's soft-fp routines (__adddf3, __muldf3, ...), which the 32-bit libgcc does not contain.
# Their sources come from the GCC sources of Debian's gcc-12-source; the few files are taken out
# of its archive once per build folder. Defines the library `soft_fp`.
include(${CMAKE_SOURCE_DIR}/cmake/gcc_source.cmake)
if(NOT TAKTWERK_GCC_SOURCE_ARCHIVE)
  message(FATAL_ERROR "The DOS build needs libgcc's soft-fp sources: install gcc-12-source "
                      "(or name the archive with -DTAKTWERK_GCC_SOURCE_ARCHIVE=...)")
endif()

set(TAKTWERK_SOFT_FP_DIR ${CMAKE_BINARY_DIR}/soft-fp CACHE PATH "Where the soft-fp sources are taken")

set(soft_fp_stamp ${TAKTWERK_SOFT_FP_DIR}/extracted-from)
if(EXISTS ${soft_fp_stamp})
  file(READ ${soft_fp_stamp} extracted_from)
endif()
if(NOT extracted_from STREQUAL TAKTWERK_GCC_SOURCE_ARCHIVE)
  message(STATUS "Taking soft-fp out of ${TAKTWERK_GCC_SOURCE_ARCHIVE}")
  file(REMOVE_RECURSE ${TAKTWERK_SOFT_FP_DIR})
  file(ARCHIVE_EXTRACT INPUT ${TAKTWERK_GCC_SOURCE_ARCHIVE} DESTINATION ${TAKTWERK_SOFT_FP_DIR}
       PATTERNS "gcc-*/libgcc/soft-fp/*" "gcc-*/libgcc/config/i386/*sfp-machine.h"
                "gcc-*/include/longlong.h")
  file(WRITE ${soft_fp_stamp} ${TAKTWERK_GCC_SOURCE_ARCHIVE})
endif()
file(GLOB gcc_tree LIST_DIRECTORIES true ${TAKTWERK_SOFT_FP_DIR}/gcc-*)
if(NOT EXISTS ${gcc_tree}/libgcc/soft-fp/soft-fp.h)
  message(FATAL_ERROR "${TAKTWERK_GCC_SOURCE_ARCHIVE} holds no libgcc/soft-fp")
endif()

# The arithmetic, comparisons and conversions of double and float. Each routine is an object of
# its own in the library, so a program links only those it calls. Those of double that follow
# from others (subtraction, the other comparisons, the signed 64-bit conversions) are in
# float_routines.cpp.
set(routines
  adddf3 muldf3 divdf3 negdf2 ledf2 unorddf2
  fixdfsi fixunsdfsi fixunsdfdi floatsidf floatunsidf floatundidf
  addsf3 subsf3 mulsf3 divsf3 negsf2 eqsf2 gesf2 lesf2 unordsf2
  fixsfsi fixsfdi fixunssfsi fixunssfdi floatsisf floatdisf floatunsisf floatundisf
  extendsfdf2 truncdfsf2)
list(TRANSFORM routines PREPEND ${gcc_tree}/libgcc/soft-fp/)
list(TRANSFORM routines APPEND .c)
add_library(soft_fp STATIC ${routines})
set_target_properties(soft_fp PROPERTIES INTERPROCEDURAL_OPTIMIZATION OFF)
# -msoft-float defines _SOFT_FLOAT, which leaves the coprocessor's control word and exceptions
# out of the i386 machine header: rounding to nearest, no traps, as the programs expect. The
# demo's build for the coprocessor (whose compiler still calls some of these, the 64-bit
# conversions) gets the same, with the coprocessor's way of returning a double.
target_include_directories(soft_fp PRIVATE ${gcc_tree}/libgcc/config/i386 ${gcc_tree}/libgcc
                                           ${gcc_tree}/include)
if(TAKTWERK_DOS_COPROCESSOR)
  target_compile_definitions(soft_fp PRIVATE _SOFT_FLOAT)
endif()
