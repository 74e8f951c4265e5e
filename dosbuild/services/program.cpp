// The running program under DOS: its command line and path from the PSP and the environment,
// child programs through DOS function 4Bh, the end through function 4Ch.
#include <vector>

#include "dosbuild/runtime/runtime.h"
#include "dosbuild/services/bios.h"
#include "dosbuild/services/console.h"
#include "platform/services.h"

// start.S; its arguments on the stack whatever the calling convention of the rest.
extern "C" __attribute__((regparm(0))) uint16_t DosExec(const char* path,
                                                        const void* parameterBlock);
int main(int argc, char** argv);

namespace platform {
namespace {

constexpr uint16_t kCommandTail = 0x80, kEnvironmentSegment = 0x2C;
constexpr size_t kMaxTail = 126;

std::vector<Text>& Params() {
  static std::vector<Text> params;
  return params;
}
Text& Path() {
  static Text path;
  return path;
}

uint16_t childExitCode = 0;

// The parameters are the words of the command tail, split at blanks and controls.
void ReadCommandTail() {
  const uint8_t length = dos::PeekByte(dos::PspSegment(), kCommandTail);
  Text word;
  for (uint16_t i = 0; i <= length; ++i) {
    const uint8_t c = i < length ? dos::PeekByte(dos::PspSegment(), kCommandTail + 1 + i) : ' ';
    if (c > ' ') {
      word += static_cast<char>(c);
    } else if (!word.empty()) {
      Params().push_back(word);
      word.clear();
    }
  }
}

// The program's path follows the environment strings (DOS 3 and later).
void ReadProgramPath() {
  const uint16_t segment = dos::PeekWord(dos::PspSegment(), kEnvironmentSegment);
  uint16_t at = 0;
  while (at < 0x7FF0 && (dos::PeekByte(segment, at) != 0 || dos::PeekByte(segment, at + 1) != 0)) {
    ++at;
  }
  at = static_cast<uint16_t>(at + 2);
  if (dos::PeekWord(segment, at) == 0) return;
  at = static_cast<uint16_t>(at + 2);
  for (uint8_t c; (c = dos::PeekByte(segment, at)) != 0 && Path().size() < 128; ++at) {
    Path() += static_cast<char>(c);
  }
}

struct __attribute__((packed)) ExecBlock {
  uint16_t environment = 0;  // the parent's
  uint16_t tailOffset = 0, tailSegment = 0;
  uint16_t fcb1Offset = 0x5C, fcb1Segment = 0;
  uint16_t fcb2Offset = 0x6C, fcb2Segment = 0;
};

}  // namespace

const std::vector<Text>& ProgramParams() { return Params(); }
Text ProgramPath() { return Path(); }

DosError RunChildProgram(const Text& path, const Text& commandLine) {
  Text arguments = commandLine;
  if (!arguments.empty() && arguments[0] != ' ') arguments.insert(0, 1, ' ');
  if (arguments.size() > kMaxTail) arguments.resize(kMaxTail);
  uint8_t tail[kMaxTail + 2];
  tail[0] = static_cast<uint8_t>(arguments.size());
  for (size_t i = 0; i < arguments.size(); ++i) tail[1 + i] = static_cast<uint8_t>(arguments[i]);
  tail[1 + arguments.size()] = '\r';

  ExecBlock block;
  block.tailOffset = dos::Offset(tail);
  block.tailSegment = dos::DataSegment();
  block.fcb1Segment = block.fcb2Segment = dos::PspSegment();
  const uint16_t error = DosExec(path.c_str(), &block);
  if (error != 0) return static_cast<DosError>(error);
  TakeCursorFromBios();
  dos::Regs r;
  r.ax = 0x4D00;
  dos::Call<0x21>(r);
  childExitCode = r.ax;
  return kOk;
}

uint16_t ChildExitCode() { return childExitCode; }

[[noreturn]] void Halt(int exitCode) { dos::runtime::ExitProgram(static_cast<uint8_t>(exitCode)); }

[[noreturn]] void HaltByCtrlBreak() { dos::runtime::EndByBreak(); }

int RunProgram(int, char**, ProgramMain programMain) { return programMain(); }

// Called by the startup once the data is set up.
extern "C" [[noreturn]] void DosProgramStart() {
  dos::runtime::InstallHandlers();
  ReadCommandTail();
  ReadProgramPath();
  char name[] = "";
  char* argv[] = {name, nullptr};
  Halt(main(1, argv));
}

}  // namespace platform
