# Real-mode DOS programs from the same sources: EXE files of the small model (code in one 64 KB
# segment, data, heap and stack in another; dosbuild/runtime/exe.ld) made by the host's GNU compiler
# in 16-bit mode (needs g++-12-multilib) and GNU ld.
#   cmake -S . -B build-dos -DCMAKE_TOOLCHAIN_FILE=cmake/dos-i386.cmake && cmake --build build-dos
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR i386)
set(TAKTWERK_DOS ON CACHE BOOL "Build the DOS distribution disk" FORCE)

find_program(TAKTWERK_DOS_CXX NAMES g++-12 g++ REQUIRED)
find_program(TAKTWERK_DOS_CC NAMES gcc-12 gcc REQUIRED)
set(CMAKE_CXX_COMPILER ${TAKTWERK_DOS_CXX})
set(CMAKE_C_COMPILER ${TAKTWERK_DOS_CC})
set(CMAKE_ASM_COMPILER ${TAKTWERK_DOS_CC})
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

# -march=i386: later instructions (cmov) hang DOSBox. No exceptions, no RTTI, no unwind tables:
# the run-time has none. The loop patterns must not become calls of the run-time's memset. The
# stack is kept aligned to 4 bytes only: nothing needs more, and the code is smaller. GCC 12's
# discovery of pure functions can go wrong after IPA-CP: it lost the store of `d = F(&d, n)` and
# removed such calls as free of effects (the demo skipped its walk-through); it stays off here.
set(TAKTWERK_DOS_FLAGS "-m16 -march=i386 -mregparm=3 -mpreferred-stack-boundary=2 -fno-ipa-pure-const -ffreestanding -fno-pie -fno-stack-protector -fno-asynchronous-unwind-tables -fno-math-errno -ffunction-sections -fdata-sections -fno-tree-loop-distribute-patterns")
set(CMAKE_C_FLAGS_INIT "${TAKTWERK_DOS_FLAGS}")
set(CMAKE_CXX_FLAGS_INIT "${TAKTWERK_DOS_FLAGS} -fno-exceptions -fno-rtti -fno-threadsafe-statics")
set(CMAKE_ASM_FLAGS_INIT "-m16")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-m16 -nostdlib -static -Wl,--gc-sections -Wl,--no-warn-rwx-segments -Wl,--build-id=none")
