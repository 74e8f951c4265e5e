// The session's environment: a copy of the parent's in a block of its size, and SET, PATH and
// PROMPT, which change it when the block has room.
#include "platform/dos_system.h"
#include "shell/base/console_io.h"
#include "shell/base/environment.h"
#include "shell/base/memory_model.h"
#include "shell/base/messages.h"
#include "shell/session/session.h"

namespace shell {

Session::Session(uint32_t environmentBytes)
    : environment_(EnvironmentOfLines(platform::ProgramEnvironment())) {
  environmentBytes_ =
      BlockFor(environment_, environmentBytes == 0 ? kDefaultEnvironmentBytes : environmentBytes);
  if (FindVariable(environment_, "COMSPEC") == nullptr) {
    const Text self = platform::ProgramPath();
    SetEnvironment("COMSPEC", self.empty() ? Text("C:\\COMMAND.COM") : self);
  }
  platform::TakeMemory({"COMMAND", platform::MemoryUse::kProgram, kInterpreterBytes, false, {}});
  platform::TakeMemory(
      {"COMMAND", platform::MemoryUse::kEnvironment, environmentBytes_, false, {}});
}

bool Session::SetEnvironment(const Text& name, const Text& value) {
  if (!SetVariableWithin(environment_, name, value, kMaxEnvironmentBytes)) return false;
  if (EnvironmentBytes(environment_) > environmentBytes_) SetEnvironmentSize(environmentBytes_);
  return true;
}

void Session::SetEnvironmentSize(uint32_t bytes) {
  environmentBytes_ = BlockFor(environment_, bytes);
  // The block was taken when the interpreter started.
  static_cast<void>(platform::ResizeMemory(platform::MemoryUse::kEnvironment, environmentBytes_));
}

void Session::Assign(const Text& name, const Text& value) {
  if (!SetVariableWithin(environment_, name, value, environmentBytes_))
    Say(messages::kNoEnvironmentSpace);
}

void Session::Set(const Text& rest) {
  const Text args = TrimLeft(rest);
  if (args.empty()) {
    for (const auto& variable : environment_) Say(variable.first + "=" + variable.second);
    return;
  }
  // As in DOS, blanks before the '=' belong to the name: SET X = 1 sets "X " to " 1".
  const size_t equals = args.find('=');
  const Text name = equals == Text::npos ? Text() : args.substr(0, equals);
  if (name.empty()) {
    Say(messages::kSyntaxError);
    return;
  }
  Assign(name, args.substr(equals + 1));
}

void Session::Path(const Text& rest) {
  Text args = Trim(rest);
  if (!args.empty() && args[0] == '=') args = Trim(args.substr(1));
  if (args.empty()) {
    const Text* path = FindVariable(environment_, "PATH");
    Say(path ? "PATH=" + *path : Text(messages::kNoPath));
    return;
  }
  Assign("PATH", args == ";" ? Text() : UpperCase(args));
}

void Session::Prompt(const Text& rest) {
  Text args = TrimLeft(rest);
  if (!args.empty() && args[0] == '=') args = args.substr(1);
  Assign("PROMPT", args);
}

}  // namespace shell
