#include "installer/readme_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace installer {
namespace {

TEST(PrepareReadmeLine, TabsBlankAndTheLimit) {
  struct Case {
    const char* name;
    std::string in;
    std::string out;
  };
  const Case cases[] = {
      {"plain line", "Taktwerk", " Taktwerk"},
      {"empty line", "", " "},
      {"a tab is eight blanks", "a\tb", " a        b"},
      {"two tabs, no tab stops", "\t\tx", " " + std::string(16, ' ') + "x"},
      {"120 characters are cut to 78", std::string(120, 'z'), " " + std::string(78, 'z')},
      {"a tab pushed beyond 78 disappears", std::string(72, 'z') + "\tq",
       " " + std::string(72, 'z') + std::string(6, ' ')},
      {"a tab at position 70 is cut with the rest", std::string(69, 'z') + "\tqq",
       " " + std::string(69, 'z') + std::string(8, ' ')},
      {"NUL bytes stay", std::string("a\0b", 3), std::string(" a\0b", 4)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PrepareReadmeLine(c.in), c.out);
    EXPECT_LE(PrepareReadmeLine(c.in).size(), 79u);
  }
}

}  // namespace
}  // namespace installer
