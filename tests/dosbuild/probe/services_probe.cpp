// PROBE.EXE: tries the services on the edges the programs rely on and writes every answer to
// C:\PROBE.TXT, one "what: answer" line each, so that the answers of the two platforms can be
// compared line by line. Started with the parameters "one two" and the keys
// "ab<Up><Mouse 16 8><Click>x<F1><F5><F10><Ctrl-A><Ctrl-Z><Ctrl-C>" and one more key;
// draws a screen of windows, wraps and scrolls; exits with 7, or 130 when that key is <Ctrl-C>.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/services.h"

namespace {

using platform::Text;

Text Number(int32_t value) {
  if (value < 0) return "-" + Number(-value);
  Text digits;
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + value % 10));
    value /= 10;
  } while (value > 0);
  return digits;
}

Text Number64(int64_t value) {
  uint64_t magnitude = value < 0 ? ~static_cast<uint64_t>(value) + 1 : static_cast<uint64_t>(value);
  Text digits;
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + magnitude % 10));
    magnitude /= 10;
  } while (magnitude > 0);
  return value < 0 ? "-" + digits : digits;
}

// A real that is a whole number of small size, as digits (the probe's values all are).
Text Whole(double value) {
  if (!(value > -1e15 && value < 1e15)) return "out of range";
  return Number64(static_cast<int64_t>(value));
}

Text report;
void Answer(const Text& what, const Text& answer) { report += what + ": " + answer + "\r\n"; }
void Answer(const Text& what, int32_t answer) { Answer(what, Number(answer)); }

void ProbeFiles() {
  platform::File file;
  Answer("create in a missing directory", platform::CreateFile("C:\\P\\A.TXT", file));
  Answer("make directory", platform::MakeDirectory("C:\\P"));
  Answer("make it again", platform::MakeDirectory("C:\\P"));
  Answer("create", platform::CreateFile("C:\\P\\A.TXT", file));
  const Text content = "line1\r\nline2\nlong line\r\r\n\x1Ahidden";
  uint32_t count = 0;
  Answer("write",
         platform::WriteBlock(file, content.data(), static_cast<uint32_t>(content.size()), count));
  Answer("written", static_cast<int32_t>(count));
  uint32_t size = 0;
  Answer("size", platform::GetFileSize(file, size));
  Answer("size is", static_cast<int32_t>(size));
  Answer("seek", platform::SeekFile(file, 2));
  char bytes[64] = {};
  Answer("read", platform::ReadBlock(file, bytes, 4, count));
  Answer("read bytes", Text(bytes, count));
  Answer("read past the end", platform::ReadBlock(file, bytes, sizeof(bytes), count));
  Answer("read there", static_cast<int32_t>(count));
  Answer("close", platform::CloseFile(file));
  Answer("close again", platform::CloseFile(file));
  Answer("read when closed", platform::ReadBlock(file, bytes, 1, count));

  Answer("open a missing file",
         platform::OpenFile("C:\\P\\NONE.TXT", platform::FileAccess::kRead, file));
  Answer("open in a missing directory",
         platform::OpenFile("C:\\NO\\A.TXT", platform::FileAccess::kRead, file));
  Answer("open a directory", platform::OpenFile("C:\\P", platform::FileAccess::kRead, file));

  platform::TextFile text;
  Answer("open text", platform::OpenTextFile("C:\\P\\A.TXT", text));
  for (int line = 1; line <= 6 && !platform::TextEnded(text); ++line) {
    Text got;
    const int result = platform::ReadTextLine(text, got, 5);
    Answer("line " + Number(line), "[" + got + "] " + Number(result));
  }
  Answer("text ended", platform::TextEnded(text) ? "yes" : "no");
  Answer("close text", platform::CloseTextFile(text));

  Answer("rename", platform::RenameFile("C:\\P\\A.TXT", "C:\\P\\B.TXT"));
  Answer("create another", platform::CreateFile("C:\\P\\C.TXT", file));
  Answer("close it", platform::CloseFile(file));
  Answer("rename onto it", platform::RenameFile("C:\\P\\B.TXT", "C:\\P\\C.TXT"));
  Answer("delete", platform::DeleteFile("C:\\P\\C.TXT"));
  Answer("delete a missing file", platform::DeleteFile("C:\\P\\C.TXT"));

  Text dir;
  Answer("change directory", platform::ChangeDirectory("C:\\P"));
  Answer("current directory", platform::GetCurrentDirectory(0, dir));
  Answer("it is", dir);
  Answer("current directory of C:", platform::GetCurrentDirectory(3, dir));
  Answer("it is", dir);
  Answer("search here", platform::SearchFile("B.TXT", "C:\\X"));
  Answer("change to a missing directory", platform::ChangeDirectory("C:\\NOPE"));
  Answer("change to a missing drive", platform::ChangeDirectory("Q:"));
  Answer("change back", platform::ChangeDirectory("C:\\"));
  Answer("search the list", platform::SearchFile("B.TXT", "C:\\X;C:\\P\\"));
  Answer("search a directory", "[" + platform::SearchFile("P", "C:\\") + "]");
  platform::FileSearch search;
  Answer("find in P", platform::FindFirst("C:\\P\\*.*", platform::kAttrDirectory, search));
  for (int more = 0; more < 5; ++more) {
    Answer("found", search.found.name + " " + Number(static_cast<int32_t>(search.found.size)) +
                        " " +
                        ((search.found.attributes & platform::kAttrDirectory) ? "dir" : "file"));
    if (platform::FindNext(search) != platform::kOk) break;
  }
  Answer("find files only", platform::FindFirst("C:\\*.*", 0, search));
  Answer("find nothing", platform::FindFirst("C:\\P\\*.XYZ", 0, search));
  Answer("find in a missing directory", platform::FindFirst("C:\\NO\\*.*", 0, search));
  Answer("make Q", platform::MakeDirectory("C:\\P\\Q"));
  Answer("remove P with Q in it", platform::RemoveDirectory("C:\\P\\..\\P"));
  Answer("remove Q", platform::RemoveDirectory("C:\\P\\Q"));
  Answer("remove Q again", platform::RemoveDirectory("C:\\P\\Q"));
  Answer("free on a missing drive", platform::DiskFree(17));
  Answer("free on C: is positive", platform::DiskFree(3) > 0 ? "yes" : "no");
}

// Device names in directories, names cut to 8.3, and a standard handle pointed at a file.
void ProbeDevicesAndNames() {
  platform::File file;
  char bytes[16] = {};
  uint32_t count = 0;
  Answer("make T", platform::MakeDirectory("C:\\T"));
  Answer("open NUL in T", platform::OpenFile("C:\\T\\NUL", platform::FileAccess::kRead, file));
  // How much: DOS reads nothing from NUL, DOSBox as many zeros as asked; only the answer here.
  Answer("read NUL", platform::ReadBlock(file, bytes, sizeof bytes, count));
  Answer("close NUL", platform::CloseFile(file));
  Answer("create nul.txt in T", platform::CreateFile("C:\\T\\nul.txt", file));
  Answer("write to it", platform::WriteBlock(file, "abc", 3, count));
  Answer("written to it", static_cast<int32_t>(count));
  Answer("close it", platform::CloseFile(file));
  Answer("open NUL in a missing directory",
         platform::OpenFile("C:\\NOPE\\NUL", platform::FileAccess::kRead, file));
  Answer("create PRN in a missing directory", platform::CreateFile("C:\\NOPE\\PRN", file));
  platform::FileSearch search;
  Answer("find NUL in T", platform::FindFirst("C:\\T\\NUL", 0, search));
  Answer("found", search.found.name +
                      ((search.found.attributes & platform::kAttrDevice) ? " device" : " file"));
  Answer("find NUL in a missing directory", platform::FindFirst("C:\\NOPE\\NUL", 0, search));
  Answer("find files in T", platform::FindFirst("C:\\T\\*.*", 0, search));
  Answer("make a long directory", platform::MakeDirectory("C:\\T\\LANGERVERZEICHNIS"));
  Answer("create a long name", platform::CreateFile("C:\\T\\LANGERVE\\BRIEFKOPF.TEXT", file));
  Answer("close the long name", platform::CloseFile(file));
  Answer("open it by its long name",
         platform::OpenFile("C:\\T\\LANGERVERZEICHNIS\\BRIEFKOPFBOGEN.TEXTE",
                            platform::FileAccess::kRead, file));
  Answer("close that", platform::CloseFile(file));
  Answer("find in T", platform::FindFirst("C:\\T\\*.*", platform::kAttrDirectory, search));
  for (int more = 0; more < 4; ++more) {
    Answer("found", search.found.name);
    if (platform::FindNext(search) != platform::kOk) break;
  }
  Answer("find the long name", platform::FindFirst("C:\\T\\LANGERVE\\*.*", 0, search));
  Answer("found", search.found.name);
  Answer("remove by the long name", platform::RemoveDirectory("C:\\T\\LANGERVERZEICHNIS"));
  Answer("delete the file first", platform::DeleteFile("C:\\T\\LANGERVE\\BRIEFKOP.TEX"));
  Answer("then remove", platform::RemoveDirectory("C:\\T\\LANGERVERZEICHNIS"));
  // DOSBox's country map knows no letters of code page 437 beyond ASCII (DOS 6's German one does).
  Text capitals;
  for (const char c : Text("az1"))
    capitals += Number(platform::CountryCapital(static_cast<uint8_t>(c))) + " ";
  Answer("capitals of a z 1", capitals);
}

void ProbeStandardHandles() {
  Answer("standard input on the console",
         platform::IsConsole(platform::kStandardInput) ? "yes" : "no");
  Answer("standard output on the console",
         platform::IsConsole(platform::kStandardOutput) ? "yes" : "no");
  platform::GotoXY(1, 21);
  const Text screenLine = "a\tb\tc|\r\n";
  uint32_t count = 0;
  Answer("write to the screen",
         platform::WriteBlock(platform::kStandardOutput, screenLine.data(),
                              static_cast<uint32_t>(screenLine.size()), count));
  Answer("cursor after it", Number(platform::WhereX()) + "," + Number(platform::WhereY()));
  platform::WriteText("written after the standard output");
  platform::File out;
  platform::File saved;
  Answer("create OUT.TXT", platform::CreateFile("C:\\T\\OUT.TXT", out));
  Answer("duplicate the standard output",
         platform::DuplicateHandle(platform::kStandardOutput, saved));
  Answer("force it onto the standard output",
         platform::ForceDuplicateHandle(out, platform::kStandardOutput));
  Answer("close the file's own handle", platform::CloseFile(out));
  Answer("standard output on the console then",
         platform::IsConsole(platform::kStandardOutput) ? "yes" : "no");
  const Text fileLine = "into the file\r\n";
  Answer("write to the file", platform::WriteBlock(platform::kStandardOutput, fileLine.data(),
                                                   static_cast<uint32_t>(fileLine.size()), count));
  Answer("put the console back", platform::ForceDuplicateHandle(saved, platform::kStandardOutput));
  Answer("close the duplicate", platform::CloseFile(saved));
  Answer("standard output on the console again",
         platform::IsConsole(platform::kStandardOutput) ? "yes" : "no");
  Answer("duplicate a closed handle", platform::DuplicateHandle(saved, out));
  platform::TextFile text;
  Text line;
  Answer("open OUT.TXT", platform::OpenTextFile("C:\\T\\OUT.TXT", text));
  Answer("its line", platform::ReadTextLine(text, line, 40));
  Answer("it is", line);
  Answer("close OUT.TXT", platform::CloseTextFile(text));
  Answer("command line", "[" + platform::ProgramCommandLine() + "]");
}

void ProbeClock() {
  Answer("date 1979-12-31", platform::SetSystemDate(1979, 12, 31) ? "set" : "refused");
  Answer("date 2100-01-01", platform::SetSystemDate(2100, 1, 1) ? "set" : "refused");
  Answer("date 1999-02-29", platform::SetSystemDate(1999, 2, 29) ? "set" : "refused");
  Answer("date 2000-02-29", platform::SetSystemDate(2000, 2, 29) ? "set" : "refused");
  const platform::Date date = platform::GetSystemDate();
  Answer("date is", Number(date.year) + "-" + Number(date.month) + "-" + Number(date.day) +
                        " weekday " + Number(date.weekday));
  Answer("time 24:00", platform::SetSystemTime(24, 0, 0, 0) ? "set" : "refused");
  Answer("time 12:60", platform::SetSystemTime(12, 60, 0, 0) ? "set" : "refused");
  Answer("time 12:34:56.00", platform::SetSystemTime(12, 34, 56, 0) ? "set" : "refused");
  const platform::Time time = platform::GetSystemTime();
  Answer("time is", Number(time.hour) + ":" + Number(time.minute));
  platform::Date unpackedDate;
  platform::Time unpackedTime;
  platform::UnpackStamp(platform::PackStamp(date, time), unpackedDate, unpackedTime);
  Answer("stamp round trip", Number(unpackedDate.day) + " " + Number(unpackedTime.minute));
}

void ProbeProgram() {
  const std::vector<Text>& params = platform::ProgramParams();
  Answer("parameters", static_cast<int32_t>(params.size()));
  for (const Text& param : params) Answer("parameter", param);
  Answer("program", platform::ProgramPath());
  Answer("program directory", platform::ProgramDir());
  const platform::PathParts parts = platform::SplitPath("C:\\A.B\\NAME.EXT");
  Answer("split", parts.dir + "|" + parts.name + "|" + parts.ext);
}

void ProbeInput() {
  Answer("mouse reset", platform::MouseReset());
  platform::MouseSetPosition(100, 48);
  int16_t x = 0, y = 0;
  uint16_t buttons = 9;
  platform::MouseGetPosition(x, y, buttons);
  Answer("mouse at", Number(x) + "," + Number(y) + " buttons " + Number(buttons));
  Answer("presses", platform::MousePressCount(0));
  Answer("key waiting", platform::KeyPressed() ? "yes" : "no");
  for (int i = 0; i < 4; ++i) Answer("key", platform::ReadKey());
  // The move and the click come with the polls of the next key read.
  Answer("key after the mouse", platform::ReadKey());
  platform::MouseGetPosition(x, y, buttons);
  Answer("mouse moved to", Number(x) + "," + Number(y) + " buttons " + Number(buttons));
  Answer("presses then", platform::MousePressCount(0));
  Answer("presses after the query", platform::MousePressCount(0));
  // Function keys and Ctrl with letters; Ctrl-C too, a key while the Ctrl-Break check is off.
  platform::SetCtrlBreakCheck(false);
  for (int i = 0; i < 9; ++i) Answer("function or Ctrl key", platform::ReadKey());
  platform::SetCtrlBreakCheck(true);
}

void ProbeConsole() {
  platform::SetVideoMode(3);
  Answer("video mode", platform::GetVideoMode());
  Answer("columns", platform::ScreenColumns());
  platform::SetTextWindow(0, 1, 10, 10);  // ignored
  platform::SetTextWindow(11, 3, 30, 6);
  platform::SetBackground(1);
  platform::SetForeground(14);
  platform::ClearWindow();
  platform::WriteText("Twenty characters wide, four rows high: this text wraps and scrolls up.");
  Answer("cursor", Number(platform::WhereX()) + "," + Number(platform::WhereY()));
  platform::GotoXY(21, 1);  // outside: ignored
  Answer("cursor after a move outside",
         Number(platform::WhereX()) + "," + Number(platform::WhereY()));
  platform::GotoXY(5, 2);
  platform::ClearToEndOfLine();
  platform::InsertLine();
  platform::WriteLine("new\bW");
  platform::WriteCharAttr('#', 0x4F, 30);
  Answer("attribute", platform::GetTextAttr());
  const platform::Rect window = platform::GetTextWindow();
  Answer("window", Number(window.left) + "," + Number(window.top) + "," + Number(window.right) +
                       "," + Number(window.bottom));
  for (uint8_t column : {11, 15, 30, 31}) {
    const platform::Cell cell = platform::ScreenCell(column, 4);
    Answer("cell " + Number(column) + ",4", Number(cell.character) + " " + Number(cell.attr));
  }
  platform::SetTextWindow(1, 1, 80, 25);
  platform::SetTextAttr(0x07);
  platform::GotoXY(1, 20);
  platform::WriteText("end of the probe");
}

// The run-time's share of the arithmetic: 64-bit division and the functions of <cmath>.
void ProbeArithmetic() {
  for (int64_t n : {int64_t{1234567890123}, int64_t{-1234567890123}, int64_t{7}, int64_t{-7}}) {
    for (int64_t d : {int64_t{10}, int64_t{-3}, int64_t{86400000}}) {
      Answer(Number64(n) + " / " + Number64(d), Number64(n / d) + " rest " + Number64(n % d));
    }
  }
  const uint64_t big = 0xFFFFFFFFFFFFFFFFull;
  Answer("largest / 7", Number64(static_cast<int64_t>(big / 7 / 2)) + " rest " +
                            Number64(static_cast<int64_t>(big % 7)));
  for (double x : {2.5, -2.5, 0.49999999999999994, -0.5, 1e10 + 0.5, 3.999, -3.001, -0.0}) {
    Answer("floor trunc round ceil", Whole(std::floor(x)) + " " + Whole(std::trunc(x)) + " " +
                                         Whole(std::round(x)) + " " + Whole(std::ceil(x)));
  }
  int exponent = 0;
  const double mantissa = std::frexp(1000.0, &exponent);
  Answer("frexp 1000", Whole(mantissa * 1024) + " " + Number(exponent));
  const double negative = std::frexp(-0.375, &exponent);
  Answer("frexp -0.375", Whole(negative * 8) + " " + Number(exponent));
  Answer("ldexp 0.75 5", Whole(std::ldexp(0.75, 5)));
  Answer("ldexp 3 -1 * 2", Whole(std::ldexp(3.0, -1) * 2));
  Answer("fmax", Whole(std::fmax(-3.0, 1.0)) + " " + Whole(std::fmax(2.0, -7.5)));
  Answer("fabs", Whole(std::fabs(-12.0)));
}

Text Hex(uint64_t value) {
  Text digits(16, '0');
  for (int i = 15; i >= 0; --i, value >>= 4) digits[i] = "0123456789abcdef"[value & 15];
  return digits;
}
Text Bits(double value) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return Hex(bits);
}

// The floating point of the DOS build is libgcc's soft-fp: every result must be the bits the
// host's arithmetic gives, on the edges too (rounding halves, signed zeros, the subnormals, the
// ends of the range, infinities, NaNs).
void ProbeFloatingPoint() {
  volatile double zero = 0.0;  // kept from the compiler's constant folding, as all below
  const double inf = 1.0 / zero;
  // Nine values: the report, one string, must fit the heap of the data segment.
  const double values[] = {
      1.0,  -2.5, 0.1,       -4.9406564584124654e-324, 2.2250738585072014e-308, 1e308,
      -0.0, inf,  0.0 / zero};
  for (volatile double a : values) {
    for (volatile double b : values) {
      Answer(Bits(a) + " " + Bits(b), Bits(a + b) + " " + Bits(a - b) + " " + Bits(a * b) + " " +
                                          Bits(a / b) + " " + Text(a < b ? "<" : "") +
                                          (a == b ? "=" : "") + (a > b ? ">" : "") +
                                          (a != a || b != b ? "unordered" : ""));
    }
    Answer("rounded " + Bits(a), Bits(std::floor(a)) + " " + Bits(std::ceil(a)) + " " +
                                     Bits(std::trunc(a)) + " " + Bits(std::round(a)) + " " +
                                     Bits(std::fabs(a)));
    int exponent = 0;
    const double mantissa = std::frexp(a, &exponent);
    Answer("scaled " + Bits(a), Bits(mantissa) + " " + Number(exponent) + " " +
                                    Bits(std::ldexp(a, 1100)) + " " + Bits(std::ldexp(a, -1100)) +
                                    " " + Bits(std::ldexp(a, -1074)));
  }
  for (volatile int64_t n : {int64_t{0}, int64_t{-1}, int64_t{9007199254740993}, INT64_MIN,
                             int64_t{123456789012345678}}) {
    const double converted = static_cast<double>(n);
    Answer("from " + Number64(n), Bits(converted) + " " +
                                      Bits(static_cast<double>(static_cast<uint64_t>(n))) + " " +
                                      Bits(static_cast<double>(static_cast<int32_t>(n))));
  }
  for (volatile double d : {0.0, -0.99, 1.5, -1e15 - 0.5, 9.2e18, 4294967295.9}) {
    Answer("to whole " + Bits(d),
           Number64(static_cast<int64_t>(d)) + " " +
               Number64(static_cast<int64_t>(static_cast<uint64_t>(d > 0 ? d : -d) / 2)) + " " +
               Number(static_cast<int32_t>(d / 1e12)));
  }
}

int ProbeMain() {
  ProbeArithmetic();
  ProbeFloatingPoint();
  ProbeProgram();
  ProbeFiles();
  ProbeClock();
  ProbeDevicesAndNames();
  ProbeInput();
  ProbeConsole();
  ProbeStandardHandles();
  platform::File file;
  uint32_t written = 0;
  if (platform::CreateFile("C:\\PROBE.TXT", file) != platform::kOk) return 1;
  (void)platform::WriteBlock(file, report.data(), static_cast<uint32_t>(report.size()), written);
  (void)platform::CloseFile(file);
  platform::ReadKey();  // a Ctrl-C now is Ctrl-Break and ends the probe (exit status 130)
  return 7;
}

}  // namespace

int main(int argc, char** argv) { return platform::RunProgram(argc, argv, ProbeMain); }
