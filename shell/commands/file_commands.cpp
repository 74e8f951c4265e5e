// TYPE, DEL, REN and COPY.
#include "platform/dos_system.h"
#include "shell/base/console_io.h"
#include "shell/base/messages.h"
#include "shell/base/questions.h"
#include "shell/commands/commands.h"

namespace shell {

namespace {

using platform::kOk;

constexpr uint8_t kCtrlZ = 26;
constexpr uint32_t kChunk = 4096;

// "C:\X" and "C:\X\" both give "C:\X\"; "C:" stays "C:".
Text WithSeparator(const Text& dir) {
  if (dir.empty()) return dir;
  const char last = dir.back();
  return last == '\\' || last == '/' || last == ':' ? dir : dir + "\\";
}

// The files a pattern names (a directory stands for all its files), in name order.
std::vector<Text> MatchingFiles(const Text& pattern, Text& dir) {
  Text search = IsDirectory(pattern) ? WithSeparator(pattern) + "*.*" : pattern;
  dir = platform::SplitPath(search).dir;
  return FoundNames(search);
}

// Appends the bytes of `source` to the open `target`; false with a message when it fails.
bool AppendFile(const Text& source, platform::File target) {
  platform::File in;
  if (platform::OpenFile(source, platform::FileAccess::kRead, in) != kOk) {
    Say(messages::kFileNotFound + Text(" - ") + source);
    return false;
  }
  uint8_t buffer[kChunk];
  bool ok = true;
  for (;;) {
    uint32_t got = 0;
    if (platform::ReadBlock(in, buffer, kChunk, got) != kOk) {
      ok = false;
      Say(messages::kAccessDenied);
      break;
    }
    if (got == 0) break;
    uint32_t written = 0;
    if (platform::WriteBlock(target, buffer, got, written) != kOk || written != got) {
      ok = false;
      Say(messages::kDiskFull);
      break;
    }
  }
  platform::IgnoreResult(platform::CloseFile(in), "only read");
  return ok;
}

const char* CreateFailure(int result, const Text& target) {
  if (result == platform::kInvalidDrive || AbsolutePath(target).empty()) return messages::kBadDrive;
  if (result == platform::kPathNotFound) return messages::kBadDirectory;
  return messages::kAccessDenied;
}

// Copies `sources` into `target` (several are joined); `keepStamp` gives the copy the stamp of
// its one source.
bool CopyInto(const std::vector<Text>& sources, const Text& target, bool keepStamp) {
  platform::File out;
  if (int result = platform::CreateFile(target, out); result != kOk) {
    Say(CreateFailure(result, target));
    return false;
  }
  bool ok = true;
  for (const Text& source : sources) {
    if (!(ok = AppendFile(source, out))) break;
  }
  if (ok && keepStamp && sources.size() == 1) {
    platform::File in;
    uint32_t stamp = 0;
    if (platform::OpenFile(sources[0], platform::FileAccess::kRead, in) == kOk) {
      if (platform::GetFileStamp(in, stamp) == kOk) {
        platform::IgnoreResult(platform::SetFileStamp(out, stamp),
                               "the copy stands, newly stamped");
      }
      platform::IgnoreResult(platform::CloseFile(in), "only read");
    }
  }
  platform::IgnoreResult(platform::CloseFile(out), "what was written is on the disk");
  if (!ok) platform::IgnoreResult(platform::DeleteFile(target), "no half copy stays, if it can go");
  return ok;
}

// Joins `sources` into `destination`; a destination that is the first source is appended to,
// as "COPY A+B" does.
bool Join(std::vector<Text> sources, const Text& destination) {
  const Text target = AbsolutePath(destination);
  const bool append = !sources.empty() && AbsolutePath(sources[0]) == target;
  if (append) sources.erase(sources.begin());
  std::vector<Text> others;
  for (const Text& source : sources) {
    if (AbsolutePath(source) == target) {
      Say(messages::kCopyOntoItself);
    } else {
      others.push_back(source);
    }
  }
  if (!append) return !others.empty() && CopyInto(others, destination, false);
  platform::File out;
  uint32_t size = 0;
  if (platform::OpenFile(destination, platform::FileAccess::kReadWrite, out) != kOk) {
    Say(messages::kAccessDenied);
    return false;
  }
  bool ok = platform::GetFileSize(out, size) == kOk && platform::SeekFile(out, size) == kOk;
  for (const Text& source : others) {
    if (!(ok = ok && AppendFile(source, out))) break;
  }
  platform::IgnoreResult(platform::CloseFile(out), "what was written is on the disk");
  return ok;
}

std::vector<Text> Words(const Text& args, std::vector<Text>* switches = nullptr) {
  std::vector<Text> words;
  for (const Text& word : SplitWordsAndSwitches(args)) {
    if (word[0] == '/') {
      if (switches) switches->push_back(word);
    } else {
      words.push_back(word);
    }
  }
  return words;
}

// CON in any directory, with any extension, is the console.
bool IsConsole(const Text& name) { return UpperCase(platform::SplitPath(name).name) == "CON"; }

// Whether an existing file may be replaced: asks (Ja/Nein/Alle) while `ask` holds; "Alle"
// stops the questions. False for Nein and for Ctrl-C (then `stopped`). A device (NUL, PRN,
// COM1, ... in any directory) is written to, never replaced: nothing to ask.
bool MayReplace(const Text& target, bool& ask, bool& stopped) {
  if (!ask || IsConsole(target)) return true;
  platform::FileSearch search;
  if (platform::FindFirst(target, 0, search) != kOk ||
      (search.found.attributes & platform::kAttrDevice) != 0)
    return true;
  const char answer = AskKey(AbsolutePath(target) + messages::kOverwrite, "JNA");
  stopped = answer == 0;
  if (answer == 'A') ask = false;
  return answer == 'J' || answer == 'A';
}

// Whether a command has from `fewest` to `most` words; says what is wrong when not.
bool WordsFit(const std::vector<Text>& words, size_t fewest, size_t most) {
  if (words.size() < fewest) {
    Say(messages::kParameterMissing);
    return false;
  }
  if (words.size() > most) {
    Say(messages::kTooManyParameters + Text(" - ") + words[most]);
    return false;
  }
  return true;
}

// The text of a file up to Ctrl-Z, on the output; false with a message when it cannot be read.
bool ShowFile(const Text& path) {
  platform::File file;
  const int opened = HasWildcards(path)
                         ? platform::kFileNotFound
                         : platform::OpenFile(path, platform::FileAccess::kRead, file);
  if (opened != kOk) {
    Say(opened == platform::kAccessDenied ? Text(messages::kAccessDenied)
                                          : messages::kFileNotFound + Text(" - ") + path);
    return false;
  }
  uint8_t buffer[kChunk];
  bool ended = false;
  while (!ended && !CtrlCTyped()) {
    uint32_t got = 0;
    if (platform::ReadBlock(file, buffer, kChunk, got) != kOk || got == 0) break;
    Text text;
    for (uint32_t i = 0; i < got && !ended; ++i) {
      // Tabs go out as they are: the console puts them at every eighth column.
      if (buffer[i] == kCtrlZ) {
        ended = true;
      } else {
        text += static_cast<char>(buffer[i]);
      }
    }
    Out(text);
  }
  platform::IgnoreResult(platform::CloseFile(file), "only read");
  return true;
}

// The lines typed until one holds Ctrl-Z (F6), which ends the text there; false when Ctrl-C
// cancelled them.
bool ReadConsoleText(Text& text) {
  for (;;) {
    bool cancelled = false;
    const Text line = platform::ReadBufferedLine(platform::ReadKey, &cancelled);
    if (cancelled) {
      NoteCtrlC();
      return false;
    }
    const size_t end = line.find(static_cast<char>(kCtrlZ));
    if (end != Text::npos) {
      text += line.substr(0, end);
      return true;
    }
    text += line + "\r\n";
  }
}

// COPY CON file: the typed text, closed by Ctrl-Z as a text copied from a device is.
void CopyFromConsole(const Text& target);

Text CountLine(unsigned count) {
  Text number = std::to_string(count);
  return Text(number.size() < 9 ? 9 - number.size() : 0, ' ') + number + messages::kFilesCopied;
}

void CopyFromConsole(const Text& target) {
  if (target.empty()) {
    Say(messages::kCopyOntoItself);
    Say(CountLine(0));
    return;
  }
  Text text;
  if (!ReadConsoleText(text)) return;
  if (IsConsole(target)) {
    Say(text);
    Say(CountLine(1));
    return;
  }
  text += static_cast<char>(kCtrlZ);
  platform::File out;
  if (int result = platform::CreateFile(target, out); result != kOk) {
    Say(CreateFailure(result, target));
    Say(CountLine(0));
    return;
  }
  uint32_t written = 0;
  const bool whole =
      platform::WriteBlock(out, text.data(), static_cast<uint32_t>(text.size()), written) == kOk &&
      written == text.size();
  platform::IgnoreResult(platform::CloseFile(out), "what was written is on the disk");
  if (!whole) {
    Say(messages::kDiskFull);
    platform::IgnoreResult(platform::DeleteFile(target), "no half copy stays, if it can go");
  }
  Say(CountLine(whole ? 1 : 0));
}

}  // namespace

void Type(const Text& args) {
  const std::vector<Text> words = Words(args);
  if (!WordsFit(words, 1, 1)) return;
  ShowFile(words[0]);
  if (OutColumn() != 0) Say("");
}

void Delete(const Text& args) {
  std::vector<Text> switches;
  const std::vector<Text> words = Words(args, &switches);
  if (!WordsFit(words, 1, 1)) return;
  // /P asks for each file, so the question for all of them is not needed.
  const bool askEach = !switches.empty();
  Text dir;
  const std::vector<Text> names = MatchingFiles(words[0], dir);
  const Text searched =
      IsDirectory(words[0])
          ? Text("*.*")
          : UpperCase(platform::SplitPath(words[0]).name + platform::SplitPath(words[0]).ext);
  if (!askEach && (searched == "*.*" || searched == "????????.???")) {
    Say(messages::kDeleteAll);
    if (!AskYesNo(messages::kAreYouSure)) return;
  }
  if (names.empty()) {
    Say(messages::kFileNotFound);
    return;
  }
  for (const Text& name : names) {
    if (askEach) {
      const char answer = AskKey(AbsolutePath(dir + name) + messages::kDeleteThisOne, "JN");
      if (answer == 0) return;
      if (answer == 'N') continue;
    }
    if (platform::DeleteFile(dir + name) != kOk) Say(messages::kAccessDenied + Text(" - ") + name);
  }
}

void Rename(const Text& args) {
  const std::vector<Text> words = Words(args);
  if (!WordsFit(words, 2, 2)) return;
  if (words[1].find_first_of("\\/:") != Text::npos) {
    Say(messages::kBadParameter + words[1]);
    return;
  }
  Text dir = platform::SplitPath(words[0]).dir;
  const std::vector<Text> names = FoundNames(words[0]);
  if (names.empty()) Say(messages::kDuplicateOrMissing);
  for (const Text& name : names) {
    if (platform::RenameFile(dir + name, dir + TargetName(name, UpperCase(words[1]))) != kOk) {
      Say(messages::kDuplicateOrMissing);
    }
  }
}

void Copy(const Text& args, bool askToOverwrite) {
  // Blanks around a '+' do not part the words: "A + B" is "A+B".
  Text joined;
  for (size_t i = 0; i < args.size(); ++i) {
    if (IsBlank(args[i])) {
      size_t next = i;
      while (next < args.size() && IsBlank(args[next])) ++next;
      if ((next < args.size() && args[next] == '+') || (!joined.empty() && joined.back() == '+')) {
        i = next - 1;
        continue;
      }
    }
    joined += args[i];
  }
  std::vector<Text> switches;
  const std::vector<Text> words = Words(joined, &switches);
  if (!WordsFit(words, 1, 2)) return;
  bool ask = askToOverwrite;
  for (const Text& word : switches) {
    if (SameWord(word, "/Y")) ask = false;
    if (SameWord(word, "/-Y")) ask = true;
  }
  bool stopped = false;
  if (IsConsole(words[0])) {
    CopyFromConsole(words.size() > 1 ? words[1] : Text());
    return;
  }
  if (words[0].find('+') != Text::npos) {
    // A+B[+...]: the files are joined into the destination, by default into the first.
    std::vector<Text> sources;
    Text first;
    size_t start = 0;
    while (start <= words[0].size()) {
      size_t end = words[0].find('+', start);
      if (end == Text::npos) end = words[0].size();
      const Text part = words[0].substr(start, end - start);
      start = end + 1;
      if (part.empty()) continue;
      if (first.empty()) first = part;
      Text dir;
      const std::vector<Text> names = MatchingFiles(part, dir);
      if (names.empty()) Say(messages::kFileNotFound + Text(" - ") + part);
      for (const Text& name : names) sources.push_back(dir + name);
    }
    const Text destination = words.size() > 1 ? words[1] : first;
    const bool appends = !sources.empty() && AbsolutePath(sources[0]) == AbsolutePath(destination);
    if (sources.empty() || (!appends && !MayReplace(destination, ask, stopped))) {
      if (!stopped) Say(CountLine(0));
      return;
    }
    Say(CountLine(Join(sources, destination) ? 1 : 0));
    return;
  }
  Text sourceDir;
  const std::vector<Text> names = MatchingFiles(words[0], sourceDir);
  if (names.empty()) {
    Say(messages::kFileNotFound + Text(" - ") + words[0]);
    Say(CountLine(0));
    return;
  }
  const Text destination = words.size() > 1 ? words[1] : Text(".");
  const bool intoDirectory =
      IsDirectory(destination) || destination.back() == '\\' || destination.back() == ':';
  const bool listNames = names.size() > 1 || HasWildcards(words[0]);
  if (IsConsole(destination)) {
    unsigned shown = 0;
    for (const Text& name : names) {
      if (listNames) Say(sourceDir + name);
      if (ShowFile(sourceDir + name)) ++shown;
      if (OutColumn() != 0) Say("");
    }
    Say(CountLine(shown));
    return;
  }
  if (!intoDirectory && !HasWildcards(destination) && names.size() > 1) {
    // Several files onto one name are joined into it.
    std::vector<Text> sources;
    for (const Text& name : names) {
      Say(sourceDir + name);
      sources.push_back(sourceDir + name);
    }
    const bool appends = AbsolutePath(sources[0]) == AbsolutePath(destination);
    if (!appends && !MayReplace(destination, ask, stopped)) {
      if (!stopped) Say(CountLine(0));
      return;
    }
    Say(CountLine(Join(sources, destination) ? 1 : 0));
    return;
  }
  const Text targetDir =
      intoDirectory ? WithSeparator(destination) : platform::SplitPath(destination).dir;
  const Text targetName =
      intoDirectory
          ? Text("*.*")
          : UpperCase(platform::SplitPath(destination).name + platform::SplitPath(destination).ext);
  unsigned copied = 0;
  for (const Text& name : names) {
    const Text source = sourceDir + name;
    const Text target = targetDir + TargetName(name, targetName);
    if (listNames) Say(source);
    if (AbsolutePath(source) == AbsolutePath(target)) {
      Say(messages::kCopyOntoItself);
      continue;
    }
    if (!MayReplace(target, ask, stopped)) {
      if (stopped) return;
      continue;
    }
    if (!CopyInto({source}, target, true)) break;
    ++copied;
  }
  Say(CountLine(copied));
}

}  // namespace shell
