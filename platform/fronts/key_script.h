#pragma once
// Key scripts inside the platform: the items and their parser (run_texts.h), and how the
// handoff to a child program carries an item.

#include <cstdint>

#include "platform/run_texts.h"

namespace platform::internal {

using platform::ParseKeyScript;
using platform::ScriptItem;

// An item as the handoff's stream carries it (a Writer or a Reader); a read item of a kind that
// no front plays fails the stream.
template <typename Stream, typename Item>  // Item: ScriptItem, const for a Writer
void TransferScriptItem(Stream& s, Item& item) {
  s.U8(item.kind);
  s.U8(item.code);
  s.U8(item.scan);
  s.U16(item.dx);
  s.U16(item.dy);
  s.U32(item.ms);
  if constexpr (Stream::kReading) {
    if (static_cast<uint8_t>(item.kind) > static_cast<uint8_t>(ScriptItem::kLastKind)) s.Fail();
  }
}

}  // namespace platform::internal
