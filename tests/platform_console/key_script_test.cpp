#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing.h"

namespace {

using platform::internal::MsUntilTimeOfDay;
using platform::internal::ParseKeyScript;
using platform::internal::ScriptItem;
using Kind = ScriptItem::Kind;

ScriptItem Item(Kind kind) {
  ScriptItem item;
  item.kind = kind;
  return item;
}
ScriptItem Key(uint8_t code, uint8_t scan = 0) {
  ScriptItem item = Item(Kind::kKey);
  item.code = code;
  item.scan = scan;
  return item;
}
ScriptItem Ext(uint8_t scan) {
  ScriptItem item = Item(Kind::kExtendedKey);
  item.code = scan;
  return item;
}
ScriptItem Click() { return Item(Kind::kClick); }
ScriptItem Move(int16_t dx, int16_t dy) {
  ScriptItem item = Item(Kind::kMouseMove);
  item.dx = dx;
  item.dy = dy;
  return item;
}
ScriptItem Timed(Kind kind, uint32_t ms) {
  ScriptItem item = Item(kind);
  item.ms = ms;
  return item;
}
ScriptItem Wait(uint32_t ms) { return Timed(Kind::kWait, ms); }
ScriptItem Until(int hour, int minute, int second) {
  return Timed(Kind::kUntil, static_cast<uint32_t>(((hour * 60 + minute) * 60 + second) * 1000));
}

bool Same(const ScriptItem& a, const ScriptItem& b) {
  return a.kind == b.kind && a.code == b.code && a.scan == b.scan && a.dx == b.dx && a.dy == b.dy &&
         a.ms == b.ms;
}

TEST(KeyScript, ParsesKeysAndNamedItems) {
  struct Case {
    const char* script;
    std::vector<ScriptItem> items;
  };
  const std::vector<Case> cases = {
      {"", {}},
      {"aZ 1", {Key('a'), Key('Z'), Key(' ', 57), Key('1')}},
      {"ab\ncd\r\n", {Key('a'), Key('b'), Key('c'), Key('d')}},
      {"äöüßÄÖÜé",
       {Key(0x84), Key(0x94), Key(0x81), Key(0xE1), Key(0x8E), Key(0x99), Key(0x9A), Key(0x82)}},
      {"<Enter><Esc><BS><Tab><Lt>", {Key(13, 28), Key(27, 1), Key(8, 14), Key(9, 15), Key('<')}},
      {"a b\t", {Key('a'), Key(' ', 57), Key('b'), Key(9, 15)}},
      {"<Up><Down><Left><Right><Home><End><PgUp><PgDn><Del>",
       {Ext(72), Ext(80), Ext(75), Ext(77), Ext(71), Ext(79), Ext(73), Ext(81), Ext(83)}},
      {"<F1><F2><F9><F10><F11><F12><f3>",
       {Ext(59), Ext(60), Ext(67), Ext(68), Ext(133), Ext(134), Ext(61)}},
      // Ctrl with a letter: its control character with the letter's scan code on the German
      // keyboard (Y and Z swapped); Ctrl-H, -I and -M are not the Backspace, Tab and Enter keys.
      {"<Ctrl-A><Ctrl-C><ctrl-c><Ctrl-H><Ctrl-I><Ctrl-M><Ctrl-Y><Ctrl-Z>",
       {Key(1, 30), Key(3, 46), Key(3, 46), Key(8, 35), Key(9, 23), Key(13, 50), Key(25, 44),
        Key(26, 21)}},
      {"<Click><Mouse 60 -16><Mouse -1 +2>", {Click(), Move(60, -16), Move(-1, 2)}},
      {"<Wait 0><Wait 4000>x", {Wait(0), Wait(4000), Key('x')}},
      {"<Until 00:00:00><Until 09:15:00><until 23:59:59>",
       {Until(0, 0, 0), Until(9, 15, 0), Until(23, 59, 59)}},
      {"a>b", {Key('a'), Key('>'), Key('b')}},
      {"<enter>", {Key(13, 28)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    std::vector<ScriptItem> items;
    std::string error;
    ASSERT_TRUE(ParseKeyScript(c.script, items, error)) << error;
    EXPECT_TRUE(error.empty());
    ASSERT_EQ(items.size(), c.items.size());
    for (size_t i = 0; i < items.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "item " << i);
      EXPECT_TRUE(Same(items[i], c.items[i]));
    }
  }
}

TEST(KeyScript, RefusesWhatItCannotRead) {
  struct Case {
    const char* script;
    const char* named;  // what the message must show
  };
  const Case cases[] = {
      {"ab<F13>", "<F13>"},
      {"<F0>", "<F0>"},
      {"<F01>", "<F01>"},
      {"<F>", "<F>"},
      {"<Ctrl-1>", "<Ctrl-1>"},
      {"<Ctrl-AB>", "<Ctrl-AB>"},
      {"<Ctrl->", "<Ctrl->"},
      {"<Until 9:15:00>", "<Until 9:15:00>"},
      {"<Until 24:00:00>", "<Until 24:00:00>"},
      {"<Until 12:60:00>", "<Until 12:60:00>"},
      {"<Until 12:00:60>", "<Until 12:00:60>"},
      {"<Until 12:00>", "<Until 12:00>"},
      {"<Until>", "<Until>"},
      {"<Until 12:00:00 x>", "<Until 12:00:00 x>"},
      {"<Until +1:00:00>", "<Until +1:00:00>"},
      {"<Enterx>", "<Enterx>"},
      {"<>", "<>"},
      {"<Mouse 5>", "<Mouse 5>"},
      {"<Mouse a b>", "<Mouse a b>"},
      {"<Mouse 40000 0>", "<Mouse 40000 0>"},
      {"<Wait -5>", "<Wait -5>"},
      {"<Wait>", "<Wait>"},
      {"<Wait 10 20>", "<Wait 10 20>"},
      {"x<Enter", "<Enter"},
      {"<Up\n>", "<Up"},
      {"a€b", "€"},
      {"a\xFF", "byte 2"},
      {"\xC3(", "byte 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    std::vector<ScriptItem> items = {Key('q')};
    std::string error;
    EXPECT_FALSE(ParseKeyScript(c.script, items, error));
    EXPECT_NE(error.find(c.named), std::string::npos) << error;
    EXPECT_TRUE(items.empty());
  }
}

// The midnight rule of <Until>: the next moment with that time of day within 12 hours, else it
// has passed.
TEST(KeyScript, UntilWaitsForTheNextMomentWithinHalfADay) {
  constexpr int64_t kDay = 86400000, kHour = 3600000;
  const int64_t day = 9000 * kDay;  // some midnight of the wall clock
  struct Case {
    const char* name;
    int64_t nowMs;      // the true time
    uint32_t targetMs;  // the time of day waited for
    int64_t waitMs;
  };
  const Case cases[] = {
      {"later today", day + 9 * kHour, 9 * kHour + 15 * 60000, 15 * 60000},
      {"this very moment", day + 9 * kHour, 9 * kHour, 0},
      {"a moment ago", day + 9 * kHour + 1, 9 * kHour, 0},
      {"just before it", day + 9 * kHour - 10, 9 * kHour, 10},
      {"over midnight", day - 10000, 5000, 15000},
      {"at midnight", day - 1, 0, 1},
      {"twelve hours ahead", day + 3 * kHour, 15 * kHour, 12 * kHour},
      {"over twelve hours ahead: passed", day + 3 * kHour, 15 * kHour + 1000, 0},
      {"in the evening, for the morning: passed", day + 20 * kHour, 9 * kHour, 0},
      {"late in the evening, for the morning", day + 22 * kHour, 9 * kHour, 11 * kHour},
      {"before 1970", -kDay + 23 * kHour, 0, kHour},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MsUntilTimeOfDay(c.nowMs, c.targetMs), c.waitMs);
  }
}

}  // namespace
