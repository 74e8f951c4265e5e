// The start-up file update on any text: the scan, the buffer and the new file. Property: the
// new file is the text up to its Ctrl-Z with the block inserted, every other byte where it was.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "installer/autoexec_rules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> file(
      data, data + std::min<size_t>(size, installer::kAutoexecBufferSize + 64));
  installer::TextReader scanReader = installer::MemoryText(file);
  const installer::AutoexecScan scan = installer::ScanAutoexec(scanReader);
  FUZZ_CHECK(!scan.failed);
  FUZZ_CHECK(scan.insertAfter >= 0 && scan.insertAfter <= scan.lineNumber);
  if (scan.entryFound) return 0;

  installer::TextReader fillReader = installer::MemoryText(file);
  const installer::AutoexecBuffer buffer =
      installer::FillAutoexecBuffer(fillReader, scan.insertAfter);
  FUZZ_CHECK(!buffer.failed);
  const std::vector<uint8_t> text(file.begin(), std::find(file.begin(), file.end(), uint8_t{26}));
  if (buffer.full) {
    FUZZ_CHECK(text.size() >= installer::kAutoexecBufferSize);
    return 0;
  }
  FUZZ_CHECK(buffer.bytes == text);
  FUZZ_CHECK(buffer.headLength <= text.size());

  const installer::Text blockText = installer::InsertedBlock("c:\\taktwerk", (size & 1) != 0);
  const std::vector<uint8_t> block(blockText.begin(), blockText.end());
  const std::vector<uint8_t> composed = installer::ComposeAutoexec(buffer, blockText);
  FUZZ_CHECK(composed.size() == text.size() + block.size());
  const auto head = static_cast<std::ptrdiff_t>(buffer.headLength);
  FUZZ_CHECK(std::equal(text.begin(), text.begin() + head, composed.begin()));
  FUZZ_CHECK(std::equal(block.begin(), block.end(), composed.begin() + head));
  FUZZ_CHECK(std::equal(text.begin() + head, text.end(),
                        composed.begin() + head + static_cast<std::ptrdiff_t>(block.size())));
  return 0;
}
