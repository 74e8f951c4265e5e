#include "shell/text_rules.h"

#include <cstdio>
#include <cstring>

namespace shell {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Characters that end the name of an internal command.
bool EndsCommandName(char c) { return std::strchr(" \t/\\.,;=+:\"<>|[]", c) != nullptr; }

// Characters that end a program's name: a path holds '\', ':' and '.'.
bool EndsProgramName(char c) { return std::strchr(" \t/,;=+\"<>|", c) != nullptr; }

// Digits only, at most four of them.
bool SmallNumber(const Text& text, uint16_t& value) {
  if (text.empty() || text.size() > 4) return false;
  value = 0;
  for (char c : text) {
    if (!IsDigit(c)) return false;
    value = static_cast<uint16_t>(value * 10 + (c - '0'));
  }
  return true;
}

std::vector<Text> SplitAt(const Text& text, const char* separators) {
  std::vector<Text> parts(1);
  for (char c : text) {
    if (std::strchr(separators, c)) {
      parts.emplace_back();
    } else {
      parts.back() += c;
    }
  }
  return parts;
}

// One part of a wildcard target (name or extension) applied to the source's part.
Text TargetPart(const Text& source, const Text& pattern) {
  Text part;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '*') {
      if (i < source.size()) part += source.substr(i);
      break;
    }
    if (pattern[i] == '?') {
      if (i < source.size()) part += source[i];
    } else {
      part += pattern[i];
    }
  }
  return part;
}

}  // namespace

Text LowerCase(const Text& text) {
  Text lower = text;
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

bool SameWord(const Text& a, const Text& b) { return UpperCase(a) == UpperCase(b); }

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

Text TrimLeft(const Text& text) {
  size_t start = 0;
  while (start < text.size() && IsBlank(text[start])) ++start;
  return text.substr(start);
}

Text Trim(const Text& text) {
  Text trimmed = TrimLeft(text);
  while (!trimmed.empty() && IsBlank(trimmed.back())) trimmed.pop_back();
  return trimmed;
}

const Text* FindVariable(const Environment& environment, const Text& name) {
  const Text wanted = UpperCase(name);
  for (const auto& variable : environment) {
    if (variable.first == wanted) return &variable.second;
  }
  return nullptr;
}

void SetVariable(Environment& environment, const Text& name, const Text& value) {
  const Text key = UpperCase(name);
  for (auto it = environment.begin(); it != environment.end(); ++it) {
    if (it->first != key) continue;
    if (value.empty()) {
      environment.erase(it);
    } else {
      it->second = value;
    }
    return;
  }
  if (!value.empty()) environment.emplace_back(key, value);
}

Text ExpandBatchLine(const Text& line, const std::vector<Text>& params,
                     const Environment& environment) {
  Text expanded;
  size_t i = 0;
  while (i < line.size()) {
    if (line[i] != '%') {
      expanded += line[i++];
      continue;
    }
    if (i + 1 >= line.size()) break;  // a lone % at the end
    const char next = line[i + 1];
    if (next == '%') {
      expanded += '%';
      i += 2;
    } else if (IsDigit(next)) {
      const size_t index = static_cast<size_t>(next - '0');
      if (index < params.size()) expanded += params[index];
      i += 2;
    } else {
      const size_t close = line.find('%', i + 1);
      if (close == Text::npos) {
        ++i;  // the % is dropped, the rest stays
        continue;
      }
      if (const Text* value = FindVariable(environment, line.substr(i + 1, close - i - 1)))
        expanded += *value;
      i = close + 1;
    }
  }
  return expanded;
}

Text CommandNamePart(const Text& line) {
  Text name;
  for (char c : line) {
    if (EndsCommandName(c)) break;
    name += c;
  }
  return name;
}

CommandWord SplitCommandWord(const Text& line) {
  size_t end = 0;
  while (end < line.size() && !EndsProgramName(line[end])) ++end;
  if (end == 0 && !line.empty()) end = 1;  // a line that starts with a switch or a quote
  return {line.substr(0, end), line.substr(end)};
}

std::vector<Text> SplitWords(const Text& text) {
  std::vector<Text> words;
  Text word;
  for (char c : text) {
    if (IsBlank(c) || c == ',' || c == ';' || c == '=') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

std::vector<Text> SplitWordsAndSwitches(const Text& text) {
  Text spaced;
  for (char c : text) spaced += c == '/' ? Text(" /") : Text(1, c);
  return SplitWords(spaced);
}

Text PromptText(const Text& code, const PromptFacts& facts) {
  Text text;
  for (size_t i = 0; i < code.size(); ++i) {
    if (code[i] != '$') {
      text += code[i];
      continue;
    }
    if (++i >= code.size()) break;
    switch (UpperCase(Text(1, code[i]))[0]) {
      case 'P': text += facts.currentDirectory; break;
      case 'N': text += facts.currentDirectory.substr(0, 1); break;
      case 'G': text += '>'; break;
      case 'L': text += '<'; break;
      case 'B': text += '|'; break;
      case 'Q': text += '='; break;
      case '$': text += '$'; break;
      case '_': text += "\r\n"; break;
      case 'D': text += DateText(facts.date); break;
      case 'T': text += TimeText(facts.time); break;
      case 'V': text += kDosVersion; break;
      case 'H':
        if (!text.empty() && text.back() != '\n') text.pop_back();
        break;
      case 'E': text += '\x1b'; break;
      default: break;
    }
  }
  return text;
}

Text DateText(const platform::Date& date) {
  static const char* const kWeekdays[] = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};
  char text[32];
  std::snprintf(text, sizeof text, "%s %02u.%02u.%04u", kWeekdays[date.weekday % 7],
                date.day % 100u, date.month % 100u, date.year % 10000u);
  return text;
}

Text TimeText(const platform::Time& time) {
  char text[32];
  std::snprintf(text, sizeof text, "%02u:%02u:%02u,%02u", time.hour % 100u, time.minute % 100u,
                time.second % 100u, time.hundredths % 100u);
  return text;
}

bool ParseDateText(const Text& text, uint16_t& year, uint16_t& month, uint16_t& day) {
  const std::vector<Text> parts = SplitAt(Trim(text), ".-/");
  if (parts.size() != 3 || parts[0].size() > 2 || parts[1].size() > 2) return false;
  if (!SmallNumber(parts[0], day) || !SmallNumber(parts[1], month) || !SmallNumber(parts[2], year))
    return false;
  if (parts[2].size() == 2) {
    year = static_cast<uint16_t>(year < 80 ? 2000 + year : 1900 + year);
  } else if (parts[2].size() != 4) {
    return false;
  }
  return true;
}

bool ParseTimeText(const Text& text, uint16_t& hour, uint16_t& minute, uint16_t& second,
                   uint16_t& hundredths) {
  const std::vector<Text> parts = SplitAt(Trim(text), ":.,");
  if (parts.size() > 4) return false;
  uint16_t values[4] = {0, 0, 0, 0};
  for (size_t i = 0; i < parts.size(); ++i) {
    if (parts[i].size() > 2 || !SmallNumber(parts[i], values[i])) return false;
  }
  if (parts.size() == 4 && parts[3].size() == 1) values[3] = static_cast<uint16_t>(values[3] * 10);
  hour = values[0];
  minute = values[1];
  second = values[2];
  hundredths = values[3];
  return true;
}

Text VolumeSerial(char driveLetter) {
  // Multiplied by a large odd number, so that neighbouring letters differ in every digit.
  const uint32_t serial = static_cast<uint32_t>(static_cast<uint8_t>(driveLetter)) * 2654435761u;
  char text[16];
  std::snprintf(text, sizeof text, "%04X-%04X", static_cast<unsigned>(serial >> 16),
                static_cast<unsigned>(serial & 0xFFFF));
  return text;
}

Text GroupedNumber(uint64_t value) {
  Text digits = std::to_string(value);
  Text grouped;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += '.';
    grouped += digits[i];
  }
  return grouped;
}

bool HasWildcards(const Text& name) { return name.find_first_of("*?") != Text::npos; }

Text PatternDirectory(const Text& path) {
  const size_t last = path.find_last_of("\\/:");
  return last == Text::npos ? Text() : path.substr(0, last + 1);
}

Text TargetName(const Text& source, const Text& targetPattern) {
  if (!HasWildcards(targetPattern)) return targetPattern;
  const size_t sourceDot = source.rfind('.');
  const Text sourceBase = source.substr(0, sourceDot);
  const Text sourceExt = sourceDot == Text::npos ? Text() : source.substr(sourceDot + 1);
  const size_t patternDot = targetPattern.find('.');
  const Text base = TargetPart(sourceBase, targetPattern.substr(0, patternDot));
  const Text ext = patternDot == Text::npos
                       ? Text()
                       : TargetPart(sourceExt, targetPattern.substr(patternDot + 1));
  return ext.empty() ? base : base + "." + ext;
}

}  // namespace shell
