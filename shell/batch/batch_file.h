#pragma once
// Batch files as DOS reads them: one line at a time from a byte offset, the file opened anew
// for each line (so a batch file may change while it runs).

#include <cstdint>

#include "shell/base/text_rules.h"

namespace shell {

enum class BatchRead { kLine, kEnd, kMissing };

// The line at `offset`: at most kMaxLineChars of it (`tooLong` when it held more). A line ends
// at CR (an LF right after belongs to it) or LF; Ctrl-Z or the file's end ends the batch.
BatchRead ReadBatchLine(const Text& path, uint32_t offset, Text& line, uint32_t& nextOffset,
                        bool& tooLong);

// The offset of the line after the label ":label" (its first 8 characters count, case does
// not); false when the file holds no such label.
bool FindLabel(const Text& path, const Text& label, uint32_t& offset);

// The label a line defines ("" when it is none): ":ENDE  rem" gives "ENDE".
Text LabelOf(const Text& line);

}  // namespace shell
