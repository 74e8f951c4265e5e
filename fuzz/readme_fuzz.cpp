// The README pager's line reading on any file: the text read as the platform's text files read
// it, each line prepared for the pager. Properties: the lines are those of the text up to its
// Ctrl-Z (a line ends at CR, an LF after it belongs to the end), at most 450, each a blank and at
// most 78 characters of its line, with no tab left.

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_machine.h"
#include "installer/installer_flow.h"
#include "installer/installer_state.h"
#include "installer/readme_rules.h"

namespace {

// The lines as the format defines them, cut to what the pager keeps.
std::vector<std::string> Lines(const std::string& file) {
  const std::string text = file.substr(0, file.find('\x1A'));
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos < text.size() && lines.size() < static_cast<size_t>(installer::kReadmeMaxLines)) {
    size_t end = text.find('\r', pos);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(pos, std::min(end - pos, installer::kReadmeLineLimit)));
    pos = end + 1;
    if (end < text.size() && pos < text.size() && text[pos] == '\n') ++pos;
  }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::FuzzMachine& machine = fuzz::TheFuzzMachine();
  const std::string file(reinterpret_cast<const char*>(data), std::min<size_t>(size, 65536));
  {
    std::ofstream out(machine.cRoot + "/LIESMICH.TXT", std::ios::binary | std::ios::trunc);
    out << file;
  }
  FUZZ_CHECK(installer::LoadReadme("C:\\LIESMICH.TXT"));
  const std::vector<std::string> expected = Lines(file);
  FUZZ_CHECK(installer::readme.ReadmeLineCount == static_cast<int16_t>(expected.size()));
  for (size_t i = 0; i < expected.size(); ++i) {
    const std::string& line = installer::readme.ReadmeLines[i + 1];
    FUZZ_CHECK(line.size() <= installer::kReadmeLineLimit + 1 && !line.empty() && line[0] == ' ');
    FUZZ_CHECK(line.find('\t') == std::string::npos);
    FUZZ_CHECK(line == installer::PrepareReadmeLine(expected[i]));
  }
  return 0;
}
