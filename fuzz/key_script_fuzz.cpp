// The key-script parser on any text. Properties: a script is taken or refused with a reason;
// what it gives holds only items the feeding can play.

#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "platform/fronts/key_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using platform::internal::ScriptItem;
  const std::string script(reinterpret_cast<const char*>(data), size);
  std::vector<ScriptItem> items;
  std::string error;
  if (!platform::internal::ParseKeyScript(script, items, error)) {
    FUZZ_CHECK(!error.empty());
    return 0;
  }
  FUZZ_CHECK(items.size() <= script.size());
  for (const ScriptItem& item : items) {
    switch (item.kind) {
      case ScriptItem::Kind::kKey:
      case ScriptItem::Kind::kClick:
      case ScriptItem::Kind::kMouseMove:
      case ScriptItem::Kind::kWait: break;
      case ScriptItem::Kind::kExtendedKey: FUZZ_CHECK(item.code != 0); break;
      case ScriptItem::Kind::kUntil: FUZZ_CHECK(item.ms < 86400000u); break;
      default: FUZZ_CHECK(false);
    }
  }
  return 0;
}
