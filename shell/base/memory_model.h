#pragma once
// This PC's memory as MEM shows it and the programs of C:\DOS take it: 640 KB of conventional
// memory below the 384 KB that the screen and the BIOS reserve, 3 MB of extended memory above
// (a PC of 4 MB), no upper memory (no EMM386). What each of DOS's own parts holds of the
// conventional memory, in bytes; the interpreter's environment adds its block (/E:n).

#include <cstdint>

namespace shell {

constexpr uint32_t kConventionalBytes = 640u * 1024u;
constexpr uint32_t kReservedBytes = 384u * 1024u;
constexpr uint32_t kExtendedBytes = 3072u * 1024u;

// DOS itself below the programs: the interrupt vectors, the BIOS's data, the kernel with its
// FILES and BUFFERS, loaded low (without HIMEM.SYS, DOS=HIGH finds no high memory).
constexpr uint32_t kDosSystemBytes = 58624;
constexpr uint32_t kInterpreterBytes = 2928;  // COMMAND.COM's resident part
constexpr uint32_t kAnsiDriverBytes = 4192;   // ANSI.SYS
constexpr uint32_t kDoskeyCodeBytes = 4144;   // DOSKEY, beside its buffer (/BUFSIZE)

}  // namespace shell
