#include "installer/path_rules.h"

#include "screenkit/kit.h"

namespace installer {

void StripTrailingBackslash(Text& path) {
  if (!path.empty() && path.back() == '\\') path.pop_back();
}

namespace {

// AsciiCapital, and besides it the nine accented letters (path_rules.h).
uint8_t UpperCaseCode(uint8_t code) {
  switch (code) {
    case 129: return 154;  // ü
    case 130: return 144;  // é
    case 131: return 182;  // â
    case 132: return 142;  // ä
    case 133: return 183;  // à
    case 136: return 210;  // ê
    case 138: return 212;  // è
    case 147: return 226;  // ô
    case 148: return 153;  // ö
    default: return platform::AsciiCapital(code);
  }
}

}  // namespace

Text UpperCasePath(const Text& text) {
  Text upper = text.substr(0, 255);
  for (char& c : upper) c = static_cast<char>(UpperCaseCode(static_cast<uint8_t>(c)));
  return upper;
}

std::vector<Text> TargetPrefixes(const Text& targetDir) {
  std::vector<Text> prefixes;
  const size_t n = targetDir.size();
  for (size_t pos = 5; pos + 1 <= n; ++pos) {  // 1-based positions 5 .. n - 1
    if (targetDir[pos - 1] == '\\') prefixes.push_back(targetDir.substr(0, pos - 1));
  }
  prefixes.push_back(targetDir);
  return prefixes;
}

PathEdit StartPathEdit(const Text& defaultPath) {
  PathEdit edit;
  edit.text = defaultPath.substr(0, kPathTextLimit);
  if (edit.text.size() > 3) StripTrailingBackslash(edit.text);
  edit.pos = edit.text.size() + 1;
  return edit;
}

bool PathEntryAcceptable(const Text& text) {
  return text.size() > 2 && text[1] == ':' && text[2] == '\\';
}

void ApplyPathKey(PathEdit& edit, uint8_t key, uint8_t scanCode) {
  using screenkit::kClickKey;
  using screenkit::kExtendedKey;
  Text& s = edit.text;
  if (key >= 32 && s.size() < kPathEntryLimit) {
    s.insert(edit.pos - 1, 1, static_cast<char>(key));
    ++edit.pos;
  }
  if (key == platform::kKeyEsc) edit.escaped = true;
  if (key == platform::kKeyBackspace && edit.pos > 1) {
    --edit.pos;
    s.erase(edit.pos - 1, 1);
  }
  if (key == kExtendedKey) {
    switch (scanCode) {
      case platform::kScanHome: edit.pos = 1; break;
      case platform::kScanEnd: edit.pos = s.size() + 1; break;
      case platform::kScanLeft:
        if (edit.pos > 1) --edit.pos;
        break;
      case platform::kScanRight:
        if (edit.pos <= s.size()) ++edit.pos;
        break;
      case platform::kScanDel:
        if (edit.pos <= s.size()) s.erase(edit.pos - 1, 1);
        break;
      default: break;
    }
  }
  if (((key == platform::kKeyEnter || key == kClickKey) && PathEntryAcceptable(s)) ||
      key == platform::kKeyEsc) {
    edit.done = true;
  }
}

ProgressFigures ProgressAfterFile(uint8_t i, uint8_t count) {
  ProgressFigures figures;
  if (count == 0) return figures;
  const unsigned w = (2u * 45u + count) / (2u * count);
  figures.blocks = static_cast<uint16_t>(i * w);
  figures.percent = static_cast<uint16_t>((2u * 100u * i + count) / (2u * count));
  return figures;
}

}  // namespace installer
