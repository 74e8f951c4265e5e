// The handoff stream between a parent program, its child and the launcher, on any bytes.
// Properties: a stream is taken whole or not at all (a refused one changes nothing of the
// machine); a taken one is what the writer writes of the machine it gives, byte for byte.

#include <cstdint>
#include <sstream>
#include <string>

#include "fuzz/fuzz_check.h"
#include "platform/core/machine.h"

namespace {

std::string Saved() {
  std::ostringstream out;
  platform::internal::SaveShared(out);
  return out.str();
}

bool Load(const std::string& bytes) {
  std::istringstream in(bytes);
  return platform::internal::LoadShared(in);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string stream(reinterpret_cast<const char*>(data), size);
  const std::string before = Saved();
  if (!Load(stream)) {
    FUZZ_CHECK(Saved() == before);
    return 0;
  }
  // What was read is what the writer gives for it: every field has one form.
  const std::string taken = Saved();
  FUZZ_CHECK(stream.compare(0, taken.size(), taken) == 0);
  FUZZ_CHECK(Load(taken));
  FUZZ_CHECK(Saved() == taken);
  return 0;
}
