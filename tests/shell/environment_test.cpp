// The environment's block: what its variables take of it, the sizes /E: gives, and a SET that
// does not fit.
#include "shell/base/environment.h"

#include <gtest/gtest.h>

namespace {

using shell::Environment;

TEST(Environment, EachVariableTakesItsTextAndAZero) {
  EXPECT_EQ(shell::EnvironmentBytes({}), 1u);
  EXPECT_EQ(shell::EnvironmentBytes({{"COMSPEC", "C:\\COMMAND.COM"}}), 24u);
  EXPECT_EQ(shell::EnvironmentBytes({{"A", "1"}, {"PATH", "C:\\DOS"}}), 4u + 12u + 1u);
}

TEST(Environment, ASetThatDoesNotFitChangesNothing) {
  struct Case {
    const char* name;
    const char* value;
    uint32_t block;
    bool fits;
    uint32_t bytesAfter;
  };
  // COMSPEC=C:\COMMAND.COM and PATH=C:\DOS: 35 bytes and the block's end.
  const Case cases[] = {
      {"X", "1", 40, true, 40},
      {"X", "12", 40, false, 36},
      {"PATH", "C:\\", 36, true, 33},  // shorter
      {"PATH", "C:\\DOS;C:\\", 36, false, 36},
      {"PATH", "", 36, true, 24},  // removing always fits
      {"path", "C:\\DOS", 36, true, 36},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + "=" + c.value);
    Environment environment = {{"COMSPEC", "C:\\COMMAND.COM"}, {"PATH", "C:\\DOS"}};
    const Environment before = environment;
    EXPECT_EQ(shell::SetVariableWithin(environment, c.name, c.value, c.block), c.fits);
    if (!c.fits) {
      EXPECT_EQ(environment, before);
    }
    EXPECT_EQ(shell::EnvironmentBytes(environment), c.bytesAfter);
  }
}

TEST(Environment, SizesAreParagraphsFrom160To32768) {
  struct Case {
    const char* digits;
    bool valid;
    uint32_t bytes;
  };
  const Case cases[] = {
      {"256", true, 256},    {"160", true, 160},  {"161", true, 176}, {"32768", true, 32768},
      {"159", false, 0},     {"32769", false, 0}, {"", false, 0},     {"1k", false, 0},
      {"0000256", false, 0},  // more digits than DOS reads
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.digits);
    uint32_t bytes = 0;
    EXPECT_EQ(shell::ParseEnvironmentSize(c.digits, bytes), c.valid);
    EXPECT_EQ(bytes, c.bytes);
  }
  // A block holds what is in it, at least: a child's copy of a large environment.
  const Environment large = {{"X", std::string(300, 'x')}};
  EXPECT_EQ(shell::BlockFor(large, 256), 304u);
  EXPECT_EQ(shell::BlockFor({}, 256), 256u);
  EXPECT_EQ(shell::EnvironmentOfLines(shell::EnvironmentLines(large)), large);
  EXPECT_EQ(shell::EnvironmentOfLines({"A=1", "kein Gleich", "=x", "B=c=d"}),
            (Environment{{"A", "1"}, {"B", "c=d"}}));
}

}  // namespace
