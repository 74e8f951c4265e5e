// STANDIN.EXE: a stand-in for a program that another one starts as its child. It shows
// "STANDIN", then does what STANDIN.TXT in its own directory says: "<exitcode>", optionally
// followed by the word "key" (wait for a key first), "crash" (die by a signal after the key,
// as a broken program would), "hang" (write its host process id to C:\STANDIN.PID, then never
// end, in real time even when headless) or "copy" (copy its standard input to its standard
// output, to the input's end). Without that file it exits with its first parameter as a number,
// else 0.

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/services.h"

namespace {

constexpr int kNoPidFile = 99;  // a hang asked for that could not leave its pid file

int Number(const std::string& text) {
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    value = value * 10 + (c - '0');
  }
  return value & 0xFF;
}

std::string Lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

int StandinMain() {
  platform::WriteLine("STANDIN");
  platform::TextFile text;
  if (platform::OpenTextFile(platform::ProgramDir() + "STANDIN.TXT", text) != platform::kOk) {
    const auto& params = platform::ProgramParams();
    return params.empty() ? 0 : Number(params[0]);
  }
  std::string words;
  while (!platform::TextEnded(text)) {
    std::string line;
    if (platform::ReadTextLine(text, line, 255) != platform::kOk) break;
    words += line + " ";
  }
  platform::IgnoreResult(platform::CloseTextFile(text), "only read");
  int exitCode = 0;
  bool waitForKey = false;
  bool crash = false;
  bool hang = false;
  bool copy = false;
  size_t pos = 0;
  bool first = true;
  while (pos < words.size()) {
    size_t end = words.find_first_of(" \t\n", pos);
    if (end == std::string::npos) end = words.size();
    std::string word = words.substr(pos, end - pos);
    if (!word.empty()) {
      if (first) exitCode = Number(word);
      if (Lower(word) == "key") waitForKey = true;
      if (Lower(word) == "crash") crash = true;
      if (Lower(word) == "hang") hang = true;
      if (Lower(word) == "copy") copy = true;
      first = false;
    }
    pos = end + 1;
  }
  if (waitForKey) platform::ReadKey();
  for (char block[64]; copy;) {
    uint32_t got = 0;
    uint32_t written = 0;
    if (platform::ReadBlock(platform::kStandardInput, block, sizeof block, got) != platform::kOk ||
        got == 0 ||
        platform::WriteBlock(platform::kStandardOutput, block, got, written) != platform::kOk) {
      break;
    }
  }
  if (crash) std::abort();
  if (hang) {
    platform::File file;
    const std::string pid = std::to_string(getpid());
    uint32_t written = 0;
    // Without its pid file nothing could end it: it ends at once, and the waiting test sees why.
    if (platform::CreateFile("C:\\STANDIN.PID", file) != platform::kOk ||
        platform::WriteBlock(file, pid.data(), static_cast<uint32_t>(pid.size()), written) !=
            platform::kOk ||
        platform::CloseFile(file) != platform::kOk) {
      return kNoPidFile;
    }
    for (;;) pause();
  }
  return exitCode;
}

}  // namespace

int main(int argc, char** argv) { return platform::RunProgram(argc, argv, StandinMain); }
