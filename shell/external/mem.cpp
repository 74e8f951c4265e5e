#include "shell/external/mem.h"

#include <cstdio>

#include "shell/base/console_io.h"
#include "shell/base/memory_model.h"
#include "shell/base/messages.h"
#include "shell/base/questions.h"
#include "shell/external/external.h"

namespace shell::external {

namespace {

using platform::MemoryUse;

constexpr uint32_t kVectorBytes = 1024, kBiosDataBytes = 256;
constexpr char kUsage[] =
    "Zeigt den belegten und den freien Speicher an.\r\n\r\n"
    "MEM [/C | /D | /F | /M Programm] [/P]\r\n\r\n"
    "  /C  /CLASSIFY  Die Programme im Speicher und ihre Gr\x94"
    "\xE1"
    "e.\r\n"
    "  /D  /DEBUG     Jeder Speicherblock mit Segment, Name und Art.\r\n"
    "  /F  /FREE      Die freien Speicherbl\x94"
    "cke.\r\n"
    "  /M  /MODULE    Der Speicher, den ein Programm belegt.\r\n"
    "  /P  /PAGE      H\x84"
    "lt nach jeder Bildschirmseite an.\r\n";
constexpr char kTwoViews[] =
    "Die Schalter /C, /D, /F und /M schlie\xE1"
    "en einander aus";

// A block of the memory map: DOS's own parts first, then what programs hold.
struct MapEntry {
  Text owner;  // "" for the parts of DOS that have none
  Text kind;
  uint32_t bytes = 0;
  uint32_t at = 0;  // its first byte
};

uint32_t Kilobytes(uint32_t bytes) { return (bytes + 512) / 1024; }

Text K(uint32_t bytes) { return GroupedNumber(Kilobytes(bytes)) + "K"; }

Text Right(const Text& text, size_t width) {
  return text.size() >= width ? text : Text(width - text.size(), ' ') + text;
}
Text Left(const Text& text, size_t width) {
  return text.size() >= width ? text : text + Text(width - text.size(), ' ');
}

// "58.624   (57K)": bytes and their kilobytes.
Text Figure(uint32_t bytes) {
  return Right(GroupedNumber(bytes), 9) + " " + Right("(" + K(bytes) + ")", 7);
}

Text Segment(uint32_t at) {
  char text[8];
  std::snprintf(text, sizeof text, "%05X", static_cast<unsigned>(at / 16));
  return text;
}

const char* KindOf(MemoryUse use) {
  switch (use) {
    case MemoryUse::kProgram: return "Programm";
    case MemoryUse::kEnvironment: return "Umgebung";
    case MemoryUse::kData: return "Daten";
    case MemoryUse::kDriver:
      return "Ger\x84"
             "tetreiber";
  }
  return "";
}

std::vector<MapEntry> MemoryMap(const std::vector<MemoryBlock>& blocks) {
  std::vector<MapEntry> map = {
      {"", "Interrupt-Vektoren", kVectorBytes, 0},
      {"", "BIOS-Datenbereich", kBiosDataBytes, 0},
      {"MSDOS", "Systemdaten", kDosSystemBytes - kVectorBytes - kBiosDataBytes, 0},
  };
  for (const MemoryBlock& block : blocks)
    map.push_back({block.owner, KindOf(block.use), block.bytes, 0});
  uint32_t at = 0;
  for (MapEntry& entry : map) {
    entry.at = at;
    at += entry.bytes;
  }
  return map;
}

uint32_t UsedBytes(const std::vector<MapEntry>& map) {
  uint32_t used = 0;
  for (const MapEntry& entry : map) used += entry.bytes;
  return used < kConventionalBytes ? used : kConventionalBytes;
}

Text TableRow(const Text& label, uint32_t total, uint32_t used, uint32_t free) {
  return Left(label, 16) + "  " + Right(K(total), 9) + "   " + Right(K(used), 8) + "   " +
         Right(K(free), 8);
}

void AddSummary(std::vector<Text>& lines, const std::vector<MapEntry>& map) {
  const uint32_t used = UsedBytes(map);
  const uint32_t free = kConventionalBytes - used;
  const Text rule =
      Text(16, '-') + "  " + Text(9, '-') + "   " + Text(8, '-') + "   " + Text(8, '-');
  lines.push_back("");
  lines.push_back(Left("Speichertyp", 16) + "  " + Right("Gesamt", 9) + " = " + Right("Belegt", 8) +
                  " + " + Right("Frei", 8));
  lines.push_back(rule);
  lines.push_back(TableRow("Konventioneller", kConventionalBytes, used, free));
  lines.push_back(TableRow("Oberer", 0, 0, 0));
  lines.push_back(TableRow("Reserviert", kReservedBytes, kReservedBytes, 0));
  lines.push_back(TableRow("Erweiterter", kExtendedBytes, 0, kExtendedBytes));
  lines.push_back(rule);
  lines.push_back(TableRow("Speicher gesamt", kConventionalBytes + kReservedBytes + kExtendedBytes,
                           used + kReservedBytes, free + kExtendedBytes));
  lines.push_back("");
  lines.push_back(TableRow("Unter 1 MB", kConventionalBytes, used, free));
  lines.push_back("");
  lines.push_back(Left("Gr\x94\xE1te ausf\x81hrbare Programmgr\x94\xE1"
                       "e",
                       36) +
                  Right(K(free), 6) + " (" + GroupedNumber(free) + " Byte)");
  lines.push_back(Left("Gr\x94\xE1ter freier oberer Speicherblock", 36) + Right(K(0), 6) +
                  "       (0 Byte)");
}

void AddClassified(std::vector<Text>& lines, const std::vector<MapEntry>& map) {
  std::vector<std::pair<Text, uint32_t>> modules;  // by name, in the order of the memory
  for (const MapEntry& entry : map) {
    const Text name = entry.owner.empty() ? Text("MSDOS") : entry.owner;
    bool found = false;
    for (auto& module : modules) {
      if (module.first != name) continue;
      module.second += entry.bytes;
      found = true;
    }
    if (!found) modules.emplace_back(name, entry.bytes);
  }
  modules.emplace_back("Frei", kConventionalBytes - UsedBytes(map));
  const Text rule = Text(16, '-');
  lines.push_back("");
  lines.push_back("Programme im Speicher unter 1 MB:");
  lines.push_back("");
  lines.push_back("  Name      " + Right("Gesamt", 16) + " = " + Right("Konventionell", 16) +
                  " + " + Right("Oberer Speicher", 16));
  lines.push_back("  --------  " + rule + "   " + rule + "   " + rule);
  for (const auto& module : modules) {
    lines.push_back("  " + Left(module.first, 8) + "  " + Figure(module.second) + "   " +
                    Figure(module.second) + "   " + Figure(0));
  }
  lines.push_back("");
  lines.push_back(
      "Speicher-\x9A"
      "bersicht:");
}

void AddDebug(std::vector<Text>& lines, const std::vector<MapEntry>& map) {
  lines.push_back("");
  lines.push_back("Belegung des konventionellen Speichers:");
  lines.push_back("");
  lines.push_back("  Segment  " + Right("Gesamt", 16) + "   " + Left("Name", 10) + "  Art");
  lines.push_back("  -------  " + Text(16, '-') + "   " + Text(10, '-') + "  " + Text(18, '-'));
  for (const MapEntry& entry : map) {
    lines.push_back("   " + Segment(entry.at) + "  " + Figure(entry.bytes) + "   " +
                    Left(entry.owner, 10) + "  " + entry.kind);
  }
  const uint32_t used = UsedBytes(map);
  lines.push_back("   " + Segment(used) + "  " + Figure(kConventionalBytes - used) + "   " +
                  Left("", 10) + "  frei");
}

void AddFree(std::vector<Text>& lines, const std::vector<MapEntry>& map) {
  const uint32_t used = UsedBytes(map);
  lines.push_back("");
  lines.push_back("Freier konventioneller Speicher:");
  lines.push_back("");
  lines.push_back("  Segment  " + Right("Gesamt", 16));
  lines.push_back("  -------  " + Text(16, '-'));
  lines.push_back("   " + Segment(used) + "  " + Figure(kConventionalBytes - used));
  lines.push_back("");
  lines.push_back("Frei insgesamt:" + Figure(kConventionalBytes - used));
  lines.push_back("");
  lines.push_back("Kein freier oberer Speicher.");
}

void AddModule(std::vector<Text>& lines, const std::vector<MapEntry>& map, const Text& name) {
  const Text wanted = UpperCase(name);
  uint32_t total = 0;
  std::vector<Text> rows;
  for (const MapEntry& entry : map) {
    const Text owner = entry.owner.empty() ? Text("MSDOS") : entry.owner;
    if (owner != wanted) continue;
    total += entry.bytes;
    rows.push_back("   " + Segment(entry.at) + "  " + Left("Konventionell", 13) + "  " +
                   Figure(entry.bytes) + "  " + entry.kind);
  }
  lines.push_back("");
  if (rows.empty()) {
    lines.push_back(wanted + " ist zur Zeit nicht im Speicher.");
    return;
  }
  lines.push_back(wanted + " belegt folgenden Speicher:");
  lines.push_back("");
  lines.push_back("  Segment  " + Left("Bereich", 13) + "  " + Right("Gesamt", 16) + "  Art");
  lines.push_back("  -------  " + Text(13, '-') + "  " + Text(16, '-') + "  " + Text(14, '-'));
  lines.insert(lines.end(), rows.begin(), rows.end());
  lines.push_back("");
  lines.push_back("  Insgesamt:" + Text(13, ' ') + Figure(total));
}

MemParse TakeView(MemOptions& options, MemView view) {
  if (options.view != MemView::kSummary && options.view != view) return MemParse::kTwoViews;
  options.view = view;
  return MemParse::kOk;
}

}  // namespace

MemParse ParseMemWords(const std::vector<Text>& words, MemOptions& options, Text& wrong) {
  options = MemOptions();
  wrong.clear();
  for (size_t i = 0; i < words.size(); ++i) {
    wrong = words[i];
    const Text word = UpperCase(words[i]);
    MemParse parsed = MemParse::kOk;
    if (word == "/?") {
      options.help = true;
    } else if (word == "/C" || word == "/CLASSIFY") {
      parsed = TakeView(options, MemView::kClassify);
    } else if (word == "/D" || word == "/DEBUG") {
      parsed = TakeView(options, MemView::kDebug);
    } else if (word == "/F" || word == "/FREE") {
      parsed = TakeView(options, MemView::kFree);
    } else if (word == "/P" || word == "/PAGE") {
      options.pages = true;
    } else if (word == "/M" || word == "/MODULE") {
      parsed = TakeView(options, MemView::kModule);
      if (i + 1 < words.size() && words[i + 1][0] != '/') options.module = words[++i];
    } else if (word.compare(0, 3, "/M:") == 0 || word.compare(0, 8, "/MODULE:") == 0) {
      parsed = TakeView(options, MemView::kModule);
      options.module = words[i].substr(word.find(':') + 1);
    } else {
      parsed = MemParse::kBadSwitch;
    }
    if (parsed != MemParse::kOk) return parsed;
  }
  wrong.clear();
  return options.view == MemView::kModule && options.module.empty() ? MemParse::kNoModule
                                                                    : MemParse::kOk;
}

std::vector<Text> MemLines(const MemOptions& options, const std::vector<MemoryBlock>& blocks) {
  const std::vector<MapEntry> map = MemoryMap(blocks);
  std::vector<Text> lines;
  switch (options.view) {
    case MemView::kSummary: AddSummary(lines, map); break;
    case MemView::kClassify:
      AddClassified(lines, map);
      AddSummary(lines, map);
      break;
    case MemView::kDebug:
      AddDebug(lines, map);
      AddSummary(lines, map);
      break;
    case MemView::kFree: AddFree(lines, map); break;
    case MemView::kModule: AddModule(lines, map, options.module); break;
  }
  return lines;
}

int MemMain() {
  MemOptions options;
  Text wrong;
  switch (ParseMemWords(SplitWordsAndSwitches(platform::ProgramCommandLine()), options, wrong)) {
    case MemParse::kOk: break;
    case MemParse::kBadSwitch: platform::WriteLine(messages::kBadSwitch + wrong); return 1;
    case MemParse::kNoModule: platform::WriteLine(messages::kParameterMissing); return 1;
    case MemParse::kTwoViews: platform::WriteLine(kTwoViews); return 1;
  }
  if (options.help) {
    Out(kUsage);
    return 0;
  }
  Listing listing(options.pages);
  for (const Text& line : MemLines(options, platform::MemoryBlocks())) listing.Line(line);
  return 0;
}

}  // namespace shell::external
