#include "shell/base/console_io.h"

namespace shell {

namespace {

unsigned outColumn = 0;  // of the standard output when it is not the screen

}  // namespace

void Out(const Text& text) {
  if (text.empty()) return;
  for (char c : text) outColumn = c == '\r' || c == '\n' ? 0 : outColumn + 1;
  uint32_t written = 0;
  platform::IgnoreResult(platform::WriteBlock(platform::kStandardOutput, text.data(),
                                              static_cast<uint32_t>(text.size()), written),
                         "a full disk cuts the redirected output short, as it does in DOS");
}

void Say(const Text& text) { Out(text + "\r\n"); }

unsigned OutColumn() {
  return platform::IsConsole(platform::kStandardOutput) ? platform::WhereX() - 1u : outColumn;
}

uint8_t ReadInputKey() {
  constexpr uint8_t kCtrlZ = 26;
  if (!platform::IsConsole(platform::kStandardInput)) {
    uint8_t byte = 0;
    uint32_t got = 0;
    if (platform::ReadBlock(platform::kStandardInput, &byte, 1, got) == platform::kOk && got == 1 &&
        byte != kCtrlZ) {
      return byte;
    }
  }
  return platform::ReadKey();
}

void WholeScreen() {
  const platform::Rect window = platform::GetTextWindow();
  const auto column = static_cast<uint8_t>(window.left + platform::WhereX() - 1);
  const auto row = static_cast<uint8_t>(window.top + platform::WhereY() - 1);
  if (window.left == 1 && window.top == 1 && window.right == platform::ScreenColumns() &&
      window.bottom == 25)
    return;
  platform::SetTextWindow(1, 1, platform::ScreenColumns(), 25);
  platform::GotoXY(column, row);
}

Text AbsolutePath(const Text& path) {
  Text rest = path;
  uint8_t drive = 0;
  if (rest.size() >= 2 && rest[1] == ':') {
    const char letter = UpperCase(rest.substr(0, 1))[0];
    if (letter < 'A' || letter > 'Z') return {};
    drive = static_cast<uint8_t>(letter - 'A' + 1);
    rest.erase(0, 2);
  }
  Text current;
  if (platform::GetCurrentDirectory(drive, current) != platform::kOk) return {};
  Text parts =
      rest.empty() || (rest[0] != '\\' && rest[0] != '/') ? current.substr(2) + "\\" + rest : rest;
  std::vector<Text> names;
  Text name;
  parts += '\\';
  for (char c : parts) {
    if (c != '\\' && c != '/') {
      name += c;
      continue;
    }
    if (name == "..") {
      if (!names.empty()) names.pop_back();
    } else if (!name.empty() && name != ".") {
      names.push_back(UpperCase(name));
    }
    name.clear();
  }
  Text absolute = current.substr(0, 2) + "\\";
  for (size_t i = 0; i < names.size(); ++i) absolute += (i > 0 ? "\\" : "") + names[i];
  return absolute;
}

bool IsDirectory(const Text& path) {
  const Text absolute = AbsolutePath(path);
  if (absolute.size() == 3) return true;  // a root, "C:\"
  if (absolute.empty() || HasWildcards(path)) return false;
  platform::FileSearch search;
  return platform::FindFirst(path, platform::kAttrDirectory, search) == platform::kOk &&
         (search.found.attributes & platform::kAttrDirectory) != 0;
}

std::vector<Text> FoundNames(const Text& pattern) {
  std::vector<Text> names;
  platform::FileSearch found;
  if (platform::FindFirst(pattern, 0, found) != platform::kOk) return names;
  do {
    names.push_back(found.found.name);
  } while (platform::FindNext(found) == platform::kOk);
  return names;
}

}  // namespace shell
