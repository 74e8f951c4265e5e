// Text files by lines: a line ends at CR, an LF right after the CR belongs to the line end,
// a lone LF is an ordinary character; Ctrl-Z or the physical end ends the text.

#include "platform/services.h"

namespace platform {

namespace {

constexpr uint8_t kCtrlZ = 26;
constexpr uint32_t kChunk = 512;

// Makes sure a byte is in the buffer unless the file is at its end.
int Fill(TextFile& text) {
  if (text.ended || text.bufferPos < text.buffer.size()) return kOk;
  text.buffer.resize(kChunk);
  uint32_t got = 0;
  int result = ReadBlock(text.file, text.buffer.data(), kChunk, got);
  text.buffer.resize(result == kOk ? got : 0);
  text.bufferPos = 0;
  if (text.buffer.empty()) text.ended = true;
  return result;
}

// The next byte of the text without taking it; false at the end of the text.
bool Peek(TextFile& text, uint8_t& byte, int& result) {
  result = Fill(text);
  if (text.ended) return false;
  byte = text.buffer[text.bufferPos];
  if (byte == kCtrlZ) {
    text.ended = true;
    return false;
  }
  return true;
}

}  // namespace

int OpenTextFile(const Text& path, TextFile& text) {
  text = TextFile();
  return OpenFile(path, FileAccess::kRead, text.file);
}

bool ReadTextByte(TextFile& text, uint8_t& byte, int& result) {
  if (!Peek(text, byte, result)) return false;
  ++text.bufferPos;
  return true;
}

bool TextEnded(TextFile& text) {
  uint8_t byte = 0;
  int result = kOk;
  return !Peek(text, byte, result);
}

int ReadTextLine(TextFile& text, Text& line, size_t maxChars) {
  line.clear();
  uint8_t byte = 0;
  int result = kOk;
  while (ReadTextByte(text, byte, result)) {
    if (byte == '\r') {
      if (Peek(text, byte, result) && byte == '\n') ++text.bufferPos;
      return result;
    }
    if (line.size() < maxChars) line += static_cast<char>(byte);
  }
  return result;
}

int CloseTextFile(TextFile& text) {
  text.buffer.clear();
  text.bufferPos = 0;
  text.ended = true;
  return CloseFile(text.file);
}

}  // namespace platform
