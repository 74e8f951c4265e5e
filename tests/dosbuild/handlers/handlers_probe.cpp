// HANDLERS.EXE: the DOS run-time's Ctrl-Break (int 23h) and critical-error (int 24h) handlers
// from the inside. Started without parameters it asks its own handlers what DOS would ask them,
// then runs itself once for each way out (the parameter names it) and looks at how each ended
// and at its vectors after. Every answer goes to C:\HANDLERS.TXT, one "what: answer" line each.
// Needs one key in the script (the poll of "break, check off").
#include <string>

#include "dosbuild/runtime/runtime.h"
#include "dosbuild/services/bios.h"
#include "platform/services.h"

namespace {

using platform::Text;

constexpr uint16_t kPspBreakVector = 0x0E, kPspCriticalErrorVector = 0x12;

Text report;
void Answer(const Text& what, const Text& answer) { report += what + ": " + answer + "\r\n"; }
Text YesNo(bool yes) { return yes ? "yes" : "no"; }
Text Number(unsigned value) {
  const Text last(1, static_cast<char>('0' + value % 10));
  return value >= 10 ? Number(value / 10) + last : last;
}

uint32_t Vector(uint8_t number) {
  return (uint32_t{dos::PeekWord(0, number * 4 + 2)} << 16) | dos::PeekWord(0, number * 4);
}
// What DOS gave the program, kept in its PSP.
uint32_t VectorAtStart(uint16_t pspOffset) {
  return (uint32_t{dos::PeekWord(dos::PspSegment(), pspOffset + 2)} << 16) |
         dos::PeekWord(dos::PspSegment(), pspOffset);
}
bool Ours(uint8_t number) { return (Vector(number) >> 16) == dos::PspSegment(); }

// Only a break DOS saw and then a look for a key.
int Child(const Text& way) {
  if (way == "return") return 5;
  if (way == "halt") platform::Halt(6);
  if (way == "abort") dos::runtime::OutOfMemory();
  platform::SetCtrlBreakCheck(way == "break-check-on");
  asm volatile("int $0x23" ::: "memory");  // as DOS calls it when it sees a Ctrl-Break
  (void)platform::KeyPressed();
  return 9;
}

int ProbeMain() {
  const auto& params = platform::ProgramParams();
  if (!params.empty()) return Child(params[0]);

  Answer("int 23h is the program's", YesNo(Ours(0x23)));
  Answer("int 24h is the program's", YesNo(Ours(0x24)));
  dos::Regs r;
  r.ax = 0x3800;  // a write on drive A:, fail, retry and ignore allowed
  r.di = 2;       // drive not ready
  dos::Call<0x24>(r);
  Answer("critical error, the answer", Number(r.ax & 0xFF));
  asm volatile("int $0x23" ::: "memory");
  Answer("after a Ctrl-Break that DOS saw", "going on");
  Answer("break seen", YesNo(dos::runtime::TakeBreak()));
  Answer("break seen again", YesNo(dos::runtime::TakeBreak()));
  dos::runtime::RestoreHandlers();
  Answer("int 23h given back", YesNo(Vector(0x23) == VectorAtStart(kPspBreakVector)));
  Answer("int 24h given back", YesNo(Vector(0x24) == VectorAtStart(kPspCriticalErrorVector)));
  dos::runtime::InstallHandlers();

  for (const char* way : {"return", "halt", "abort", "break-check-off", "break-check-on"}) {
    const platform::DosError error = platform::RunChildProgram(platform::ProgramPath(), way);
    const uint16_t code = platform::ChildExitCode();
    Answer(way, Number(error) + ", exit code " + Number(code & 0xFF) + ", ended how " +
                    Number(code >> 8) + ", handlers the parent's " +
                    YesNo(Ours(0x23) && Ours(0x24)));
  }
  platform::File file;
  uint32_t written = 0;
  if (platform::CreateFile("C:\\HANDLERS.TXT", file) != platform::kOk) return 1;
  (void)platform::WriteBlock(file, report.data(), static_cast<uint32_t>(report.size()), written);
  (void)platform::CloseFile(file);
  return 7;
}

}  // namespace

int main(int argc, char** argv) { return platform::RunProgram(argc, argv, ProbeMain); }
