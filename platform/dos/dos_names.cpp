#include "platform/dos/dos_names.h"

#include <cstring>

#include "platform/dos/dos_path.h"

namespace platform::internal {

namespace {

constexpr size_t kNameChars = 8, kExtensionChars = 3;

}  // namespace

bool CutToDosName(const Text& spelled, Text& cut) {
  const size_t dot = spelled.find('.');
  const Text name = spelled.substr(0, dot);
  const Text extension = dot == Text::npos ? Text() : spelled.substr(dot + 1);
  if (name.empty() || extension.find('.') != Text::npos) return false;
  cut = name.substr(0, kNameChars);
  if (!extension.empty()) cut += "." + extension.substr(0, kExtensionChars);
  return true;
}

Device DeviceOf(const Text& name) {
  static const char* const kDevices[] = {"NUL",  "CON",  "PRN",  "AUX",  "LPT1", "LPT2",
                                         "LPT3", "COM1", "COM2", "COM3", "COM4"};
  const Text base = DosUpperCase(name.substr(0, name.find('.')));
  for (const char* device : kDevices) {
    if (base == device) return std::strcmp(device, "CON") == 0 ? Device::kConsole : Device::kNul;
  }
  return Device::kNone;
}

}  // namespace platform::internal
