#pragma once
// MEM.EXE: the PC's memory (shell/base/memory_model.h), the blocks its programs hold
// (platform::MemoryBlocks) and what is free.
//   MEM [/C | /D | /F | /M Name] [/P]
//   (nothing)    the table of the memory's kinds: total, used, free, and the largest program
//   /C, /CLASSIFY  the programs in memory, then the table
//   /D, /DEBUG     each block with its segment, name and use, then the table
//   /F, /FREE      the free blocks
//   /M, /MODULE    the blocks of one program ("/M DOSKEY", "/M:DOSKEY")
//   /P, /PAGE      a pause after each screenful
// MEM itself holds nothing of what it shows: the figures are those a program started next
// finds. The texts are pure rules on the blocks.

#include <vector>

#include "platform/dos_system.h"

namespace shell::external {

using platform::MemoryBlock;
using platform::Text;

enum class MemView { kSummary, kClassify, kDebug, kFree, kModule };
struct MemOptions {
  MemView view = MemView::kSummary;
  Text module;  // kModule: the program's name
  bool pages = false;
  bool help = false;
};
enum class MemParse { kOk, kBadSwitch, kNoModule, kTwoViews };
MemParse ParseMemWords(const std::vector<Text>& words, MemOptions& options, Text& wrong);

// The lines MEM shows for `blocks`.
std::vector<Text> MemLines(const MemOptions& options, const std::vector<MemoryBlock>& blocks);

}  // namespace shell::external
