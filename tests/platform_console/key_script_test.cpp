#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing.h"

namespace {

using platform::internal::ParseKeyScript;
using platform::internal::ScriptItem;
using Kind = ScriptItem::Kind;

ScriptItem Key(uint8_t code) { return ScriptItem{Kind::kKey, code, 0, 0, 0}; }
ScriptItem Ext(uint8_t scan) { return ScriptItem{Kind::kExtendedKey, scan, 0, 0, 0}; }
ScriptItem Click() { return ScriptItem{Kind::kClick, 0, 0, 0, 0}; }
ScriptItem Move(int16_t dx, int16_t dy) { return ScriptItem{Kind::kMouseMove, 0, dx, dy, 0}; }
ScriptItem Wait(uint32_t ms) { return ScriptItem{Kind::kWait, 0, 0, 0, ms}; }

bool Same(const ScriptItem& a, const ScriptItem& b) {
  return a.kind == b.kind && a.code == b.code && a.dx == b.dx && a.dy == b.dy && a.ms == b.ms;
}

TEST(KeyScript, ParsesKeysAndNamedItems) {
  struct Case {
    const char* script;
    std::vector<ScriptItem> items;
  };
  const std::vector<Case> cases = {
      {"", {}},
      {"aZ 1", {Key('a'), Key('Z'), Key(' '), Key('1')}},
      {"ab\ncd\r\n", {Key('a'), Key('b'), Key('c'), Key('d')}},
      {"äöüßÄÖÜé", {Key(0x84), Key(0x94), Key(0x81), Key(0xE1), Key(0x8E), Key(0x99), Key(0x9A),
                    Key(0x82)}},
      {"<Enter><Esc><BS><Tab><Lt>", {Key(13), Key(27), Key(8), Key(9), Key('<')}},
      {"<Up><Down><Left><Right><Home><End><PgUp><PgDn><Del>",
       {Ext(72), Ext(80), Ext(75), Ext(77), Ext(71), Ext(79), Ext(73), Ext(81), Ext(83)}},
      {"<Click><Mouse 60 -16><Mouse -1 +2>", {Click(), Move(60, -16), Move(-1, 2)}},
      {"<Wait 0><Wait 4000>x", {Wait(0), Wait(4000), Key('x')}},
      {"a>b", {Key('a'), Key('>'), Key('b')}},
      {"<enter>", {Key(13)}},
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
      {"ab<F1>", "<F1>"},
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

}  // namespace
