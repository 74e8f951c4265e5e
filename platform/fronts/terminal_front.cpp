// The terminal front. The screen painter decides what to send; keys and xterm mouse reports are
// read as raw bytes and decoded by InputDecoder, so every byte is decoded one way, testably.
//
// One terminal for the whole run: the first program takes it into the alternate screen, child
// programs and their parent hand it on with the screen as it is, and the end of the run leaves
// the last PC screen as text in the normal screen.
//
// Waiting costs nothing: a program that polls for a key and finds none a few times in a row is
// put to sleep until the terminal sends something or the PC clock's next second is due (when a
// clock line changes). A mouse event that the program does not ask about keeps it from its sleep
// and from the screen's update only for a few polls.
//
// Typed keys wait in the front's own queue and go into the type-ahead buffer as the program
// takes them (key_queue.h), so a paste of any length arrives whole. A key script played into the
// run feeds that queue at polls for a key, as the headless front feeds the buffer, with its
// waits in real time; keys typed meanwhile are taken too.
//
// A terminal of 24 rows shows 24 of the 25 (the painter chooses which); a smaller one gets a
// message, while the program goes on and typed keys reach it. The characters are the locale's
// (terminal_charset.h), the keys each terminal family's (key_sequences.h).
//
// Speaker: the terminal cannot play a frequency, so the start of each run of tones rings the
// terminal bell once; BEL written to the console does the same.
//
// Ctrl-C stands for Ctrl-Break. While the program's Ctrl-Break check is on, it ends the program
// the way DOS does: exit code 0, ended by Ctrl-Break (high byte 1 of ChildExitCode), the keys
// typed ahead gone; a scripted Ctrl-C does the same (EndByCtrlBreak).
#include "platform/fronts/terminal_front.h"

#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "platform/bios/keyboard.h"
#include "platform/bios/mouse.h"
#include "platform/core/machine.h"
#include "platform/core/state_stream.h"
#include "platform/dos/clock.h"
#include "platform/dos/program_life.h"
#include "platform/fronts/idle_wait.h"
#include "platform/fronts/screen_terminal.h"
#include "platform/fronts/script_play.h"
#include "platform/fronts/terminal_charset.h"
#include "platform/wall_clock.h"

namespace platform::terminal {
namespace {

constexpr int kRows = 25;
constexpr const char* kMouseOn = "\x1b[?1000h\x1b[?1003h\x1b[?1006h";
// Also sent after a program that died with the reports on.
constexpr const char* kMouseReportsOff = "\x1b[?1006l\x1b[?1003l\x1b[?1000l";
// Puts a terminal right that a dead program left in any state, where it has no description.
constexpr const char* kFallbackReset = "\x1b[?25h\x1b[0m\x1b[?1049l";

volatile sig_atomic_t resized = 0;

void OnResize(int) { resized = 1; }

int64_t MonotonicMs() { return CurrentWallClock().MonotonicMs(); }

// What a kill of this process must still do to the terminal, prepared beforehand so that the
// handler only calls async-signal-safe functions. The child program goes first: it would go on
// drawing after the terminal was given back.
struct KillRestore {
  termios mode{};
  bool haveMode = false;
  char bytes[256] = {};
  size_t length = 0;
};
KillRestore killRestore;
volatile sig_atomic_t killRestoreArmed = 0;
constexpr int kKillSignals[] = {SIGTERM, SIGHUP, SIGINT};

void OnKill(int sig) {
  // The child program goes first; this process ends once it has cleared up after it.
  const bool afterChild = internal::KillChildFirst(sig);
  if (killRestoreArmed) {
    size_t done = 0;
    while (done < killRestore.length) {
      const ssize_t written =
          write(STDOUT_FILENO, killRestore.bytes + done, killRestore.length - done);
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) break;
      done += static_cast<size_t>(written);
    }
    if (killRestore.haveMode) tcsetattr(STDIN_FILENO, TCSANOW, &killRestore.mode);
  }
  // The handler was reset on entry and the signal is not held back: this ends the process as
  // the signal would have.
  if (!afterChild) raise(sig);
}

// From now on a SIGTERM, SIGHUP or SIGINT (a program's raw mode lets the terminal send none: it
// comes from kill) gives the terminal back to `mode` with `bytes` before the process ends. A signal
// that was ignored when the process started stays ignored (nohup).
void ArmKillRestore(const termios* mode, const std::string& bytes) {
  sigset_t block, old;
  sigemptyset(&block);
  for (int sig : kKillSignals) sigaddset(&block, sig);
  sigprocmask(SIG_BLOCK, &block, &old);
  killRestore.haveMode = mode != nullptr;
  if (mode) killRestore.mode = *mode;
  killRestore.length = std::min(bytes.size(), sizeof killRestore.bytes);
  std::memcpy(killRestore.bytes, bytes.data(), killRestore.length);
  killRestoreArmed = 1;
  for (int sig : kKillSignals) {
    struct sigaction current {};
    sigaction(sig, nullptr, &current);
    if (current.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = OnKill;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    sigaction(sig, &action, nullptr);
  }
  sigprocmask(SIG_SETMASK, &old, nullptr);
}

// The terminal was given back the ordinary way; a kill now simply ends the process.
void DisarmKillRestore() { killRestoreArmed = 0; }

void WriteAll(const std::string& bytes) {
  std::fflush(stdout);
  const char* data = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    const ssize_t written = write(STDOUT_FILENO, data, left);
    if (written < 0 && errno == EINTR) continue;  // a resize signal
    if (written <= 0) return;
    data += written;
    left -= static_cast<size_t>(written);
  }
}

template <typename Stream>
void Transfer(Stream& s, TerminalCarry& carry) {
  s.Bool(carry.speakerSounding);
  s.Bool(carry.screenUp);
  s.Items(carry.typed, internal::kMaxItems, [&s](auto& key) {
    s.U8(key.character);
    s.U8(key.scan);
    s.I64(key.typedMs);
  });
  s.Items(carry.script, internal::kMaxItems,
          [&s](auto& item) { internal::TransferScriptItem(s, item); });
  s.I64(carry.scriptDueMs);
  s.I64(carry.virtualStartUtcMs);
  s.I64(carry.virtualStartMonotonicMs);
}

}  // namespace

int64_t TerminalFront::NowMs() const {
  if (carry_.virtualStartUtcMs == 0) return CurrentWallClock().UtcMs();
  return carry_.virtualStartUtcMs + (MonotonicMs() - carry_.virtualStartMonotonicMs);
}

void TerminalFront::Send(const std::string& bytes) {
  if (!bytes.empty()) WriteAll(bytes);
}

// Read once: each reading of the terminal description allocates anew.
const TerminalCaps& TerminalFront::LauncherCaps() {
  if (!launcherCapsRead_) {
    launcherCapsRead_ = true;
    ReadTerminalCapsOrXterm(STDOUT_FILENO, launcherCaps_);
  }
  return launcherCaps_;
}

void TerminalFront::ArmForKill(const TerminalCaps* caps) {
  std::string bytes;
  if (isatty(STDOUT_FILENO)) {
    bytes = std::string(kMouseReportsOff) +
            (caps ? caps->showCursor + caps->plain + caps->keypadOff + caps->leaveScreen
                  : std::string(kFallbackReset));
  }
  ArmKillRestore(haveShellMode_ ? &shellMode_ : nullptr, bytes);
}

void TerminalFront::RawMode() {
  termios raw = shellMode_;
  raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ISIG | IEXTEN));
  raw.c_iflag &= static_cast<tcflag_t>(~(IXON | ICRNL | INLCR | IGNCR | ISTRIP | BRKINT));
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  tcsetattr(STDIN_FILENO, TCSADRAIN, &raw);
}

void TerminalFront::SetMouseReports(bool on) {
  if (on == mouseReports_) return;
  Send(on ? kMouseOn : kMouseReportsOff);
  mouseReports_ = on;
}

void TerminalFront::TakeSize() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    rows_ = size.ws_row;
    columns_ = size.ws_col;
  } else {
    rows_ = kRows;
    columns_ = 80;
  }
}

void TerminalFront::ShowTooSmall(int columns) {
  if (tooSmall_) return;
  // Short lines, so that the message fits even a narrow terminal.
  const std::string lines[] = {
      "The PC screen needs " + std::to_string(columns) + "x" + std::to_string(kMinRows) + " cells;",
      "this terminal has " + std::to_string(columns_) + "x" + std::to_string(rows_) + ".",
      "Please enlarge the window.",
  };
  const TerminalCaps& caps = painter_.Caps();
  std::string out = caps.plain + caps.clear + caps.hideCursor;
  for (int row = 0; row < 3 && row < rows_; ++row) {
    out += caps.MoveTo(row, 0) + lines[row].substr(0, static_cast<size_t>(columns_));
  }
  Send(out);
  painter_.ForgetCells();
  painter_.ForgetModes();
  tooSmall_ = true;
}

void TerminalFront::Dispatch(const InputEvent& event) {
  using Kind = InputEvent::Kind;
  switch (event.kind) {
    case Kind::kKey:
      if (internal::CtrlBreakEnds(event.character)) {
        carry_.typed.clear();  // typed before it: a PC would have them in the buffer it empties
        internal::EndByCtrlBreak();
      }
      // Also while the terminal is too small: typed blind, EXIT still switches the PC off.
      carry_.typed.push_back(TypedKey{event.character, event.scan, MonotonicMs()});
      break;
    case Kind::kMouseMove: MoveMouseTo(event.column, event.row); break;
    case Kind::kMousePress:
    case Kind::kMouseRelease: {
      if (tooSmall_) break;  // the pointer is on no cell of the PC's screen
      MoveMouseTo(event.column, event.row);
      const int row = event.row + painter_.FirstRowShown();
      if (aim_.Aiming() && event.button == 0) {
        if (event.kind == Kind::kMousePress) DoMouseStep(aim_.Pressed(event.column, row));
        break;
      }
      internal::PressMouseButton(static_cast<uint16_t>(event.button),
                                 event.kind == Kind::kMousePress);
      unseenMousePolls_ = 0;
      break;
    }
    case Kind::kWheelUp:
    case Kind::kWheelDown:
      if (tooSmall_) break;
      if (const uint8_t scan = aim_.WheelScan(event.kind == Kind::kWheelUp); scan != 0)
        carry_.typed.push_back(TypedKey{0, scan, MonotonicMs()});
      break;
  }
}

// The terminal's pointer is on the cell: moved over a menu, it is aimed at the items; elsewhere
// its movement moves the mouse by 8 points a cell.
void TerminalFront::MoveMouseTo(int column, int row) {
  if (column == lastMouseColumn_ && row == lastMouseRow_) return;
  // Behind the message of a terminal too small it is on no cell of the PC: nothing moves.
  if (!tooSmall_ && aim_.Aiming()) {
    DoMouseStep(aim_.MovedTo(column, row + painter_.FirstRowShown()));
  } else if (!tooSmall_ && lastMouseColumn_ > 0) {
    internal::MoveMouse((column - lastMouseColumn_) * 8, (row - lastMouseRow_) * 8);
    unseenMousePolls_ = 0;
  }
  lastMouseColumn_ = column;
  lastMouseRow_ = row;
}

void TerminalFront::DoMouseStep(const MouseStep& step) {
  if (step.dx != 0 || step.dy != 0) internal::MoveMouse(step.dx, step.dy);
  if (step.click) {
    internal::PressMouseButton(0, true);
    internal::PressMouseButton(0, false);
  }
  if (step.dx != 0 || step.dy != 0 || step.click) unseenMousePolls_ = 0;
}

void TerminalFront::OfferPointerTargets(const PointerTargets& targets) {
  if (active_) DoMouseStep(aim_.Offer(targets));
}

// The script's next item, once the program has taken every key before it and its wait is over;
// one item a poll, as the headless front plays it.
void TerminalFront::PlayScript(int64_t nowMs) {
  if (carry_.script.empty() || nowMs < carry_.scriptDueMs || !carry_.typed.empty() ||
      internal::KeyWaiting()) {
    return;
  }
  const internal::ScriptItem item = carry_.script.front();
  carry_.script.pop_front();
  idlePolls_ = 0;
  using Kind = internal::ScriptItem::Kind;
  switch (item.kind) {
    case Kind::kKey:
      if (internal::CtrlBreakEnds(item.code))
        internal::EndByCtrlBreak();  // nothing waits before it
      carry_.typed.push_back(TypedKey{item.code, item.scan, nowMs});
      break;
    case Kind::kExtendedKey: carry_.typed.push_back(TypedKey{0, item.code, nowMs}); break;
    case Kind::kClick:
    case Kind::kMouseMove:
      internal::PlayMouseItem(item);
      unseenMousePolls_ = 0;
      break;
    case Kind::kWait: carry_.scriptDueMs = nowMs + item.ms; break;
    case Kind::kUntil: carry_.scriptDueMs = nowMs + internal::MsUntilTrueTime(item.ms); break;
  }
}

void TerminalFront::TakeInput(bool programWaits) {
  ReadTerminal();
  const int64_t nowMs = MonotonicMs();
  if (programWaits) PlayScript(nowMs);
  FillBuffer(programWaits && !internal::KeyWaiting() ? 1 : 0, nowMs);
}

void TerminalFront::FillBuffer(size_t taken, int64_t nowMs) {
  const int lost = FillTypeAhead(carry_.typed, taken, nowMs, [](const TypedKey& key) {
    return internal::PushKey(key.character, key.scan);
  });
  if (lost > 0) Bell();  // the buffer is full, as a PC beeps
}

void TerminalFront::TakeTypedKeys() {
  if (active_) FillBuffer(internal::kTypeAheadSize, MonotonicMs());
}

// Reads whatever the terminal has sent, without blocking, and feeds it to the machine.
void TerminalFront::ReadTerminal() {
  char bytes[512];
  for (;;) {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    if (poll(&input, 1, 0) <= 0 || !(input.revents & POLLIN)) break;
    const ssize_t count = read(STDIN_FILENO, bytes, sizeof bytes);
    if (count <= 0) break;
    decoder_.Feed(std::string(bytes, static_cast<size_t>(count)), MonotonicMs());
  }
  decoder_.Tick(MonotonicMs());
  InputEvent event;
  while (decoder_.Next(event)) Dispatch(event);
}

// Sleeps until input arrives, a resize, or `limitMs` passed; an ESC waiting for its timeout
// wakes it early.
void TerminalFront::WaitForInput(int64_t limitMs) {
  const int64_t escLeft = decoder_.MsUntilTimeout(MonotonicMs());
  if (escLeft >= 0 && escLeft < limitMs) limitMs = escLeft + 1;
  if (limitMs <= 0) return;
  pollfd input{STDIN_FILENO, POLLIN, 0};
  poll(&input, 1, static_cast<int>(limitMs));
}

void TerminalFront::TakeTerminal(const TerminalCaps& caps) {
  setlocale(LC_ALL, "");
  const std::string codeset = nl_langinfo(CODESET);
  const TerminalCharset charset = CharsetFor(codeset, caps.lineDrawingPairs);
  // The glyphs' widths are UTF-8's, also where the locale names no character set (C).
  if (charset.utf8 && codeset != "UTF-8") setlocale(LC_CTYPE, "C.UTF-8");
  painter_ = ScreenPainter(caps, charset);
  const char* term = std::getenv("TERM");
  decoder_ = InputDecoder(FamilyOfTerm(term ? term : ""), charset.utf8 ? nullptr : &charset.typed);
  haveCaps_ = true;
}

void TerminalFront::Start() {
  if (active_) return;
  TerminalCaps caps;
  bool builtIn = false;  // the start said so already
  if (const std::string problem = ScreenTerminalProblem(caps, builtIn); !problem.empty()) {
    std::fprintf(stderr, "pc: %s\n", problem.c_str());
    Halt(1);
  }
  TakeTerminal(caps);
  haveShellMode_ = tcgetattr(STDIN_FILENO, &shellMode_) == 0;
  if (haveShellMode_) RawMode();
  active_ = true;
  mouseReports_ = false;
  tooSmall_ = false;
  idlePolls_ = 0;
  unseenMousePolls_ = 0;
  lastMouseColumn_ = lastMouseRow_ = 0;

  struct sigaction action {};
  action.sa_handler = OnResize;
  sigemptyset(&action.sa_mask);
  sigaction(SIGWINCH, &action, nullptr);
  resized = 0;
  TakeSize();

  if (carry_.screenUp) {
    painter_.AssumeShown(internal::TheMachine().screen);  // a parent program showed it
    if (rows_ < kRows) painter_.ForgetCells();            // with which row left out, it cannot tell
    Send(painter_.Caps().keypadOn);
  } else {
    OpenScreen();
  }
  ShowWhole();
}

void TerminalFront::OpenScreen() {
  const TerminalCaps& caps = painter_.Caps();
  Send(caps.enterScreen + caps.keypadOn + caps.enableLineDrawing + caps.plain + caps.clear);
  painter_.ForgetCells();
  painter_.ForgetModes();
  carry_.screenUp = true;
}

void TerminalFront::ShowWhole() {
  SetMouseReports(internal::TheMachine().mouse.installed);
  internal::TheMachine().screen.dirty = true;
  Show();
}

void TerminalFront::LetGo() {
  Show();
  SetMouseReports(false);
  if (haveShellMode_) tcsetattr(STDIN_FILENO, TCSADRAIN, &shellMode_);
}

void TerminalFront::Stop() {
  if (!active_) return;
  LetGo();
  active_ = false;
}

void TerminalFront::Suspend() {
  if (active_) {
    LetGo();
  } else if (isatty(STDIN_FILENO)) {
    // The launcher, before the run's first program: the mode to give back should it die, or
    // should it be killed while a program has the terminal.
    haveShellMode_ = tcgetattr(STDIN_FILENO, &shellMode_) == 0;
    ArmForKill(isatty(STDOUT_FILENO) ? &LauncherCaps() : nullptr);
  }
}

void TerminalFront::Resume(bool childDied) {
  if (childDied && haveShellMode_) {
    // A program that died by a signal could not give the terminal back.
    tcsetattr(STDIN_FILENO, TCSANOW, &shellMode_);
    const TerminalCaps& caps = painter_.Caps();
    Send(std::string(kMouseReportsOff) +
         (haveCaps_ ? caps.showCursor + caps.plain + caps.keypadOff + caps.leaveScreen
                    : std::string(kFallbackReset)));
    carry_.screenUp = false;
    mouseReports_ = false;
  }
  if (!active_) return;
  if (haveShellMode_) RawMode();
  if (carry_.screenUp) {
    painter_.AssumeShown(internal::TheMachine().screen);  // the child left it so
    if (rows_ < kRows) painter_.ForgetCells();
  } else {
    OpenScreen();
  }
  resized = 1;  // the child may have seen a resize that we did not
  lastMouseColumn_ = lastMouseRow_ = 0;
  idlePolls_ = 0;
  unseenMousePolls_ = 0;
  ShowWhole();
}

void TerminalFront::Show() {
  if (!active_) return;
  internal::ScreenState& screen = internal::TheMachine().screen;
  if (resized) {
    resized = 0;
    const int rows = rows_, columns = columns_;
    TakeSize();
    if (rows != rows_ || columns != columns_) {
      Send(painter_.Caps().plain + painter_.Caps().clear);
      painter_.ForgetCells();
      painter_.ForgetModes();
      tooSmall_ = false;
      screen.dirty = true;
    }
  }
  if (!screen.dirty) return;
  screen.dirty = false;  // also behind the message: the front sleeps as it waits
  const int columns = ScreenColumns();
  if (rows_ < kMinRows || columns_ < columns) {
    ShowTooSmall(columns);
    return;
  }
  if (tooSmall_) {
    tooSmall_ = false;
    Send(painter_.Caps().plain + painter_.Caps().clear);
    painter_.ForgetCells();
    painter_.ForgetModes();
  }
  Send(painter_.Paint(screen, columns, rows_));
}

void TerminalFront::Poll(bool waitingForKey) {
  if (!active_) return;
  TakeInput(waitingForKey);
  if (!waitingForKey) return;
  if (internal::KeyWaiting()) {
    idlePolls_ = 0;
    return;
  }
  if (internal::MouseEventFresh(unseenMousePolls_)) return;
  if (internal::TheMachine().screen.dirty) idlePolls_ = 0;  // the program is at work, drawing
  Show();
  ++idlePolls_;
  if (idlePolls_ <= kImmediatePolls) return;
  const int64_t nowMs = MonotonicMs();
  int64_t sleepMs = IdleSleepMs(idlePolls_, internal::ClockNowMs(), decoder_.MsUntilTimeout(nowMs));
  if (!carry_.script.empty())
    sleepMs = std::min(sleepMs, std::max<int64_t>(carry_.scriptDueMs - nowMs, 0));
  if (sleepMs > 0) {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    poll(&input, 1, static_cast<int>(sleepMs));
  }
  TakeInput(true);
}

// The key asked for goes into the buffer at once when it is typed (or scripted, after the waits
// before it) next, not after the hold of typed keys: a batch loop that reads no key takes a
// Ctrl-C between its lines. Ctrl-C stands for Ctrl-Break, which counts wherever it stands in
// the queue: the keys typed before it are gone, as from the BIOS buffer.
void TerminalFront::OfferKey(uint8_t character, uint8_t scan) {
  if (!active_) return;
  using Kind = internal::ScriptItem::Kind;
  if (carry_.typed.empty() && !internal::KeyWaiting() && !carry_.script.empty()) {
    const internal::ScriptItem& next = carry_.script.front();
    const bool offered = character != 0 ? next.kind == Kind::kKey && next.code == character
                                        : next.kind == Kind::kExtendedKey && next.code == scan;
    if (offered || next.kind == Kind::kWait || next.kind == Kind::kUntil) PlayScript(MonotonicMs());
  }
  auto& typed = carry_.typed;
  const auto wanted = [character, scan](const TypedKey& key) {
    return key.character == character && (character != 0 || key.scan == scan);
  };
  const auto found = character == kKeyCtrlC ? std::find_if(typed.begin(), typed.end(), wanted)
                     : !typed.empty() && wanted(typed.front()) ? typed.begin()
                                                               : typed.end();
  if (found == typed.end()) return;
  const TypedKey key = *found;
  typed.erase(typed.begin(), found + 1);
  if (character == kKeyCtrlC) internal::TheMachine().keyboard.buffer.clear();
  internal::PushKey(key.character, key.scan);
}

void TerminalFront::Rest() {
  constexpr int64_t kRestMs = 20;
  if (active_) WaitForInput(kRestMs);
}

void TerminalFront::Tone(uint16_t hz) {
  if (hz > 0 && !carry_.speakerSounding) Bell();
  carry_.speakerSounding = hz > 0;
}

void TerminalFront::Bell() {
  if (active_) Send(painter_.Caps().ringBell);
}

void TerminalFront::Wait(uint32_t waitMs) {
  const int64_t deadline = MonotonicMs() + waitMs;
  Show();
  idlePolls_ = 0;
  for (;;) {
    const int64_t left = deadline - MonotonicMs();
    if (left <= 0) break;
    if (active_) {
      WaitForInput(left);
      TakeInput(false);
      Show();  // a resize is answered at once
    } else {
      timespec pause{static_cast<time_t>(left / 1000), static_cast<long>(left % 1000) * 1000000L};
      nanosleep(&pause, nullptr);
    }
  }
}

void TerminalFront::End(RunResult&) {
  Stop();
  DisarmKillRestore();
  if (!carry_.screenUp || !isatty(STDOUT_FILENO)) return;
  if (!haveCaps_) TakeTerminal(LauncherCaps());
  TakeSize();
  const TerminalCaps& caps = painter_.Caps();
  const internal::ScreenState& screen = internal::TheMachine().screen;
  std::string out = caps.plain + caps.showCursor + caps.keypadOff;
  if (caps.leaveScreen.empty()) {
    // No alternate screen: the PC screen is on the normal one already; the shell goes on below.
    // On a terminal of 24 rows, which of them the program showed last is its own: below all.
    const int rows = ScreenPainter::RowsShown(screen, ScreenColumns());
    out += rows < kRows && rows_ >= kRows ? caps.MoveTo(rows, 0)
                                          : caps.MoveTo(std::min(rows_, kRows) - 1, 0) + "\r\n";
  } else {
    out += caps.leaveScreen + painter_.AsText(screen, ScreenColumns(), columns_);
  }
  Send(out);
  carry_.screenUp = false;
}

void TerminalFront::Save(internal::Writer& out) { Transfer(out, carry_); }

void TerminalFront::Load(internal::Reader& in) { Transfer(in, carry_); }

bool TerminalFront::TakeState(internal::Front& loaded) {
  auto* same = dynamic_cast<TerminalFront*>(&loaded);
  if (same == nullptr) return false;
  carry_ = std::move(same->carry_);
  return true;
}

}  // namespace platform::terminal
