// The terminal front. ncursesw draws the screen model; keys and xterm mouse reports are read as
// raw bytes from the terminal and decoded by InputDecoder (ncurses' own key reading is not used,
// so every byte is decoded one way, testably).
//
// Speaker: the terminal cannot play a frequency, so the start of each run of tones rings the
// terminal bell once; BEL written to the console does the same.
//
// Ctrl-C stands for Ctrl-Break. While the program's Ctrl-Break check is on, it ends the program
// the way DOS does: exit code 0, ended by Ctrl-Break (high byte 1 of ChildExitCode).
#include "platform/fronts/terminal_front.h"

#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <ncursesw/curses.h>

#include <string>

#include "platform/bios/cp437.h"
#include "platform/fronts/front.h"
#include "platform/fronts/terminal_input.h"
#include "platform/machine/internal.h"

namespace platform::terminal {
namespace {

constexpr int kRows = 25;
constexpr int kIdleSleepMs = 15;  // how long a poll for a key may sleep when none is there
constexpr const char* kMouseOn = "\x1b[?1000h\x1b[?1003h\x1b[?1006h";

struct TerminalState {
  bool active = false;
  bool mouseReports = false;
  bool colours16 = false;
  bool tooSmall = false;
  bool shownValid = false;  // `shown` matches the terminal
  Cell shown[kRows][80];
  int shownCursor = -1;  // -1: unknown, 0 hidden, 1 visible
  int lastMouseColumn = 0, lastMouseRow = 0;  // 0: no report yet
  short pairOf[256];
  short nextPair = 1;
  InputDecoder decoder;
};
TerminalState state;
volatile sig_atomic_t resized = 0;

void OnResize(int) { resized = 1; }

int64_t MonotonicMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

void SendRaw(const char* bytes) {
  fflush(stdout);
  size_t left = std::strlen(bytes);
  while (left > 0) {
    const ssize_t written = write(STDOUT_FILENO, bytes, left);
    if (written <= 0) return;
    bytes += written;
    left -= static_cast<size_t>(written);
  }
}

void SetMouseReports(bool on) {
  if (on == state.mouseReports) return;
  SendRaw(on ? kMouseOn : kMouseReportsOff);
  state.mouseReports = on;
}

// PC colours are ANSI colours with bits 0 and 2 swapped (PC 1 blue, 4 red).
short AnsiColour(int pc) { return static_cast<short>(((pc & 1) << 2) | (pc & 2) | ((pc >> 2) & 1)); }

void CellLook(uint8_t attr, attr_t& look, short& pair) {
  const int foreground = attr & 0x0F, background = (attr >> 4) & 0x07;
  look = (attr & 0x80) ? A_BLINK : A_NORMAL;
  if (!has_colors()) {
    if (background != 0) look |= A_REVERSE;
    if (foreground & 8) look |= A_BOLD;
    pair = 0;
    return;
  }
  short fg = AnsiColour(foreground & 7);
  if (foreground & 8) {
    if (state.colours16) {
      fg = static_cast<short>(fg + 8);
    } else {
      look |= A_BOLD;
    }
  }
  const short bg = AnsiColour(background);
  const int key = fg * 16 + bg;
  if (state.pairOf[key] < 0) {
    if (fg == COLOR_WHITE && bg == COLOR_BLACK) {
      state.pairOf[key] = 0;  // the default pair
    } else if (state.nextPair < COLOR_PAIRS) {
      init_pair(state.nextPair, fg, bg);
      state.pairOf[key] = state.nextPair++;
    } else {
      state.pairOf[key] = 0;
    }
  }
  pair = state.pairOf[key];
}

void DrawCell(int row, int column, const Cell& cell) {
  attr_t look = A_NORMAL;
  short pair = 0;
  CellLook(cell.attr, look, pair);
  wchar_t glyph[2] = {static_cast<wchar_t>(Cp437ToUnicode(cell.character)), 0};
  cchar_t shown{};
  setcchar(&shown, glyph, look, pair, nullptr);
  mvwadd_wch(stdscr, row, column, &shown);
}

void TakeResize() {
  if (!resized) return;
  resized = 0;
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    resize_term(size.ws_row, size.ws_col);
  }
  state.shownValid = false;
  clearok(curscr, TRUE);
}

void ShowTooSmall(int columns) {
  if (state.tooSmall && state.shownValid) return;
  erase();
  // Short lines, so that the message fits even a narrow terminal.
  const std::string lines[] = {
      "The PC screen needs " + std::to_string(columns) + "x25 cells;",
      "this terminal has " + std::to_string(COLS) + "x" + std::to_string(LINES) + ".",
      "Please enlarge the window.",
  };
  for (int row = 0; row < 3; ++row) mvaddnstr(row, 0, lines[row].c_str(), COLS);
  curs_set(0);
  state.shownCursor = -1;
  refresh();
  state.tooSmall = true;
  state.shownValid = true;
}

void Dispatch(const InputEvent& event) {
  internal::Machine& machine = internal::TheMachine();
  switch (event.kind) {
    case InputEvent::Kind::kKey:
      if (event.character == 3 && event.scan == 0 && machine.screen.ctrlBreakCheck) {
        machine.run.endedHow = 1;
        Halt(0);
      }
      if (state.tooSmall) break;  // the user cannot see what a key would do
      internal::PushKey(event.character, event.scan);  // a full buffer drops the key, as the BIOS does
      break;
    case InputEvent::Kind::kMouseMove:
      if (state.lastMouseColumn > 0 &&
          (event.column != state.lastMouseColumn || event.row != state.lastMouseRow)) {
        internal::MoveMouse((event.column - state.lastMouseColumn) * 8,
                            (event.row - state.lastMouseRow) * 8);
      }
      state.lastMouseColumn = event.column;
      state.lastMouseRow = event.row;
      break;
    case InputEvent::Kind::kMousePress:
    case InputEvent::Kind::kMouseRelease:
      if (state.tooSmall) break;
      internal::PressMouseButton(static_cast<uint16_t>(event.button),
                                 event.kind == InputEvent::Kind::kMousePress);
      break;
  }
}

// Reads whatever the terminal has sent, without blocking, and feeds it to the machine.
void ReadTerminal() {
  char bytes[512];
  for (;;) {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    if (poll(&input, 1, 0) <= 0 || !(input.revents & POLLIN)) break;
    const ssize_t count = read(STDIN_FILENO, bytes, sizeof bytes);
    if (count <= 0) break;
    state.decoder.Feed(std::string(bytes, static_cast<size_t>(count)), MonotonicMs());
  }
  state.decoder.Tick(MonotonicMs());
  InputEvent event;
  while (state.decoder.Next(event)) Dispatch(event);
}

// Sleeps until input arrives or `limitMs` passed; an ESC waiting for its timeout wakes it early.
void WaitForInput(int limitMs) {
  const int64_t escLeft = state.decoder.MsUntilTimeout(MonotonicMs());
  if (escLeft >= 0 && escLeft < limitMs) limitMs = static_cast<int>(escLeft) + 1;
  pollfd input{STDIN_FILENO, POLLIN, 0};
  poll(&input, 1, limitMs);
}

}  // namespace

void Start() {
  if (state.active) return;
  setlocale(LC_ALL, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) setlocale(LC_CTYPE, "C.UTF-8");
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO) ||
      newterm(nullptr, stdout, stdin) == nullptr) {
    std::fprintf(stderr, "pc: the terminal front needs a terminal (or use --headless)\n");
    Halt(1);
  }
  // A screen of cells needs a terminal that can put the cursor anywhere (TERM=dumb cannot).
  const char* cursorAddress = tigetstr("cup");
  if (cursorAddress == nullptr || cursorAddress == reinterpret_cast<char*>(-1)) {
    endwin();
    std::fprintf(stderr, "pc: this terminal cannot place the cursor (TERM=%s); use another or --headless\n",
                 std::getenv("TERM") ? std::getenv("TERM") : "");
    Halt(1);
  }
  state.active = true;
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  nodelay(stdscr, TRUE);
  typeahead(-1);  // ncurses must never look at our input
  set_escdelay(25);
  mouseinterval(0);
  if (has_colors()) start_color();
  state.colours16 = has_colors() && COLORS >= 16 && COLOR_PAIRS >= 129;
  for (short& pair : state.pairOf) pair = -1;
  state.nextPair = 1;
  state.shownValid = false;
  state.shownCursor = -1;
  state.lastMouseColumn = state.lastMouseRow = 0;

  struct sigaction action{};
  action.sa_handler = OnResize;
  sigemptyset(&action.sa_mask);
  sigaction(SIGWINCH, &action, nullptr);

  SetMouseReports(internal::TheMachine().mouse.installed);
  Show();
}

void Stop() {
  if (!state.active) return;
  Show();
  SetMouseReports(false);
  curs_set(1);
  endwin();
  state.active = false;
}

void Suspend() {
  if (!state.active) return;
  Show();
  SetMouseReports(false);
  endwin();
}

void Resume() {
  if (!state.active) return;
  resized = 1;  // the child may have seen a resize that we did not
  state.shownValid = false;
  state.shownCursor = -1;
  state.lastMouseColumn = state.lastMouseRow = 0;
  refresh();
  SetMouseReports(internal::TheMachine().mouse.installed);
  Show();
}

void Show() {
  if (!state.active) return;
  TakeResize();
  internal::ScreenState& screen = internal::TheMachine().screen;
  if (!screen.dirty && state.shownValid) return;
  const int columns = ScreenColumns();
  if (LINES < kRows || COLS < columns) {
    ShowTooSmall(columns);
    return;
  }
  if (state.tooSmall) {
    state.tooSmall = false;
    state.shownValid = false;
    erase();
  }
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const Cell& cell = screen.cells[row][column];
      Cell& last = state.shown[row][column];
      if (state.shownValid && cell.character == last.character && cell.attr == last.attr) continue;
      DrawCell(row, column, cell);
      last = cell;
    }
  }
  state.shownValid = true;
  const int visible = (screen.cursorStart & 0x20) ? 0 : 1;
  if (visible != state.shownCursor) {
    curs_set(visible);
    state.shownCursor = visible;
  }
  wmove(stdscr, screen.cursorRow - 1, screen.cursorColumn - 1);
  wnoutrefresh(stdscr);
  doupdate();
  screen.dirty = false;
}

void Poll(bool waitingForKey) {
  if (!state.active) return;
  ReadTerminal();
  const internal::Machine& machine = internal::TheMachine();
  const bool somethingThere = !machine.keyboard.buffer.empty() ||
                              machine.keyboard.pendingScan >= 0 || machine.mouse.eventPending;
  if (!waitingForKey || somethingThere) return;
  Show();
  WaitForInput(kIdleSleepMs);
  ReadTerminal();
}

void Bell() {
  if (state.active) beep();
}

void Sleep(uint32_t waitMs) {
  const int64_t deadline = MonotonicMs() + waitMs;
  Show();
  for (;;) {
    const int64_t left = deadline - MonotonicMs();
    if (left <= 0) break;
    const int slice = static_cast<int>(left < 20 ? left : 20);
    if (state.active) {
      WaitForInput(slice);
      ReadTerminal();
    } else {
      timespec pause{0, slice * 1000000L};
      nanosleep(&pause, nullptr);
    }
  }
}

}  // namespace platform::terminal
