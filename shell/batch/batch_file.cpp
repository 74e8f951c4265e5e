/*
 * Reads a batch file one line per call, from a byte offset that the caller keeps, and finds labels
 * by the same reading. ReadBatchLine opens and closes the file within each call, so no handle or
 * buffer lasts between lines; the offset it hands back is all that carries a caller forward.
 * FindLabel starts at offset 0 and passes each line through LabelOf until a label matches or no
 * further line comes back. The offset it gives can go straight into the next ReadBatchLine.
 */
#include "shell/batch/batch_file.h"

namespace shell {

namespace {

constexpr uint8_t kCtrlZ = 26;
constexpr uint32_t kChunk = 512;

// Both sides of a comparison go through this cut, so "LongLabel1" and "LONGLABEL2" both become
// "LONGLABE" and count as the same label.
Text LabelKey(const Text& label) { return UpperCase(label.substr(0, 8)); }

}  // namespace

BatchRead ReadBatchLine(const Text& path, uint32_t offset, Text& line, uint32_t& nextOffset,
                        bool& tooLong) {
  line.clear();
  tooLong = false;
  nextOffset = offset;
  platform::File file;
  if (platform::OpenFile(path, platform::FileAccess::kRead, file) != platform::kOk)
    return BatchRead::kMissing;
  uint32_t size = 0;
  platform::IgnoreResult(platform::GetFileSize(file, size), "a failure leaves size 0: the end");
  // The offset comes from an earlier call, and the file may have become shorter since then; that
  // ends the batch just as reading past the last line does.
  if (offset >= size || platform::SeekFile(file, offset) != platform::kOk) {
    platform::IgnoreResult(platform::CloseFile(file), "only read");
    return BatchRead::kEnd;
  }
  uint8_t chunk[kChunk];
  // Counts the bytes used, not the bytes read, because a block usually reaches beyond the line.
  // For "AB\r\nCD" read from 0 the block takes all six bytes, but the next line starts at 4.
  uint32_t position = offset;
  bool started = false;
  bool ended = false;
  // Lives outside the block loop, so a CR as the last byte of one block and the LF that opens the
  // next still make one line end.
  bool afterCr = false;
  while (!ended) {
    uint32_t got = 0;
    if (platform::ReadBlock(file, chunk, kChunk, got) != platform::kOk || got == 0) break;
    for (uint32_t i = 0; i < got; ++i) {
      const uint8_t byte = chunk[i];
      if (afterCr) {
        // Another byte than LF is not counted and so becomes the first byte of the next line.
        if (byte == '\n') ++position;
        ended = true;
        break;
      }
      // Ctrl-Z is not counted either: text before it is still returned as a line, and the next
      // call starts on the Ctrl-Z itself, finds nothing and returns kEnd.
      if (byte == kCtrlZ) {
        ended = true;
        break;
      }
      ++position;
      // Set by a line end too, so that an empty line is a kLine with empty text and does not end
      // the batch.
      started = true;
      if (byte == '\r') {
        afterCr = true;
        continue;
      }
      if (byte == '\n') {
        ended = true;
        break;
      }
      if (line.size() < kMaxLineChars) {
        line += static_cast<char>(byte);
      } else {
        // The surplus is dropped but still counted in `position`, so the next call begins after
        // the whole long line and not in its middle.
        tooLong = true;
      }
    }
  }
  platform::IgnoreResult(platform::CloseFile(file), "only read");
  nextOffset = position;
  return started ? BatchRead::kLine : BatchRead::kEnd;
}

Text LabelOf(const Text& line) {
  const Text trimmed = TrimLeft(line);
  if (trimmed.empty() || trimmed[0] != ':') return {};
  Text label;
  // Starts after the colon and stops at the first blank, so ": ENDE" defines no label.
  for (size_t i = 1; i < trimmed.size() && !IsBlank(trimmed[i]); ++i) label += trimmed[i];
  return label;
}

bool FindLabel(const Text& path, const Text& label, uint32_t& offset) {
  const Text wanted = LabelKey(label);
  uint32_t at = 0;
  for (;;) {
    Text line;
    uint32_t next = 0;
    bool tooLong = false;
    // A missing file also counts as a label not found. A kLine has used at least one byte, so
    // `next` lies beyond `at` and the search moves forward.
    if (ReadBatchLine(path, at, line, next, tooLong) != BatchRead::kLine) return false;
    const Text defined = LabelOf(line);
    // The first match from the top of the file wins when several labels share their first eight
    // characters.
    if (!defined.empty() && LabelKey(defined) == wanted) {
      offset = next;
      return true;
    }
    at = next;
  }
}

}  // namespace shell
