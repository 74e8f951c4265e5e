#include "shell/console_io.h"

namespace shell {

namespace {

struct OutputSink {
  bool active = false;
  bool swallow = false;
  platform::File file;
  unsigned column = 0;
};

OutputSink& Sink() {
  static OutputSink sink;
  return sink;
}

bool IsDevice(const Text& target, const char* device) {
  const Text name = UpperCase(platform::SplitPath(target).name);
  return name == device;
}

}  // namespace

void Out(const Text& text) {
  OutputSink& sink = Sink();
  if (!sink.active) {
    platform::WriteText(text);
    return;
  }
  for (char c : text) sink.column = c == '\r' || c == '\n' ? 0 : sink.column + 1;
  if (sink.swallow || text.empty()) return;
  uint32_t written = 0;
  platform::IgnoreResult(
      platform::WriteBlock(sink.file, text.data(), static_cast<uint32_t>(text.size()), written),
      "a full disk cuts the redirected output short, as it does in DOS");
}

void Say(const Text& text) { Out(text + "\r\n"); }

unsigned OutColumn() { return Sink().active ? Sink().column : platform::WhereX() - 1u; }

Redirection::Redirection(const Text& target, bool append) {
  OutputSink& sink = Sink();
  if (target.empty() || sink.active || IsDevice(target, "CON")) return;  // an inner command line keeps the outer target
  sink = OutputSink();
  if (IsDevice(target, "NUL") || IsDevice(target, "PRN")) {
    sink.swallow = true;
  } else {
    uint32_t size = 0;
    const bool opened = append && platform::OpenFile(target, platform::FileAccess::kReadWrite, sink.file) == platform::kOk;
    if (opened) {
      ok_ = platform::GetFileSize(sink.file, size) == platform::kOk && platform::SeekFile(sink.file, size) == platform::kOk;
    } else {
      ok_ = platform::CreateFile(target, sink.file) == platform::kOk;
    }
    if (!ok_) {
      if (sink.file.handle >= 0) {
        platform::IgnoreResult(platform::CloseFile(sink.file), "the redirection failed already");
      }
      return;
    }
  }
  sink.active = true;
  active_ = true;
}

Redirection::~Redirection() {
  if (!active_) return;
  OutputSink& sink = Sink();
  if (!sink.swallow) platform::IgnoreResult(platform::CloseFile(sink.file), "the output is written");
  sink = OutputSink();
}

Redirections SplitRedirections(const Text& line) {
  Redirections parts;
  bool quoted = false;
  size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (c == '"') quoted = !quoted;
    if (quoted || (c != '>' && c != '<')) {
      parts.line += c;
      ++i;
      continue;
    }
    const bool output = c == '>';
    const bool append = output && i + 1 < line.size() && line[i + 1] == '>';
    i += append ? 2 : 1;
    while (i < line.size() && IsBlank(line[i])) ++i;
    Text target;
    while (i < line.size() && !IsBlank(line[i]) && line[i] != '>' && line[i] != '<') target += line[i++];
    if (output) {
      parts.output = target;
      parts.append = append;
    }
  }
  return parts;
}

void WholeScreen() {
  const platform::Rect window = platform::GetTextWindow();
  const auto column = static_cast<uint8_t>(window.left + platform::WhereX() - 1);
  const auto row = static_cast<uint8_t>(window.top + platform::WhereY() - 1);
  if (window.left == 1 && window.top == 1 && window.right == platform::ScreenColumns() && window.bottom == 25) return;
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
  Text parts = rest.empty() || (rest[0] != '\\' && rest[0] != '/') ? current.substr(2) + "\\" + rest : rest;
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
