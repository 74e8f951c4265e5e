#pragma once
// The emulated PC: the DOS, BIOS and mouse-driver services that the programs use.
// This header is the only door to the host; nothing above platform/ includes a host header.
//
// Texts are byte strings in code page 437. Positions on the screen are 1-based.
// File operations answer with a DOS result code: 0 for success, otherwise one of DosError.

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

using Text = std::string;  // code page 437 bytes

// ---------------------------------------------------------------- result codes
// The numbers are those of DOS (and of the run-time library's I/O error numbers).
// Every result is to be looked at; one that does not matter is dropped with IgnoreResult.
enum [[nodiscard]] DosError : int{
    kOk = 0,
    kFileNotFound = 2,
    kPathNotFound = 3,
    kTooManyOpenFiles = 4,
    kAccessDenied = 5,
    kInvalidHandle = 6,
    kNotEnoughMemory = 8,
    kInvalidDrive = 15,
    kNotSameDevice = 17,
    kNoMoreFiles = 18,
    kDiskReadError = 100,
    kDiskWriteError = 101,
    kFileNotOpen = 103,
};
// Drops a result that does not matter at this call; `why` tells the reader.
inline void IgnoreResult(DosError, const char* why) { static_cast<void>(why); }

// ---------------------------------------------------------------- clock
struct Date {
  uint16_t year = 1980, month = 1, day = 1;
  uint16_t weekday = 2;  // 0 = Sunday
};
struct Time {
  uint16_t hour = 0, minute = 0, second = 0, hundredths = 0;
};

Date GetSystemDate();
Time GetSystemTime();
// Refuse (return false, change nothing) dates outside 1980-01-01..2099-12-31, days that do not
// exist, hours above 23, minutes or seconds above 59, hundredths above 99.
bool SetSystemDate(uint16_t year, uint16_t month, uint16_t day);
bool SetSystemTime(uint16_t hour, uint16_t minute, uint16_t second, uint16_t hundredths);

// Packed DOS stamp: bits 25-31 year - 1980, 21-24 month, 16-20 day, 11-15 hour, 5-10 minute,
// 0-4 seconds / 2.
uint32_t PackStamp(const Date& date, const Time& time);
void UnpackStamp(uint32_t stamp, Date& date, Time& time);  // weekday and hundredths are 0

// ---------------------------------------------------------------- files
struct File {
  int handle = -1;  // -1: not open
};
enum class FileAccess : uint8_t { kRead, kWrite, kReadWrite };

// Names are cut to 8.3 as DOS cuts them, in every path of every file service: "LANGERVERZEICHNIS"
// is "LANGERVE", "BRIEFKOPF.TEXT" is "BRIEFKOP.TEX"; no service gives a longer name.
//
// Devices: NUL, CON, PRN, AUX, LPT1-LPT3 and COM1-COM4 are in every directory that exists, with
// any extension ("C:\TEMP\NUL.TXT" is NUL while C:\TEMP exists). OpenFile and CreateFile give a
// device handle and make no file. NUL swallows what is written and reads as empty; so do the
// printer and serial devices (nothing is attached). CON writes to the screen as DOS's console
// does (a TAB moves to the next multiple of 8 columns; CR, LF, BS, BEL as WriteText has them)
// and reads a line from the keyboard: echoed, Backspace, Esc, Enter (the line ends with CR LF),
// Ctrl-Z or F6 for the end of the text (byte 26); bytes left of a line come with the next read.
// A device has no size or position (SeekFile does nothing), its stamp is the time asked; it
// cannot be deleted, renamed or made a directory (kAccessDenied).

// Opens an existing file. A read-only file (host: no owner write bit) refuses kWrite and
// kReadWrite with kAccessDenied, also for root. A directory is not a file (kFileNotFound).
DosError OpenFile(const Text& path, FileAccess access, File& file);
// Creates the file or truncates an existing one, open for reading and writing.
DosError CreateFile(const Text& path, File& file);
// DOS function 5Ah: a new, empty file of a name that no entry of `directory` has (eight
// hexadecimal digits, as DOS makes them), open for reading and writing; `path` gets its path.
// `directory` ends with a backslash (or is a drive, "C:"). The file stays when its program ends;
// on the emulated PC one that a killed program leaves goes with the next start of the machine.
DosError CreateTempFile(const Text& directory, File& file, Text& path);

// The standard handles, DOS's handles 0 and 1: a program starts with them open, on CON unless
// the program that started it pointed them elsewhere (its child programs inherit its handles 0
// and 1 as they stand). ReadBlock, WriteBlock and CloseFile take them as any handle.
constexpr File kStandardInput{0}, kStandardOutput{1};
// DOS function 45h: a new handle for what `file` refers to, sharing its position; the file is
// closed when its last handle is.
DosError DuplicateHandle(File file, File& copy);
// DOS function 46h: `target` (a standard handle or one that was opened) refers from now on to
// what `file` refers to, after closing what it referred to. A command interpreter points a
// standard handle at a file for a child program so: duplicate it (to restore it afterwards),
// force the file's handle onto it, close the file's handle, run the child, force the duplicate
// back and close it.
DosError ForceDuplicateHandle(File file, File target);
// DOS function 4400h in short: whether `file` is the console device CON (the keyboard and the
// screen), as the standard handles are unless redirected.
bool IsConsole(File file);
// Reads up to `count` bytes from the current position; fewer at the end of the file (not an error).
DosError ReadBlock(File file, void* buffer, uint32_t count, uint32_t& bytesRead);
// Writes at the current position; fewer bytes than asked when the drive is full (not an error).
DosError WriteBlock(File file, const void* buffer, uint32_t count, uint32_t& bytesWritten);
DosError SeekFile(File file, uint32_t offset);
DosError GetFileSize(File file, uint32_t& size);
DosError GetFileStamp(File file, uint32_t& stamp);
// The stamp set here survives the close, even when the file was written.
DosError SetFileStamp(File file, uint32_t stamp);
// Closing a file that was written stamps it with the PC clock (unless SetFileStamp was used).
DosError CloseFile(File& file);

// Text files by lines: a line ends at CR, an LF right after the CR belongs to the line end;
// Ctrl-Z (26) or the physical end ends the text.
struct TextFile {
  File file;
  std::vector<uint8_t> buffer;
  uint32_t bufferPos = 0;
  bool ended = false;
};
DosError OpenTextFile(const Text& path, TextFile& text);  // for reading
// Reads the next line, at most maxChars of it (the rest of a longer line is skipped).
DosError ReadTextLine(TextFile& text, Text& line, size_t maxChars);
// Reads one byte of the text; false at the end of the text (Ctrl-Z or physical end).
bool ReadTextByte(TextFile& text, uint8_t& byte, DosError& result);
bool TextEnded(TextFile& text);  // true when no byte of the text is left
DosError CloseTextFile(TextFile& text);

DosError DeleteFile(const Text& path);
DosError RenameFile(const Text& from, const Text& to);  // kAccessDenied when `to` exists
DosError MakeDirectory(const Text& path);
// A leading "X:" selects drive X as the current drive; "X:" alone only selects the drive.
DosError ChangeDirectory(const Text& path);
// The current directory of a drive (0 = current drive, 1 = A:, 3 = C:), e.g. "C:\TAKTWERK".
DosError GetCurrentDirectory(uint8_t drive, Text& directory);
// Free bytes of a drive (0 = current, 1 = A:, ...); -1 for an invalid drive; at most 2147483647.
int32_t DiskFree(uint8_t drive);

// Removes an empty directory. kPathNotFound when there is none; kAccessDenied for a root, the
// current directory of its drive, or a directory that is not empty.
DosError RemoveDirectory(const Text& path);

// Directory search (DOS functions 4Eh and 4Fh). The last part of `pattern` may hold '*' and '?',
// matched as DOS matches 8.3 names without regard to case: '?' stands for one character or none
// at the end of the name or extension, '*' for the rest of it, so "*.*" matches every name and
// "*" only names without an extension. Files always match; directories (with "." and ".." below
// a root) only when `attributes` holds kAttrDirectory. Entries come in name order.
// A device name (without wildcards) finds the device alone: its name without the extension,
// kAttrDevice, size 0, stamped now; kPathNotFound when its directory does not exist. Host files
// whose names DOS could not have made (longer than 8.3, a device's) are never found.
constexpr uint8_t kAttrReadOnly = 0x01, kAttrDirectory = 0x10, kAttrArchive = 0x20,
                  kAttrDevice = 0x40;
struct FoundEntry {
  Text name;  // upper case, e.g. "TAKTWERK.DAT"
  uint32_t size = 0;
  uint32_t stamp = 0;  // packed DOS stamp
  uint8_t attributes = 0;
};
struct FileSearch {
  FoundEntry found;                 // the entry found last
  std::vector<FoundEntry> pending;  // what FindNext gives next, last entry first
};
// kFileNotFound when nothing matches, kPathNotFound when the directory part does not exist.
DosError FindFirst(const Text& pattern, uint8_t attributes, FileSearch& search);
DosError FindNext(FileSearch& search);  // kNoMoreFiles after the last entry

// The path of `name` found first in the current directory, then in the directories of `dirList`
// (separated by ';'); directories do not count. Empty when not found.
Text SearchFile(const Text& name, const Text& dirList);

// ---------------------------------------------------------------- country
// A character's capital as DOS's country setting gives it (int 21h function 6520h), letters of
// code page 437 included (German: ä Ä, ö Ö, ü Ü, é É); any other character stays itself. DOS
// compares the names of files by it.
uint8_t CountryCapital(uint8_t character);
// The capitals of the run-time, the same in every country: a to z become A to Z, and every
// other character stays itself, code page 437's letters too (ä stays ä, where CountryCapital
// gives Ä). For words that the programs compare or show in capitals; a rule that capitalises
// accented letters as well keeps its own table beside this (the installer's paths).
constexpr uint8_t AsciiCapital(uint8_t character) {
  return character >= 'a' && character <= 'z' ? static_cast<uint8_t>(character - 'a' + 'A')
                                              : character;
}
constexpr char AsciiCapital(char character) {
  return static_cast<char>(AsciiCapital(static_cast<uint8_t>(character)));
}
inline Text AsciiUpperCase(Text text) {
  for (char& c : text) c = AsciiCapital(c);
  return text;
}

// ---------------------------------------------------------------- the running program
const std::vector<Text>& ProgramParams();  // parameters 1..n of the command line
// The command line as the parent gave it (DOS: the command tail of the program's PSP) from its
// first character that is not a blank, with its blanks and quotes, for programs whose parameters
// are more than words (FIND "zwei Worte").
Text ProgramCommandLine();
Text ProgramPath();  // e.g. "C:\TAKTWERK\TAKTWERK.EXE"
struct PathParts {
  Text dir;   // ends with a backslash, e.g. "C:\TAKTWERK\"
  Text name;  // "TAKTWERK"
  Text ext;   // ".EXE"
};
PathParts SplitPath(const Text& path);
Text ProgramDir();  // SplitPath(ProgramPath()).dir

// Runs a program of the machine and waits for it. The child shares machine, clock, screen,
// keyboard and mouse. Answers 0 when it ran, kFileNotFound when the file is missing.
DosError RunChildProgram(const Text& path, const Text& commandLine);
// Low byte: the child's exit code; high byte: how it ended (0 normal, 1 Ctrl-Break).
uint16_t ChildExitCode();

// Ends the program with an exit code (DOS function 4Ch). Implemented by unwinding to
// RunProgram, which hands the machine state back to the launcher or the parent program.
[[noreturn]] void Halt(int exitCode);
// Ends the program as Ctrl-Break does (how it ended: 1), for a program that handles Ctrl-Break
// itself and was broken off by it: its parent must not take the end for success.
[[noreturn]] void HaltByCtrlBreak();

using ProgramMain = int (*)();
// The whole of a program's main(): joins the machine named by the launcher, runs `programMain`
// and returns its exit code (or that of Halt).
int RunProgram(int argc, char** argv, ProgramMain programMain);

// ---------------------------------------------------------------- console (text screen)
uint16_t GetVideoMode();
// Modes 0, 1: 40x25 colour text; 2, 3: 80x25 text; 7: 80x25 monochrome; others are graphics.
// Setting a mode clears the screen, resets window (whole screen), attribute (7) and cursor.
void SetVideoMode(uint16_t mode);
uint8_t ScreenColumns();  // 40 or 80

struct Rect {
  uint8_t left = 1, top = 1, right = 80, bottom = 25;
};
void SetTextWindow(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom);  // screen coords
Rect GetTextWindow();
void ClearWindow();       // fills the window with blanks in the current attribute, cursor 1,1
void ClearToEndOfLine();  // from the cursor to the window's right edge
void InsertLine();        // at the cursor row; the window's rows below move down, the last drops
void GotoXY(uint8_t column, uint8_t row);  // relative to the window; outside: ignored
uint8_t WhereX();                          // relative to the window
uint8_t WhereY();

// Foreground 0-15; above 15: colour modulo 16, blinking. Background 0-7 (bits 4-6).
void SetForeground(uint8_t colour);
void SetBackground(uint8_t colour);
uint8_t GetTextAttr();
void SetTextAttr(uint8_t attr);

// Writes at the cursor, wrapping at the window's right edge and scrolling the window at its
// bottom. CR, LF, BS and BEL act as controls; every other byte is a glyph (24 is an up arrow).
void WriteText(const Text& text);
void WriteLine(const Text& text = {});  // the text, then CR LF
// BIOS video service 09h: the character `count` times with `attr` from the cursor on, across
// row ends, ignoring the window; the cursor does not move. Cells beyond the screen are dropped.
void WriteCharAttr(uint8_t character, uint8_t attr, uint16_t count);
// Cursor shape by scan lines; a start line with bit 5 (0x20) set hides the cursor.
void SetCursorShape(uint8_t startLine, uint8_t endLine);
// While on, Ctrl-Break (Ctrl-C in the terminal) during console input ends the program.
void SetCtrlBreakCheck(bool on);
bool CtrlBreakCheck();

// The screen model, as the fronts and the tests see it.
struct Cell {
  uint8_t character = ' ';
  uint8_t attr = 7;
};
Cell ScreenCell(uint8_t column, uint8_t row);  // screen coordinates
// The screen as 25 lines of UTF-8 text with trailing blanks removed, each ended by '\n'.
std::string ScreenText();

// ---------------------------------------------------------------- keyboard
bool KeyPressed();
// A look for one extended key that reads no other (the start's F5 and F8): true when the key
// typed next is the extended key `scan`, which it takes; any other key stays. It may rest
// briefly when there is none, as KeyPressed does. Headless, a key script's next item is taken
// here only when it is that key, and a <Wait N> that comes next passes here.
bool TakeExtendedKey(uint8_t scan);
// False when no key can come any more: a headless run whose key script and buffer are used up.
// Then a wait that would take its default after a while (the start menu) takes it at once, and
// a poll for a key would end the run. Always true on a PC with a person at it.
bool KeysToCome();
// Blocks until a key is there. An extended key gives 0, then its scan code on the next call.
uint8_t ReadKey();
// ReadKey for a command interpreter waiting for its next command line (where DOS calls its
// idle interrupt): when a headless run's key script is used up here, the whole run ends
// normally with exit status 0 instead of 124, also when the interpreter is a child program.
uint8_t ReadPromptKey();
// DOS's Ctrl-Break check between the steps of a long action (a batch file's lines): the
// terminal shows the screen as it stands, keys typed come into the type-ahead buffer, and a
// Ctrl-Break ends the program while the check is on. Takes nothing from a headless key script.
void CheckCtrlBreak();
// The same check for a program that handles Ctrl-Break itself (a command interpreter between
// the lines of a batch file, with its own check off): true when a Ctrl-C or Ctrl-Break was
// typed, which it takes with the keys typed before it (as the BIOS empties its buffer for
// Ctrl-Break); without one every key stays. Never ends the program. Headless, a key script whose
// next item is Ctrl-C gives it here, and a <Wait N> that comes next passes here.
bool TakeCtrlBreak();

// Characters of ReadKey. Ctrl-C stands for Ctrl-Break; Ctrl-Z ends a text typed at CON.
constexpr uint8_t kKeyBackspace = 8, kKeyTab = 9, kKeyEnter = 13, kKeyEsc = 27, kKeyCtrlC = 3,
                  kKeyCtrlZ = 26;
// Scan codes of the extended keys (the code ReadKey gives after the 0).
constexpr uint8_t kScanHome = 71, kScanUp = 72, kScanPgUp = 73, kScanLeft = 75, kScanRight = 77,
                  kScanEnd = 79, kScanDown = 80, kScanPgDn = 81, kScanIns = 82, kScanDel = 83,
                  kScanShiftTab = 15;
// F1 to F10 have 59 to 68; F11 and F12 come later in the BIOS's list.
constexpr uint8_t kScanF1 = 59, kScanF2 = 60, kScanF3 = 61, kScanF4 = 62, kScanF5 = 63,
                  kScanF6 = 64, kScanF7 = 65, kScanF8 = 66, kScanF9 = 67, kScanF10 = 68,
                  kScanF11 = 133, kScanF12 = 134;
// Empties the type-ahead buffer (BIOS head pointer := tail pointer, interrupts off). A scan code
// already half-read by ReadKey stays.
void FlushTypeAhead();

// ---------------------------------------------------------------- mouse driver
// Positions on a 640 x 200 grid, 8 points per text cell. Without a driver: reset answers 0,
// press counts are 0, the position is the one last set.
int16_t MouseReset();  // service 0: -1 (0xFFFF) when a driver is installed, else 0
void MouseHide();      // service 2
void MouseGetPosition(int16_t& x, int16_t& y, uint16_t& buttons);  // service 3
void MouseSetPosition(int16_t x, int16_t y);                       // service 4
uint16_t MousePressCount(uint16_t button);  // service 5; resets that button's count

// What a wait offers a pointer that the user sees on the screen (a terminal's own): where the
// items of the menu that waits now stand and which one is chosen, and whether the keys that move
// its items move something here (a menu, a pager), which the wheel then gives. Such a front
// turns a pointer on an item into the mouse movement that brings the menu there, and a click on
// an item into a click once it is chosen. The DOS PC shows no pointer and ignores this; so do
// key scripts, whose mouse moves as the driver's does. Offered anew at every wait of a menu, and
// an empty offer once it is over.
struct PointerItem {
  uint8_t row = 0, left = 0, right = 0;  // screen coordinates: columns left..right of the row
};
struct PointerTargets {
  static constexpr uint8_t kMaxItems = 10;
  PointerItem items[kMaxItems];
  uint8_t count = 0;        // 0: no menu waits
  uint8_t chosen = 0;       // 1..count: the item whose bar shows
  bool horizontal = false;  // side by side: Left and Right move the bar, else Up and Down
  bool wheelMoves = false;  // the wheel gives those keys (Up and Down where no menu waits)
};
void OfferPointerTargets(const PointerTargets& targets);

// ---------------------------------------------------------------- speaker and waits
void ToneOn(uint16_t hz);
void ToneOff();
void WaitMilliseconds(uint32_t ms);  // BIOS wait service 86h

}  // namespace platform
