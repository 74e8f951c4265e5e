#include "shell/external/doskey.h"

#include "platform/dos_system.h"
#include "shell/base/console_io.h"
#include "shell/base/memory_model.h"
#include "shell/base/messages.h"
#include "shell/external/external.h"

namespace shell::external {

namespace {

constexpr char kDoskey[] = "DOSKEY";
constexpr char kInstalled[] = "DOSKEY installiert.";
constexpr char kSizeNeedsReinstall[] =
    "Die Puffergr\x94\xE1"
    "e gilt erst mit /REINSTALL.";
constexpr char kNoMacroRoom[] =
    "Kein Platz mehr f\x81"
    "r Makros";
constexpr char kBadSize[] =
    "Ung\x81"
    "ltige Puffergr\x94\xE1"
    "e - ";
constexpr char kBadMacro[] =
    "Ung\x81"
    "ltige Makrodefinition - ";
constexpr char kUsage[] =
    "Ruft Befehlszeilen wieder auf, bearbeitet sie und verwaltet Makros.\r\n\r\n"
    "DOSKEY [/REINSTALL] [/BUFSIZE=Gr\x94\xE1"
    "e] [/MACROS] [/HISTORY]\r\n"
    "       [/INSERT | /OVERSTRIKE] [Makroname=[Text]]\r\n\r\n"
    "  /REINSTALL   Installiert DOSKEY neu.\r\n"
    "  /BUFSIZE     Die Gr\x94\xE1"
    "e des Puffers f\x81"
    "r Zeilen und Makros (512 Byte).\r\n"
    "  /MACROS      Listet die Makros auf (auch /M).\r\n"
    "  /HISTORY     Listet die gespeicherten Zeilen auf (auch /H).\r\n"
    "  /INSERT      Neue Zeichen werden eingef\x81"
    "gt.\r\n"
    "  /OVERSTRIKE  Neue Zeichen \x81"
    "berschreiben die alten.\r\n"
    "  Makroname    Der Name des Makros.\r\n"
    "  Text         Seine Befehle ($T trennt sie; $1 bis $9, $* die Parameter).\r\n\r\n"
    "Auf oder Ab ruft Zeilen wieder auf, Esc l\x94"
    "scht die Zeile, F7 listet die Zeilen\r\n"
    "auf, F8 sucht eine Zeile, F9 w\x84"
    "hlt sie nach ihrer Nummer, Alt+F7 l\x94"
    "scht sie.\r\n";

DoskeyParse TakeSwitch(const Text& word, DoskeyOptions& options, Text& wrong) {
  const Text upper = UpperCase(word);
  wrong = word;
  if (word == "/?") {
    options.help = true;
  } else if (upper == "/REINSTALL") {
    options.reinstall = true;
  } else if (upper == "/MACROS" || upper == "/M" || upper == "/LIST") {
    options.listMacros = true;
  } else if (upper == "/HISTORY" || upper == "/H") {
    options.listHistory = true;
  } else if (upper == "/INSERT") {
    options.insert = true;
  } else if (upper == "/OVERSTRIKE") {
    options.overstrike = true;
  } else if (upper.compare(0, 9, "/BUFSIZE=") == 0 || upper.compare(0, 9, "/BUFSIZE:") == 0) {
    const Text digits = word.substr(9);
    if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != Text::npos)
      return DoskeyParse::kBadSize;
    const unsigned long bytes = std::stoul(digits);
    if (bytes < kDoskeyMinBuffer || bytes > kDoskeyMaxBuffer) return DoskeyParse::kBadSize;
    options.bufferBytes = static_cast<uint32_t>(bytes);
  } else {
    return DoskeyParse::kBadSwitch;
  }
  wrong.clear();
  return DoskeyParse::kOk;
}

}  // namespace

DoskeyParse ParseDoskeyLine(const Text& commandLine, DoskeyOptions& options, Text& wrong) {
  options = DoskeyOptions();
  wrong.clear();
  size_t i = 0;
  while (i < commandLine.size()) {
    if (IsBlank(commandLine[i])) {
      ++i;
      continue;
    }
    if (commandLine[i] != '/') {
      // The rest of the line is a macro: its name up to the '=', its text as written.
      const Text definition = Trim(commandLine.substr(i));
      const size_t equals = definition.find('=');
      const Text name = equals == Text::npos ? Text() : Trim(definition.substr(0, equals));
      if (name.empty() || name.find_first_of(" \t") != Text::npos) {
        wrong = definition;
        return DoskeyParse::kBadMacro;
      }
      options.define = true;
      options.name = name;
      options.text = TrimLeft(definition.substr(equals + 1));
      return DoskeyParse::kOk;
    }
    size_t end = i + 1;
    while (end < commandLine.size() && !IsBlank(commandLine[end]) && commandLine[end] != '/') ++end;
    const DoskeyParse parsed = TakeSwitch(commandLine.substr(i, end - i), options, wrong);
    if (parsed != DoskeyParse::kOk) return parsed;
    i = end;
  }
  return DoskeyParse::kOk;
}

int DoskeyMain() {
  DoskeyOptions options;
  Text wrong;
  switch (ParseDoskeyLine(platform::ProgramCommandLine(), options, wrong)) {
    case DoskeyParse::kOk: break;
    case DoskeyParse::kBadSwitch: platform::WriteLine(messages::kBadSwitch + wrong); return 1;
    case DoskeyParse::kBadSize: platform::WriteLine(kBadSize + wrong); return 1;
    case DoskeyParse::kBadMacro: platform::WriteLine(kBadMacro + wrong); return 1;
  }
  if (options.help) {
    Out(kUsage);
    return 0;
  }
  Text data;
  DoskeyMemory memory;
  const bool installed = platform::ResidentData(kDoskey, data) && DecodeDoskey(data, memory);
  if (!installed || options.reinstall) {
    memory = DoskeyMemory();
    if (options.bufferBytes > 0) memory.bufferBytes = options.bufferBytes;
    memory.insert = options.insert;
    platform::TakeMemory({kDoskey, platform::MemoryUse::kProgram,
                          kDoskeyCodeBytes + memory.bufferBytes, true, EncodeDoskey(memory)});
    Say(kInstalled);
  } else if (options.bufferBytes > 0) {
    Say(kSizeNeedsReinstall);
  }
  if (options.insert) memory.insert = true;
  if (options.overstrike) memory.insert = false;
  if (options.define && !DefineMacro(memory, options.name, options.text)) Say(kNoMacroRoom);
  if (options.listMacros) {
    for (const auto& macro : memory.macros) Say(macro.first + "=" + macro.second);
  }
  if (options.listHistory) {
    for (const Text& line : memory.history) Say(line);
  }
  // Just found or taken: the block is there.
  static_cast<void>(platform::SetResidentData(kDoskey, EncodeDoskey(memory)));
  return 0;
}

}  // namespace shell::external
