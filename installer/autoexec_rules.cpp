#include "installer/autoexec_rules.h"

#include <memory>

namespace installer {

bool ContainsWord(const Text& keyword, const Text& line) {
  if (keyword.empty()) return false;
  size_t from = 0;
  while (from < line.size()) {
    const size_t found = line.find(keyword, from);
    if (found == Text::npos) return false;
    const bool startOk = found == 0 || line[found - 1] == ' ' || line[found - 1] == '\\';
    const size_t after = found + keyword.size();
    const bool endOk = after == line.size() || line[after] == ' ' || line[after] == '.' ||
                       line[after] == '/' || line[after] == ':';
    if (startOk && endOk) return true;
    from = found + 1;
  }
  return false;
}

// ---------------------------------------------------------------- reading the text

TextReader MemoryText(const std::vector<uint8_t>& bytes) {
  auto data = std::make_shared<std::vector<uint8_t>>(bytes);
  auto pos = std::make_shared<size_t>(0);
  TextReader reader;
  reader.next = [data, pos](uint8_t& byte) {
    if (*pos >= data->size() || (*data)[*pos] == 26) return ByteRead::kEnd;
    byte = (*data)[(*pos)++];
    return ByteRead::kByte;
  };
  return reader;
}

namespace {

ByteRead NextByte(TextReader& reader, uint8_t& byte) {
  if (reader.hasPeek) {
    reader.hasPeek = false;
    byte = reader.peek;
    return ByteRead::kByte;
  }
  return reader.next(byte);
}

// After a CR: an LF right behind it belongs to the same line end.
ByteRead SkipLineFeedAfterCr(TextReader& reader, bool& hadLineFeed) {
  uint8_t byte = 0;
  hadLineFeed = false;
  const ByteRead read = NextByte(reader, byte);
  if (read != ByteRead::kByte) return read;
  if (byte == 10) {
    hadLineFeed = true;
  } else {
    reader.hasPeek = true;
    reader.peek = byte;
  }
  return ByteRead::kByte;
}

}  // namespace

LineRead ReadLine(TextReader& reader, Text& line, size_t maxChars) {
  line.clear();
  uint8_t byte = 0;
  ByteRead read = NextByte(reader, byte);
  if (read == ByteRead::kEnd) return LineRead::kEnd;
  while (read == ByteRead::kByte) {
    if (byte == 10) return LineRead::kLine;
    if (byte == 13) {
      bool hadLineFeed = false;
      return SkipLineFeedAfterCr(reader, hadLineFeed) == ByteRead::kFailed ? LineRead::kFailed
                                                                           : LineRead::kLine;
    }
    if (line.size() < maxChars) line.push_back(static_cast<char>(byte));
    read = NextByte(reader, byte);
  }
  return read == ByteRead::kFailed ? LineRead::kFailed : LineRead::kLine;
}

// ---------------------------------------------------------------- the scan

namespace {

bool Has(const Text& line, const char* part) { return line.find(part) != Text::npos; }

}  // namespace

void ScanAutoexecLine(AutoexecScan& scan, const Text& rawLine) {
  const Text line = platform::AsciiUpperCase(rawLine.substr(0, kAutoexecLineLimit));
  ++scan.lineNumber;
  if (Has(line, "PATH") || Has(line, "REM")) return;
  if (ContainsWord("TAKTWERK", line)) {
    scan.entryFound = true;
    return;
  }
  if ((scan.keyboardSeen && scan.mouseSeen) || scan.shellSeen) return;
  scan.insertAfter = scan.lineNumber;
  if (Has(line, "KEYB ")) {
    scan.keyboardSeen = true;
  } else if (Has(line, "MOUSE")) {
    scan.mouseSeen = true;
  } else if (ContainsWord("WIN", line) || ContainsWord("DOSSHELL", line) ||
             ContainsWord("PCSHELL", line) || ContainsWord("PCTOOLS", line) ||
             ContainsWord("NC", line)) {
    scan.shellSeen = true;
    scan.insertAfter = scan.lineNumber - 1;
  }
}

AutoexecScan ScanAutoexec(TextReader& reader) {
  AutoexecScan scan;
  Text line;
  for (;;) {
    const LineRead read = ReadLine(reader, line, kAutoexecLineLimit);
    if (read == LineRead::kEnd) break;
    if (read == LineRead::kFailed) {
      scan.failed = true;
      break;
    }
    ScanAutoexecLine(scan, line);
  }
  return scan;
}

// ---------------------------------------------------------------- the rewrite

namespace {

bool Full(const AutoexecBuffer& buffer) { return buffer.bytes.size() >= kAutoexecBufferSize; }

// Copies the bytes of one line, its line end included, while the buffer has room.
// False when the text ended before the line or a read failed.
bool CopyLine(TextReader& reader, AutoexecBuffer& buffer) {
  uint8_t byte = 0;
  ByteRead read = NextByte(reader, byte);
  if (read != ByteRead::kByte) {
    buffer.failed = read == ByteRead::kFailed;
    return false;
  }
  while (read == ByteRead::kByte) {
    buffer.bytes.push_back(byte);
    if (byte == 10) return true;
    if (byte == 13) {
      if (Full(buffer)) return true;
      bool hadLineFeed = false;
      read = SkipLineFeedAfterCr(reader, hadLineFeed);
      if (hadLineFeed) buffer.bytes.push_back(10);
      buffer.failed = read == ByteRead::kFailed;
      return true;
    }
    if (Full(buffer)) return true;
    read = NextByte(reader, byte);
  }
  buffer.failed = read == ByteRead::kFailed;
  return true;
}

}  // namespace

AutoexecBuffer FillAutoexecBuffer(TextReader& reader, int64_t insertAfter) {
  AutoexecBuffer buffer;
  for (int64_t line = 1; line <= insertAfter && !Full(buffer) && !buffer.failed; ++line) {
    if (!CopyLine(reader, buffer)) break;
  }
  buffer.headLength = buffer.bytes.size();
  uint8_t byte = 0;
  while (!Full(buffer) && !buffer.failed) {
    const ByteRead read = NextByte(reader, byte);
    if (read == ByteRead::kEnd) break;
    if (read == ByteRead::kFailed) {
      buffer.failed = true;
      break;
    }
    buffer.bytes.push_back(byte);
  }
  buffer.full = Full(buffer);
  return buffer;
}

Text InsertedBlock(const Text& targetDir, bool hideInfo) {
  Text block = "\r\nrem *** Taktwerk-Install hat eingef\x81gt: ***\r\n";
  block += targetDir + "\\Taktwerk.exe";
  if (hideInfo) block += " /oa";
  block += "\r\nrem " + Text(39, '*') + "\r\n\r\n";
  return block;
}

std::vector<uint8_t> ComposeAutoexec(const AutoexecBuffer& buffer, const Text& block) {
  std::vector<uint8_t> text(buffer.bytes.begin(),
                            buffer.bytes.begin() + static_cast<std::ptrdiff_t>(buffer.headLength));
  text.insert(text.end(), block.begin(), block.end());
  text.insert(text.end(), buffer.bytes.begin() + static_cast<std::ptrdiff_t>(buffer.headLength),
              buffer.bytes.end());
  return text;
}

}  // namespace installer
