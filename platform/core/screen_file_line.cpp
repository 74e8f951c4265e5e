// A row of the screen as the screen file holds it; its own file, so that dosrun, which takes it,
// writes its screens by the same rule.
#include "platform/core/cp437.h"
#include "platform/run_texts.h"

namespace platform {

std::string ScreenFileLine(const Text& row) {
  std::string line = Cp437ToUtf8(row);
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

}  // namespace platform
