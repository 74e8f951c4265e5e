#include "dosbuild/dosrun/host/dosrun_files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/run_texts.h"
#include "platform/services.h"

namespace dosrun {

bool ScriptFromText(const std::string& keys, std::vector<ScriptItem>& items, std::string& error) {
  using Kind = platform::ScriptItem::Kind;
  std::vector<platform::ScriptItem> parsed;
  if (!platform::ParseKeyScript(keys, parsed, error)) return false;
  for (const auto& p : parsed) {
    ScriptItem item;
    switch (p.kind) {
      case Kind::kKey:
        item.kind = kItemKey;
        item.code = p.code;
        item.a = p.scan;
        break;
      case Kind::kExtendedKey:
        // The BIOS's key service that the DOS programs read drops them, and waits on.
        if (p.code == platform::kScanF11 || p.code == platform::kScanF12) {
          error =
              "dosrun cannot feed <F11> or <F12>: the DOS programs read keys through the "
              "BIOS service that has neither";
          return false;
        }
        item.kind = kItemExtendedKey;
        item.code = p.code;
        break;
      case Kind::kClick: item.kind = kItemClick; break;
      case Kind::kMouseMove:
        item.kind = kItemMouseMove;
        item.a = static_cast<uint16_t>(p.dx);
        item.b = static_cast<uint16_t>(p.dy);
        break;
      case Kind::kWait:
      case Kind::kUntil:
        item.kind = p.kind == Kind::kWait ? kItemWait : kItemUntil;
        item.a = static_cast<uint16_t>(p.ms & 0xFFFF);
        item.b = static_cast<uint16_t>(p.ms >> 16);
        break;
    }
    items.push_back(item);
  }
  return true;
}

void WriteScript(const std::string& path, const std::vector<ScriptItem>& items) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (const ScriptItem& item : items) {
    const unsigned char bytes[6] = {item.kind,
                                    item.code,
                                    static_cast<unsigned char>(item.a & 0xFF),
                                    static_cast<unsigned char>(item.a >> 8),
                                    static_cast<unsigned char>(item.b & 0xFF),
                                    static_cast<unsigned char>(item.b >> 8)};
    out.write(reinterpret_cast<const char*>(bytes), sizeof(bytes));
  }
}

bool ReadScreen(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < 2) return false;
  const size_t columns = static_cast<unsigned char>(bytes[0]);
  const size_t rows = static_cast<unsigned char>(bytes[1]);
  if (bytes.size() < 2 + columns * rows * 2) return false;
  text.clear();
  for (size_t row = 0; row < rows; ++row) {
    std::string line;
    for (size_t column = 0; column < columns; ++column)
      line += bytes[2 + (row * columns + column) * 2];
    text += platform::ScreenFileLine(line) + "\n";
  }
  return true;
}

int RunDosBox(const std::string& confPath, const std::string& controlDir, int timeoutSeconds,
              int timeoutStatus) {
  namespace fs = std::filesystem;
  const pid_t child = fork();
  if (child < 0) return 126;
  if (child == 0) {
    // Headless: no window, no sound, and DOSBox's own settings file goes to the control folder.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("HOME", controlDir.c_str(), 1);
    const int log = open((controlDir + "/dosbox.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (log >= 0) {
      dup2(log, 1);
      dup2(log, 2);
    }
    const int none = open("/dev/null", O_RDONLY);
    if (none >= 0) dup2(none, 0);
    execlp("dosbox", "dosbox", "-conf", confPath.c_str(), "-noconsole",
           static_cast<char*>(nullptr));
    _exit(127);
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
  const fs::path done = fs::path(controlDir) / "DONE";
  bool exited = false, timedOut = false;
  int waitStatus = 0;
  for (;;) {
    if (waitpid(child, &waitStatus, WNOHANG) == child) {
      exited = true;
      break;
    }
    if (fs::exists(done)) break;
    if (std::chrono::steady_clock::now() > deadline) {
      timedOut = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (!exited) {
    kill(child, SIGKILL);
    waitpid(child, &waitStatus, 0);
  }
  if (timedOut) {
    std::fprintf(stderr, "dosrun: the run did not end within %d seconds\n", timeoutSeconds);
    return timeoutStatus;
  }
  if (exited && WIFEXITED(waitStatus) && WEXITSTATUS(waitStatus) == 127 && !fs::exists(done)) {
    std::fprintf(stderr, "dosrun: cannot start dosbox\n");
    return 126;
  }
  std::ifstream result(fs::path(controlDir) / "RESULT.TXT");
  int status = 0;
  if (!(result >> status)) {
    std::fprintf(stderr, "dosrun: the run left no result (see DOSBox's log)\n");
    return 126;
  }
  return status;
}

}  // namespace dosrun
