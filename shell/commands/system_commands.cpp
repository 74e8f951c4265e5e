// BREAK, VERIFY, CHCP, CTTY, VOL and TRUENAME: the settings and names of the system.
#include "shell/base/console_io.h"
#include "shell/base/messages.h"
#include "shell/commands/commands.h"

namespace shell {

namespace {

constexpr char kCodePage[] = "437";  // the only one this PC's screen has

// The drive of "X:" (or the current one for ""), as "C:"; empty for an invalid drive.
Text DriveOf(const Text& given) {
  const Text absolute = AbsolutePath(given.empty() ? Text() : given.substr(0, 2));
  return absolute.empty() ? Text() : absolute.substr(0, 2);
}

}  // namespace

void ShowOrSwitch(const Text& args, const char* name, bool& on) {
  const std::vector<Text> words = SplitWords(args);
  if (words.empty()) {
    Say(Text(name) + (on ? messages::kIsOn : messages::kIsOff));
  } else if (words.size() == 1 && (SameWord(words[0], "ON") || SameWord(words[0], "OFF"))) {
    on = SameWord(words[0], "ON");
  } else {
    Say(messages::kOnOrOff);
  }
}

void CodePage(const Text& args) {
  const std::vector<Text> words = SplitWords(args);
  if (words.empty()) {
    Say(messages::kActiveCodePage + Text(kCodePage));
  } else if (words.size() > 1) {
    Say(messages::kTooManyParameters + Text(" - ") + words[1]);
  } else if (words[0].find_first_not_of("0123456789") != Text::npos) {
    Say(messages::kBadParameter + words[0]);
  } else if (words[0] != kCodePage) {
    Say(messages::kBadCodePage);
  }
}

void Terminal(const Text& args) {
  static const char* const kTerminals[] = {"CON",  "NUL",  "AUX",  "PRN",  "COM1", "COM2",
                                           "COM3", "COM4", "LPT1", "LPT2", "LPT3"};
  const std::vector<Text> words = SplitWords(args);
  if (words.empty()) {
    Say(messages::kParameterMissing);
    return;
  }
  if (words.size() > 1) {
    Say(messages::kTooManyParameters + Text(" - ") + words[1]);
    return;
  }
  Text name = UpperCase(words[0]);
  if (!name.empty() && name.back() == ':') name.pop_back();
  bool known = false;
  for (const char* terminal : kTerminals) known = known || name == terminal;
  platform::File device;
  if (!known ||
      platform::OpenFile(name, platform::FileAccess::kReadWrite, device) != platform::kOk) {
    Say(messages::kBadDevice);
    return;
  }
  // The interpreter's standard handles, which its programs inherit, now go to the device.
  for (const platform::File standard : {platform::kStandardInput, platform::kStandardOutput}) {
    platform::IgnoreResult(platform::ForceDuplicateHandle(device, standard), "both are open");
  }
  platform::IgnoreResult(platform::CloseFile(device), "the standard handles hold it");
}

std::vector<Text> VolumeLines(const Text& drive) {
  return {messages::kVolumeInDrive + drive + messages::kNoVolumeLabel,
          messages::kVolumeSerial + VolumeSerial(drive[0])};
}

void Volume(const Text& args) {
  const std::vector<Text> words = SplitWords(args);
  if (words.size() > 1) {
    Say(messages::kTooManyParameters + Text(" - ") + words[1]);
    return;
  }
  const Text drive = DriveOf(words.empty() ? Text() : words[0]);
  if (drive.empty() || (!words.empty() && (words[0].size() != 2 || words[0][1] != ':'))) {
    Say(messages::kBadDrive);
    return;
  }
  Say("");
  for (const Text& line : VolumeLines(drive)) Say(line);
}

void TrueName(const Text& args) {
  const std::vector<Text> words = SplitWords(args);
  if (words.size() > 1) {
    Say(messages::kTooManyParameters + Text(" - ") + words[1]);
    return;
  }
  const Text given = words.empty() ? Text(".") : words[0];
  const Text absolute = AbsolutePath(given);
  if (absolute.empty()) {
    Say(messages::kBadDrive);
  } else if (!IsDirectory(platform::SplitPath(absolute).dir)) {
    Say(messages::kPathNotFound);
  } else {
    Say(absolute);
  }
}

}  // namespace shell
