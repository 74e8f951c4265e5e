// The command interpreter's command lines on any text, typed at its prompt; a first line that
// begins with '/' is its own command line (its switches) instead. Properties (fuzz/shell_run.h):
// no path outside the drive folders is touched or read, and every run ends.

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/shell_run.h"

namespace {

// The text as typed keys: a newline is Enter; '<' and the keys with names are named.
std::string Typed(const std::string& text) {
  static const char* const kUmlauts[] = {"ä", "ö", "ü", "ß", "Ä", "Ö", "Ü", "é"};
  std::string keys;
  for (const char c : text) {
    const auto byte = static_cast<uint8_t>(c);
    if (c == '\n') keys += "<Enter>";
    else if (c == '<')
      keys += "<Lt>";
    else if (c == '\b')
      keys += "<BS>";
    else if (c == '\t')
      keys += "<Tab>";
    else if (c == 0x1B)
      keys += "<Esc>";
    else if (c == 0x7F)
      keys += "<Left>";
    else if (byte >= 0x80)
      keys += kUmlauts[byte % 8];
    else if (byte >= 0x20)
      keys += c;
  }
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 2048) return 0;
  std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> params;
  if (!text.empty() && text[0] == '/') {
    const size_t end = text.find('\n');
    std::istringstream words(text.substr(0, end));
    for (std::string word; words >> word;) params.push_back(word);
    text = end == std::string::npos ? std::string() : text.substr(end + 1);
  }
  fuzz::RunShell(params, Typed(text));
  return 0;
}
