#include "shell/start/machine_start.h"

#include "platform/dos_system.h"
#include "shell/base/console_io.h"
#include "shell/base/day_clock.h"
#include "shell/base/memory_model.h"
#include "shell/base/messages.h"
#include "shell/base/questions.h"
#include "shell/start/config_sys.h"
#include "shell/start/start_menu.h"
#include "shell/start/start_options.h"
#include "shell/start/system_files.h"

namespace shell {

namespace {

constexpr char kConfigFile[] = "C:\\CONFIG.SYS";
constexpr char kStartFile[] = "C:\\AUTOEXEC.BAT";
constexpr uint32_t kStartKeyWaitMs = 2000;
constexpr size_t kMaxConfigBytes = 65536;  // DOS reads no more of the file

enum class StartKey { kNone, kBypass, kConfirm };

bool FileThere(const Text& path) {
  platform::FileSearch search;
  return !HasWildcards(path) && platform::FindFirst(path, 0, search) == platform::kOk;
}

// The whole text of a file; false when there is none.
bool ReadText(const Text& path, Text& text) {
  platform::File file;
  if (!FileThere(path) ||
      platform::OpenFile(path, platform::FileAccess::kRead, file) != platform::kOk)
    return false;
  char chunk[512];
  uint32_t got = 0;
  while (text.size() < kMaxConfigBytes &&
         platform::ReadBlock(file, chunk, sizeof chunk, got) == platform::kOk && got > 0) {
    text.append(chunk, got);
  }
  platform::IgnoreResult(platform::CloseFile(file), "only read");
  return true;
}

// F5 or F8 within `waitMs`; any other key stays for what comes after.
StartKey WaitForStartKey(uint32_t waitMs) {
  const uint32_t start = DayMs();
  const auto waiting = [&] { return platform::KeysToCome() && MsSince(start) < waitMs; };
  while (waiting()) {
    if (platform::TakeExtendedKey(platform::kScanF5)) return StartKey::kBypass;
    if (waiting() && platform::TakeExtendedKey(platform::kScanF8)) return StartKey::kConfirm;
  }
  return StartKey::kNone;
}

// A driver file's first bytes tell which driver it is.
void LoadDriver(const Text& path) {
  platform::File file;
  if (platform::OpenFile(path, platform::FileAccess::kRead, file) != platform::kOk) return;
  char head[kDriverHeadBytes];
  uint32_t got = 0;
  const bool read = platform::ReadBlock(file, head, sizeof head, got) == platform::kOk;
  platform::IgnoreResult(platform::CloseFile(file), "only read");
  if (!read || !IsAnsiDriver(Text(head, got))) return;
  platform::InstallAnsiConsole();
  platform::TakeMemory({"ANSI", platform::MemoryUse::kDriver, kAnsiDriverBytes, true, {}});
}

void ReportLine(const ConfigLine& line, const char* problem, const Text& detail = {}) {
  if (problem != nullptr) Say(problem + detail);
  Say(messages::kLineError + std::to_string(line.number));
}

// INSTALL=: a program that stays resident, started before the interpreter's own start file, with
// the rest of its line; a file that is no program of the PC is reported as a missing one.
void InstallProgram(const ConfigLine& line, const Text& program) {
  const size_t at = line.value.find(program);
  const Text params = at == Text::npos ? Text() : Trim(line.value.substr(at + program.size()));
  platform::SetCtrlBreakCheck(true);  // as DOS starts programs
  const platform::DosError result = platform::RunChildProgram(AbsolutePath(program), params);
  platform::SetCtrlBreakCheck(false);
  WholeScreen();
  if (result != platform::kOk) ReportLine(line, messages::kMissingFile, program);
}

// SHELL=: the interpreter it names is this one, with its own parameters (/E:n).
void TakeShell(Session& session, const Setting& setting) {
  const StartOptions options = ParseStartOptions(setting.parameters);
  if (options.badEnvironmentSize) Say(messages::kBadEnvironmentSize);
  if (options.environmentBytes > 0) session.SetEnvironmentSize(options.environmentBytes);
  if (!session.SetEnvironment("COMSPEC", setting.value)) Say(messages::kNoEnvironmentSpace);
}

void TakeLine(Session& session, const ConfigLine& line) {
  const Setting setting = ReadSetting(line);
  switch (setting.kind) {
    case SettingKind::kAccepted: break;
    case SettingKind::kEnvironment:
      if (!session.SetEnvironment(setting.name, setting.value)) Say(messages::kNoEnvironmentSpace);
      break;
    case SettingKind::kShell: TakeShell(session, setting); break;
    case SettingKind::kBreak: session.SetBreak(setting.on); break;
    case SettingKind::kFile:
      // A driver or resident program that is there is taken as loaded: this PC has its services,
      // and the console driver among them its own (system_files.h).
      if (!FileThere(setting.value)) {
        ReportLine(line, messages::kMissingFile, setting.value);
      } else if (line.name == "DEVICE" || line.name == "DEVICEHIGH") {
        LoadDriver(setting.value);
      } else if (line.name == "INSTALL" || line.name == "INSTALLHIGH") {
        InstallProgram(line, setting.value);
      }
      break;
    case SettingKind::kUnknown: ReportLine(line, messages::kUnknownCommand); break;
    case SettingKind::kBadValue: ReportLine(line, nullptr); break;
  }
}

// The lines of CONFIG.SYS for the block chosen in its menu; false when F5 at the menu bypasses
// the start-up files. F8 there switches `confirm`.
bool RunConfigSys(Session& session, const ConfigSys& config, bool& confirm) {
  Text chosen;
  if (!MenuOf(config, "MENU").items.empty()) {
    const MenuOutcome outcome = RunStartMenu(config, confirm);
    confirm = outcome.confirm;
    if (outcome.bypass) return false;
    chosen = outcome.block;
    session.SetEnvironment("CONFIG", chosen);
  }
  for (const ConfigLine& line : StartLines(config, chosen)) {
    if ((confirm || line.ask) && !AskYesNoKey(line.text + messages::kLineQuestion)) continue;
    TakeLine(session, line);
  }
  return true;
}

}  // namespace

void StartMachine(Session& session) {
  platform::WriteLine(messages::kStarting);
  platform::WriteLine();
  Text text;
  const bool haveConfig = ReadText(kConfigFile, text);
  const ConfigSys config = ParseConfigSys(text);
  const StartSwitches switches = SwitchesOf(config);
  const StartKey key =
      switches.noKeys ? StartKey::kNone : WaitForStartKey(switches.noDelay ? 0 : kStartKeyWaitMs);
  bool confirm = key == StartKey::kConfirm;
  bool bypass = key == StartKey::kBypass;
  if (confirm) {
    platform::WriteLine(messages::kConfirming);
    platform::WriteLine();
  }
  if (!bypass && haveConfig) bypass = !RunConfigSys(session, config, confirm);
  if (bypass) {
    platform::WriteLine(messages::kBypassing);
    platform::WriteLine();
    return;
  }
  if (!FileThere(kStartFile)) return;
  if (confirm) {
    if (!AskYesNoKey(messages::kRunStartFile)) return;
    session.ConfirmStartLines();
  }
  RunStartFile(session);
}

void RunStartFile(Session& session) {
  if (!FileThere(kStartFile)) return;
  session.StartBatch(kStartFile, {kStartFile}, false);
  session.RunBatches();
}

}  // namespace shell
