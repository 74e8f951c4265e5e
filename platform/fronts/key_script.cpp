// Key scripts: the keys, clicks, mouse moves and waits of a headless run, written as text.
#include <algorithm>
#include <cctype>
#include <string>

#include "platform/core/cp437.h"
#include "platform/core/key_codes.h"
#include "platform/run_texts.h"

namespace platform {
namespace {

using internal::CtrlLetter;
using internal::FunctionKeyScan;
using internal::LetterScan;
using internal::ScanCodeOf;
using Kind = ScriptItem::Kind;

struct NamedKey {
  const char* name;
  Kind kind;
  uint8_t code;
};
constexpr NamedKey kNamedKeys[] = {
    {"Enter", Kind::kKey, kKeyEnter},
    {"Esc", Kind::kKey, kKeyEsc},
    {"BS", Kind::kKey, kKeyBackspace},
    {"Tab", Kind::kKey, kKeyTab},
    {"Lt", Kind::kKey, '<'},
    {"Up", Kind::kExtendedKey, kScanUp},
    {"Down", Kind::kExtendedKey, kScanDown},
    {"Left", Kind::kExtendedKey, kScanLeft},
    {"Right", Kind::kExtendedKey, kScanRight},
    {"Home", Kind::kExtendedKey, kScanHome},
    {"End", Kind::kExtendedKey, kScanEnd},
    {"PgUp", Kind::kExtendedKey, kScanPgUp},
    {"PgDn", Kind::kExtendedKey, kScanPgDn},
    {"Del", Kind::kExtendedKey, kScanDel},
    {"Click", Kind::kClick, 0},
};

ScriptItem KeyItem(uint8_t character, uint8_t scan) {
  ScriptItem item;
  item.kind = Kind::kKey;
  item.code = character;
  item.scan = scan;
  return item;
}

std::vector<std::string> SplitWords(const std::string& text) {
  std::vector<std::string> words;
  size_t pos = 0;
  while (pos < text.size()) {
    while (pos < text.size() && text[pos] == ' ') ++pos;
    const size_t start = pos;
    while (pos < text.size() && text[pos] != ' ') ++pos;
    if (pos > start) words.push_back(text.substr(start, pos - start));
  }
  return words;
}

// A whole decimal number, optionally signed, within [minimum, maximum].
bool ParseNumber(const std::string& word, bool allowSign, long long minimum, long long maximum,
                 long long& value) {
  size_t pos = 0;
  bool negative = false;
  if (allowSign && pos < word.size() && (word[pos] == '-' || word[pos] == '+')) {
    negative = word[pos] == '-';
    ++pos;
  }
  if (pos == word.size() || word.size() - pos > 12) return false;
  long long number = 0;
  for (; pos < word.size(); ++pos) {
    if (!std::isdigit(static_cast<unsigned char>(word[pos]))) return false;
    number = number * 10 + (word[pos] - '0');
  }
  value = negative ? -number : number;
  return value >= minimum && value <= maximum;
}

bool SameName(const std::string& a, const char* b) {
  const std::string other = b;
  if (a.size() != other.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(other[i]))) {
      return false;
    }
  }
  return true;
}

// "HH:MM:SS" as ms after midnight.
bool ParseTimeOfDay(const std::string& word, uint32_t& ms) {
  if (word.size() != 8 || word[2] != ':' || word[5] != ':') return false;
  long long hour = 0, minute = 0, second = 0;
  if (!ParseNumber(word.substr(0, 2), false, 0, 23, hour) ||
      !ParseNumber(word.substr(3, 2), false, 0, 59, minute) ||
      !ParseNumber(word.substr(6, 2), false, 0, 59, second)) {
    return false;
  }
  ms = static_cast<uint32_t>(((hour * 60 + minute) * 60 + second) * 1000);
  return true;
}

// A key's name: one of kNamedKeys, F1 to F12, Ctrl-A to Ctrl-Z; false for any other.
bool ParseKeyName(const std::string& name, ScriptItem& item) {
  if (name.size() == 6 && SameName(name.substr(0, 5), "Ctrl-") && LetterScan(name[5]) != 0) {
    item = KeyItem(CtrlLetter(name[5]), LetterScan(name[5]));
    return true;
  }
  long long number = 0;
  if (name.size() >= 2 && (name[0] == 'F' || name[0] == 'f') &&
      ParseNumber(name.substr(1), false, 1, 12, number) && name[1] != '0') {
    item = ScriptItem{};
    item.kind = Kind::kExtendedKey;
    item.code = FunctionKeyScan(static_cast<int>(number));
    return true;
  }
  for (const NamedKey& key : kNamedKeys) {
    if (SameName(name, key.name)) {
      item = ScriptItem{};
      item.kind = key.kind;
      item.code = key.code;
      if (key.kind == Kind::kKey) item.scan = ScanCodeOf(key.code);
      return true;
    }
  }
  return false;
}

// The item of one <...> (without its brackets); false with `error` set.
bool ParseNamed(const std::string& inside, ScriptItem& item, std::string& error) {
  const std::vector<std::string> words = SplitWords(inside);
  const std::string shown = "<" + inside + ">";
  if (words.empty()) {
    error = "empty key name " + shown + " in the key script (write <Lt> for a '<')";
    return false;
  }
  auto malformed = [&](const char* expected) {
    error = "malformed " + shown + " in the key script (expected " + expected + ")";
    return false;
  };
  item = ScriptItem{};
  if (SameName(words[0], "Mouse")) {
    long long dx = 0, dy = 0;
    if (words.size() != 3 || !ParseNumber(words[1], true, -32768, 32767, dx) ||
        !ParseNumber(words[2], true, -32768, 32767, dy)) {
      return malformed("<Mouse DX DY>");
    }
    item.kind = Kind::kMouseMove;
    item.dx = static_cast<int16_t>(dx);
    item.dy = static_cast<int16_t>(dy);
    return true;
  }
  if (SameName(words[0], "Wait")) {
    long long ms = 0;
    if (words.size() != 2 || !ParseNumber(words[1], false, 0, 0xFFFFFFFFLL, ms)) {
      return malformed("<Wait N>");
    }
    item.kind = Kind::kWait;
    item.ms = static_cast<uint32_t>(ms);
    return true;
  }
  if (SameName(words[0], "Until")) {
    if (words.size() != 2 || !ParseTimeOfDay(words[1], item.ms))
      return malformed("<Until HH:MM:SS>");
    item.kind = Kind::kUntil;
    return true;
  }
  if (words.size() == 1 && ParseKeyName(words[0], item)) return true;
  error = "unknown key name " + shown + " in the key script";
  return false;
}

// Length of the UTF-8 sequence led by `lead`; 0 for a byte that cannot lead one.
size_t SequenceLength(uint8_t lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 0;
}

}  // namespace

bool ParseKeyScript(const std::string& script, std::vector<ScriptItem>& items, std::string& error) {
  items.clear();
  error.clear();
  size_t pos = 0;
  while (pos < script.size()) {
    const char ch = script[pos];
    if (ch == '\n' || ch == '\r') {
      ++pos;
      continue;
    }
    if (ch == '<') {
      const size_t close = script.find_first_of(">\n<", pos + 1);
      if (close == std::string::npos || script[close] != '>') {
        const size_t end = close == std::string::npos ? script.size() : close;
        error = "unterminated key name \"" + script.substr(pos, std::min<size_t>(end - pos, 20)) +
                "\" in the key script (write <Lt> for a '<')";
        items.clear();
        return false;
      }
      ScriptItem item;
      if (!ParseNamed(script.substr(pos + 1, close - pos - 1), item, error)) {
        items.clear();
        return false;
      }
      items.push_back(item);
      pos = close + 1;
      continue;
    }
    const size_t length = SequenceLength(static_cast<uint8_t>(ch));
    const std::string character = script.substr(pos, length == 0 ? 1 : length);
    bool wellFormed = length != 0 && character.size() == length;
    for (size_t i = 1; wellFormed && i < length; ++i) {
      wellFormed = (static_cast<uint8_t>(character[i]) & 0xC0) == 0x80;
    }
    std::string converted;
    if (!wellFormed) {
      error = "invalid UTF-8 at byte " + std::to_string(pos + 1) + " of the key script";
      items.clear();
      return false;
    }
    if (!Utf8ToCp437(character, converted) || converted.size() != 1) {
      error = "the character \"" + character + "\" of the key script has no code page 437 form";
      items.clear();
      return false;
    }
    const auto character8 = static_cast<uint8_t>(converted[0]);
    items.push_back(KeyItem(character8, ScanCodeOf(character8)));
    pos += length;
  }
  return true;
}

}  // namespace platform
