/*
 * Turns the text of CONFIG.SYS into blocks of lines and answers what a start needs to know about
 * them. ParseConfigSys comes first; MenuOf, StartLines and SwitchesOf each walk its result without
 * changing it, and ReadSetting then judges one line at a time. Nothing is kept between calls. A
 * line that makes no sense stops nothing: it comes back from ReadSetting as a bad or unknown
 * setting that still has its line number for the report.
 */
#include "shell/start/config_sys.h"

#include <cstring>

namespace shell {

namespace {

constexpr char kCtrlZ = 26;
constexpr size_t kMaxItemText = 70;

bool IsMenuStatement(const Text& name) {
  return name == "MENUITEM" || name == "SUBMENU" || name == "MENUDEFAULT" || name == "MENUCOLOR";
}

// The text's lines, numbered from 1.
std::vector<Text> Lines(const Text& text) {
  // Starts with one empty line, so back() is valid from the first character on. A text that ends
  // in a line break gives one empty line more, which ParseConfigSys passes over.
  std::vector<Text> lines(1);
  for (size_t i = 0; i < text.size() && text[i] != kCtrlZ; ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      // CR LF is one break. Counted as two, it would double the line numbers in error reports.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      lines.emplace_back();
    } else {
      lines.back() += c;
    }
  }
  return lines;
}

// Reads line[0], so the line must not be empty; ParseConfigSys drops empty lines first. REM needs
// a blank or the line's end after it, so REMOTE=1 is no remark.
bool IsRemark(const Text& line) {
  if (line[0] == ';') return true;
  return SameWord(line.substr(0, 3), "REM") && (line.size() == 3 || IsBlank(line[3]));
}

// NAME[?]=value or NAME[?] value.
ConfigLine SettingLine(const Text& line, unsigned number) {
  // "DEVICE?=C:\A.SYS" gives the name DEVICE, ask set, the text "DEVICE=C:\A.SYS" and the value
  // "C:\A.SYS".
  ConfigLine setting;
  setting.number = number;
  size_t i = 0;
  while (i < line.size() && line[i] != '=' && line[i] != '?' && !IsBlank(line[i])) ++i;
  setting.name = UpperCase(line.substr(0, i));
  while (i < line.size() && IsBlank(line[i])) ++i;
  setting.text = line;
  if (i < line.size() && line[i] == '?') {
    setting.ask = true;
    // The text is still a plain copy of the line here, so i points at the same '?' in both.
    setting.text.erase(i, 1);
    ++i;
  }
  while (i < line.size() && IsBlank(line[i])) ++i;
  // Only one '=' is taken, and only right after the name: "SET A=B" keeps "A=B" as its value.
  if (i < line.size() && line[i] == '=') ++i;
  setting.value = Trim(line.substr(i));
  return setting;
}

const ConfigBlock* FindBlock(const ConfigSys& config, const Text& name) {
  for (const ConfigBlock& block : config.blocks) {
    // Names are compared as they are, so callers pass upper case. The first block of a name wins,
    // and an empty name finds nothing, which keeps "INCLUDE=" from pulling in the lines before the
    // first block.
    if (!block.name.empty() && block.name == name) return &block;
  }
  return nullptr;
}

// The blocks that are menus: [MENU] and those that a SUBMENU line names.
bool IsMenuBlock(const ConfigSys& config, const Text& name) {
  if (name == "MENU") return true;
  for (const ConfigBlock& block : config.blocks) {
    for (const ConfigLine& line : block.lines) {
      // A SUBMENU line counts in whichever block it stands. Without a comma, find gives npos and
      // substr takes the whole value.
      if (line.name == "SUBMENU" &&
          UpperCase(Trim(line.value.substr(0, line.value.find(',')))) == name)
        return true;
    }
  }
  return false;
}

// The value's parts between commas, without blanks around them.
std::vector<Text> Parts(const Text& value) {
  // There is at least one part, even for an empty value, so callers may read parts[0] unchecked.
  // "7,,1" gives "7", "" and "1".
  std::vector<Text> parts(1);
  for (char c : value) {
    if (c == ',') {
      parts.emplace_back();
    } else {
      parts.back() += c;
    }
  }
  for (Text& part : parts) part = Trim(part);
  return parts;
}

bool IsNumber(const Text& text, unsigned fewestDigits = 1) {
  // Five digits at most keep std::stoul in Number far from overflow.
  return text.size() >= fewestDigits && text.size() <= 5 &&
         text.find_first_not_of("0123456789") == Text::npos;
}

bool Number(const Text& text, unsigned& value) {
  if (!IsNumber(text)) return false;
  value = static_cast<unsigned>(std::stoul(text));
  return true;
}

// Numbers between commas, as FILES, BUFFERS, STACKS and FCBS have them; `most` of them.
bool Numbers(const Text& value, size_t most) {
  // An empty part is no number, so "FILES=" and "BUFFERS=30," are both refused.
  const std::vector<Text> parts = Parts(value);
  if (parts.size() > most) return false;
  for (const Text& part : parts) {
    if (!IsNumber(part)) return false;
  }
  return true;
}

// The first word between blanks and '=' that is no switch: the file of DEVICEHIGH /L:1,12048=X.
Text FirstNonSwitch(const Text& value) {
  Text word;
  // Runs one step past the end so that the last word is closed too. In "/L:1,12048=C:\X.SYS" the
  // '=' closes the switch, which is dropped, and the end closes the file.
  for (size_t i = 0; i <= value.size(); ++i) {
    const bool ends = i == value.size() || IsBlank(value[i]) || value[i] == '=';
    if (!ends) {
      word += value[i];
      continue;
    }
    if (!word.empty() && word[0] != '/') return word;
    word.clear();
  }
  return {};
}

// DEVICEHIGH's older form, SIZE=hex before the file: the file's value without it.
Text WithoutSize(const Text& value) {
  // "SIZE=1F C:\X.SYS" leaves " C:\X.SYS"; FirstNonSwitch passes over the blank.
  const Text upper = UpperCase(value);
  if (upper.compare(0, 4, "SIZE") != 0) return value;
  size_t i = 4;
  while (i < value.size() && IsBlank(value[i])) ++i;
  if (i >= value.size() || value[i] != '=') return value;
  ++i;
  while (i < value.size() && IsBlank(value[i])) ++i;
  while (i < value.size() && upper[i] != 0 && std::strchr("0123456789ABCDEF", upper[i])) ++i;
  return value.substr(i);
}

bool OnOrOff(const Text& value, bool& on) {
  if (!SameWord(value, "ON") && !SameWord(value, "OFF")) return false;
  on = SameWord(value, "ON");
  return true;
}

void AddLines(const ConfigSys& config, const ConfigBlock& block,
              std::vector<const ConfigBlock*>& taken, std::vector<ConfigLine>& lines) {
  // The block is noted before its lines are read; otherwise a block that includes itself, directly
  // or through another, would recurse without end.
  taken.push_back(&block);
  for (const ConfigLine& line : block.lines) {
    if (line.name != "INCLUDE") {
      lines.push_back(line);
      continue;
    }
    const ConfigBlock* included = FindBlock(config, UpperCase(line.value));
    if (included == nullptr || IsMenuBlock(config, included->name)) {
      lines.push_back(line);
      continue;
    }
    bool already = false;
    for (const ConfigBlock* seen : taken) already = already || seen == included;
    // A block already taken adds nothing, and its INCLUDE line is dropped without a report.
    if (!already) AddLines(config, *included, taken, lines);
  }
}

}  // namespace

ConfigSys ParseConfigSys(const Text& text) {
  ConfigSys config;
  // The nameless block takes the lines before the first header and makes back() valid below.
  config.blocks.emplace_back();
  unsigned number = 0;
  for (const Text& raw : Lines(text)) {
    // Counted before blank lines and remarks are skipped, so the numbers match the file.
    ++number;
    const Text line = Trim(raw);
    if (line.empty() || IsRemark(line)) continue;
    if (line[0] == '[') {
      const size_t close = line.find(']');
      ConfigBlock block;
      // In "[MENU]" close is 5, so four characters are taken. Without a ']' the rest of the line
      // is the name.
      block.name = UpperCase(Trim(line.substr(1, close == Text::npos ? Text::npos : close - 1)));
      config.blocks.push_back(block);
      continue;
    }
    config.blocks.back().lines.push_back(SettingLine(line, number));
  }
  return config;
}

StartMenu MenuOf(const ConfigSys& config, const Text& name) {
  StartMenu menu;
  Text defaultBlock;
  for (const ConfigBlock& block : config.blocks) {
    const bool own = block.name == name;
    if (!own && block.name != "MENU") continue;
    for (const ConfigLine& line : block.lines) {
      const std::vector<Text> parts = Parts(line.value);
      if (line.name == "MENUCOLOR") {
        unsigned foreground = 0, background = 0;
        // A number that is missing, malformed or above 15 leaves the colour as it was.
        if (Number(parts[0], foreground) && foreground <= 15)
          menu.foreground = static_cast<uint8_t>(foreground);
        if (parts.size() > 1 && Number(parts[1], background) && background <= 15) {
          menu.background = static_cast<uint8_t>(background);
        }
      }
      if (!own) continue;
      // An item whose block the file does not hold is not shown, as in DOS.
      if ((line.name == "MENUITEM" || line.name == "SUBMENU") && !parts[0].empty() &&
          menu.items.size() < kMaxMenuItems && FindBlock(config, UpperCase(parts[0]))) {
        MenuItem item;
        item.block = UpperCase(parts[0]);
        // The text is cut from the whole value, not from parts, so that its own commas survive:
        // "WORK,Word, Excel" shows "Word, Excel".
        const size_t comma = line.value.find(',');
        item.text = comma == Text::npos
                        ? parts[0]
                        : Trim(line.value.substr(comma + 1)).substr(0, kMaxItemText);
        item.submenu = line.name == "SUBMENU";
        menu.items.push_back(item);
      } else if (line.name == "MENUDEFAULT") {
        // Kept by name until all items are known, since MENUDEFAULT may stand before them.
        defaultBlock = UpperCase(parts[0]);
        unsigned seconds = 0;
        if (parts.size() > 1 && Number(parts[1], seconds))
          menu.timeoutSeconds = seconds > 90 ? 90 : static_cast<int>(seconds);
      }
    }
  }
  for (size_t i = 0; i < menu.items.size(); ++i) {
    // With no match the default stays the first item; of several items for one block the last
    // wins.
    if (menu.items[i].block == defaultBlock) menu.defaultItem = i;
  }
  return menu;
}

std::vector<ConfigLine> StartLines(const ConfigSys& config, const Text& chosen) {
  std::vector<ConfigLine> lines;
  std::vector<const ConfigBlock*> taken;
  for (const ConfigBlock& block : config.blocks) {
    const bool starts =
        block.name.empty() || block.name == "COMMON" || (!chosen.empty() && block.name == chosen);
    if (!starts || IsMenuBlock(config, block.name)) continue;
    bool already = false;
    // Compared by address, not by name, so two [COMMON] blocks both count while one that was
    // already included is not repeated.
    for (const ConfigBlock* seen : taken) already = already || seen == &block;
    if (!already) AddLines(config, block, taken, lines);
  }
  return lines;
}

StartSwitches SwitchesOf(const ConfigSys& config) {
  StartSwitches switches;
  for (const ConfigBlock& block : config.blocks) {
    for (const ConfigLine& line : block.lines) {
      // All blocks are searched, because no menu choice has been made yet.
      if (line.name != "SWITCHES") continue;
      for (const Text& word : SplitWordsAndSwitches(line.value)) {
        switches.noDelay = switches.noDelay || SameWord(word, "/F");
        switches.noKeys = switches.noKeys || SameWord(word, "/N");
      }
    }
  }
  return switches;
}

Setting ReadSetting(const ConfigLine& line) {
  Setting setting;
  const Text& name = line.name;
  const Text& value = line.value;
  bool valid = true;
  if (name == "FILES") {
    valid = Numbers(value, 1);
  } else if (name == "BUFFERS" || name == "STACKS" || name == "FCBS") {
    valid = Numbers(value, 2);
  } else if (name == "DOS") {
    for (const Text& part : Parts(value)) {
      const Text word = UpperCase(part);
      valid = valid && (word == "HIGH" || word == "LOW" || word == "UMB" || word == "NOUMB");
    }
  } else if (name == "LASTDRIVE") {
    const Text letter = UpperCase(value);
    valid = letter.size() == 1 && letter[0] >= 'A' && letter[0] <= 'Z';
  } else if (name == "COUNTRY") {
    // The country's file: the third part, else COUNTRY.SYS in the boot drive's root.
    const std::vector<Text> parts = Parts(value);
    setting.kind = SettingKind::kFile;
    // "COUNTRY=049,850" takes the default file; "COUNTRY=49" fails for want of a third digit.
    setting.value = parts.size() > 2 && !parts[2].empty() ? parts[2] : Text(kDefaultCountryFile);
    valid = IsNumber(parts[0], 3);
  } else if (name == "NUMLOCK") {
    bool on = false;
    valid = OnOrOff(value, on);
  } else if (name == "DRIVPARM") {
    valid = UpperCase(value).find("/D:") != Text::npos;  // the drive's number is needed
  } else if (name == "SWITCHES") {
    // read before the start (SwitchesOf)
  } else if (name == "BREAK") {
    setting.kind = SettingKind::kBreak;
    valid = OnOrOff(value, setting.on);
  } else if (name == "SET") {
    const size_t equals = value.find('=');
    setting.kind = SettingKind::kEnvironment;
    setting.name = equals == Text::npos ? Text() : UpperCase(Trim(value.substr(0, equals)));
    // Blanks after the '=' stay in the value, while those around the name go: "SET X = 1" sets "X"
    // to " 1".
    setting.value = equals == Text::npos ? Text() : value.substr(equals + 1);
    valid = !setting.name.empty();
  } else if (name == "SHELL") {
    setting.kind = SettingKind::kShell;
    const std::vector<Text> words = SplitWordsAndSwitches(value);
    setting.value = words.empty() ? Text() : words[0];
    // A switch in first place means that no interpreter was named.
    valid = !setting.value.empty() && setting.value[0] != '/';
    if (valid)
      setting.parameters = TrimLeft(value.substr(value.find(setting.value) + setting.value.size()));
  } else if (name == "DEVICE" || name == "DEVICEHIGH" || name == "INSTALL" ||
             name == "INSTALLHIGH") {
    // DEVICEHIGH's /L and /S, which place it in memory, stand before the file.
    setting.kind = SettingKind::kFile;
    setting.value = FirstNonSwitch(name == "DEVICEHIGH" ? WithoutSize(value) : value);
    valid = !setting.value.empty();
  } else {
    // Menu statements outside a menu block, INCLUDE of a block that is not there, the rest.
    setting.kind =
        IsMenuStatement(name) || name == "INCLUDE" ? SettingKind::kBadValue : SettingKind::kUnknown;
    return setting;
  }
  // Overrides the kind set above, but value may still hold the refused text, so callers go by kind
  // first.
  if (!valid) setting.kind = SettingKind::kBadValue;
  return setting;
}

}  // namespace shell
