#include "shell/prompt/doskey_memory.h"

namespace shell {

namespace {

constexpr char kEnd = '\0';  // between the entries; typed lines hold no control character

uint32_t LineBytes(const Text& line) { return static_cast<uint32_t>(line.size() + 1); }
uint32_t MacroBytes(const std::pair<Text, Text>& macro) {
  return static_cast<uint32_t>(macro.first.size() + macro.second.size() + 2);
}

uint32_t MacrosBytes(const DoskeyMemory& memory) {
  uint32_t bytes = 0;
  for (const auto& macro : memory.macros) bytes += MacroBytes(macro);
  return bytes;
}

void DropOldLines(DoskeyMemory& memory) {
  while (!memory.history.empty() && DoskeyBytesUsed(memory) > memory.bufferBytes)
    memory.history.erase(memory.history.begin());
}

// A macro's text for the words given: $1..$9, $*, $G $L $B $$; $T parts the commands.
std::vector<Text> MacroCommands(const Text& text, const std::vector<Text>& words, const Text& all) {
  std::vector<Text> commands(1);
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '$' || i + 1 >= text.size()) {
      commands.back() += text[i];
      continue;
    }
    const char code = UpperCase(Text(1, text[++i]))[0];
    if (code >= '1' && code <= '9') {
      const size_t index = static_cast<size_t>(code - '1');
      if (index < words.size()) commands.back() += words[index];
    } else if (code == '*') {
      commands.back() += all;
    } else if (code == 'T') {
      commands.emplace_back();
    } else if (code == 'G') {
      commands.back() += '>';
    } else if (code == 'L') {
      commands.back() += '<';
    } else if (code == 'B') {
      commands.back() += '|';
    } else if (code == '$') {
      commands.back() += '$';
    } else {
      commands.back() += '$';
      commands.back() += text[i];
    }
  }
  return commands;
}

}  // namespace

Text EncodeDoskey(const DoskeyMemory& memory) {
  Text data =
      "B" + std::to_string(memory.bufferBytes) + kEnd + (memory.insert ? "I1" : "I0") + kEnd;
  for (const Text& line : memory.history) data += "H" + line + kEnd;
  for (const auto& macro : memory.macros) data += "M" + macro.first + "=" + macro.second + kEnd;
  return data;
}

bool DecodeDoskey(const Text& data, DoskeyMemory& memory) {
  DoskeyMemory read;
  bool sized = false;
  size_t start = 0;
  while (start < data.size()) {
    const size_t end = data.find(kEnd, start);
    if (end == Text::npos) break;
    const Text entry = data.substr(start, end - start);
    start = end + 1;
    const Text value = entry.empty() ? Text() : entry.substr(1);
    if (entry.empty()) return false;
    if (entry[0] == 'B' && !value.empty() && value.size() <= 5 &&
        value.find_first_not_of("0123456789") == Text::npos) {
      read.bufferBytes = static_cast<uint32_t>(std::stoul(value));
      sized = read.bufferBytes >= kDoskeyMinBuffer && read.bufferBytes <= kDoskeyMaxBuffer;
    } else if (entry[0] == 'I' && (value == "0" || value == "1")) {
      read.insert = value == "1";
    } else if (entry[0] == 'H') {
      read.history.push_back(value);
    } else if (entry[0] == 'M' && value.find('=') != Text::npos && value.find('=') > 0) {
      read.macros.emplace_back(value.substr(0, value.find('=')), value.substr(value.find('=') + 1));
    } else {
      return false;
    }
  }
  if (!sized || start != data.size()) return false;
  memory = std::move(read);
  return true;
}

uint32_t DoskeyBytesUsed(const DoskeyMemory& memory) {
  uint32_t bytes = MacrosBytes(memory);
  for (const Text& line : memory.history) bytes += LineBytes(line);
  return bytes;
}

void RememberLine(DoskeyMemory& memory, const Text& line) {
  if (Trim(line).empty() || (!memory.history.empty() && memory.history.back() == line)) return;
  if (LineBytes(line) + MacrosBytes(memory) > memory.bufferBytes) return;
  memory.history.push_back(line);
  DropOldLines(memory);
}

bool DefineMacro(DoskeyMemory& memory, const Text& name, const Text& text) {
  const Text key = UpperCase(name);
  DoskeyMemory changed = memory;
  auto& macros = changed.macros;
  for (auto it = macros.begin(); it != macros.end(); ++it) {
    if (it->first == key) {
      macros.erase(it);
      break;
    }
  }
  if (!text.empty()) macros.emplace_back(key, text);
  if (MacrosBytes(changed) > changed.bufferBytes) return false;
  DropOldLines(changed);
  memory = std::move(changed);
  return true;
}

std::vector<Text> ExpandMacro(const DoskeyMemory& memory, const Text& line) {
  if (line.empty() || IsBlank(line[0])) return {line};
  size_t end = 0;
  while (end < line.size() && !IsBlank(line[end])) ++end;
  const Text name = UpperCase(line.substr(0, end));
  for (const auto& macro : memory.macros) {
    if (macro.first != name) continue;
    const Text all = Trim(line.substr(end));
    std::vector<Text> words;
    for (size_t i = 0; i < all.size();) {
      size_t stop = i;
      while (stop < all.size() && !IsBlank(all[stop])) ++stop;
      words.push_back(all.substr(i, stop - i));
      i = stop;
      while (i < all.size() && IsBlank(all[i])) ++i;
    }
    return MacroCommands(macro.second, words, all);
  }
  return {line};
}

}  // namespace shell
