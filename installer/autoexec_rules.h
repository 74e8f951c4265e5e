#pragma once
// Pure rules of the AUTOEXEC.BAT update: finding an existing entry and the place of the new one,
// and composing the new file's bytes. The text comes in through a byte source, so the same code
// reads a file of the machine or a fixture in memory.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/services.h"

namespace installer {

using platform::Text;

constexpr size_t kAutoexecBufferSize = 10240;  // a text this long is not handled
constexpr size_t kAutoexecLineLimit = 255;     // characters of a line that the scan looks at

// True when `keyword` occurs in `line` starting after a blank, a backslash or the line's start
// and ending before a blank, ".", "/", ":" or the line's end.
bool ContainsWord(const Text& keyword, const Text& line);

// ---------------------------------------------------------------- reading the text
enum class ByteRead : uint8_t { kByte, kEnd, kFailed };

// A text read byte by byte; the source already ends the text at Ctrl-Z. A line ends at CR LF,
// at CR alone or at LF alone, and the head of the rewrite is measured in the same line ends as
// the scan, so the entry lands where the scan found its place whatever the file's line ends.
struct TextReader {
  std::function<ByteRead(uint8_t&)> next;
  bool hasPeek = false;
  uint8_t peek = 0;
};
// A text in memory, ended by Ctrl-Z or its physical end.
TextReader MemoryText(const std::vector<uint8_t>& bytes);

enum class LineRead : uint8_t { kLine, kEnd, kFailed };
// The next line without its line end, at most `maxChars` of it (the rest is skipped).
// kEnd when the text had ended before the line.
LineRead ReadLine(TextReader& reader, Text& line, size_t maxChars);

// ---------------------------------------------------------------- the scan
struct AutoexecScan {
  int64_t lineNumber = 0;
  int64_t insertAfter = 0;  // 0: at the very start of the file
  bool keyboardSeen = false;
  bool mouseSeen = false;
  bool shellSeen = false;
  bool entryFound = false;
  bool failed = false;  // a line could not be read
};
// One line of the file as read (at most 255 characters); upper-cases a copy.
void ScanAutoexecLine(AutoexecScan& scan, const Text& line);
AutoexecScan ScanAutoexec(TextReader& reader);

// ---------------------------------------------------------------- the rewrite
struct AutoexecBuffer {
  std::vector<uint8_t> bytes;  // head, then tail, at most kAutoexecBufferSize
  size_t headLength = 0;
  bool full = false;    // the text has kAutoexecBufferSize bytes or more: not handled
  bool failed = false;  // a byte could not be read
};
AutoexecBuffer FillAutoexecBuffer(TextReader& reader, int64_t insertAfter);

// The marked block: an empty line, the remark, the call, the closing remark, an empty line.
Text InsertedBlock(const Text& targetDir, bool hideInfo);
std::vector<uint8_t> ComposeAutoexec(const AutoexecBuffer& buffer, const Text& block);

}  // namespace installer
