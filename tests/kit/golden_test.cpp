#include <string>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "tests/support/screen_text.h"

namespace testing_support {
namespace {

TEST(Golden, GivesTheRowsWithoutTheirBarsEachEndedLikeAPicture) {
  EXPECT_EQ(Golden(R"(
 ab  |
|
└─┘|
)"),
            " ab  \n\n└─┘\n");
}

TEST(Golden, AGoldenWrittenOtherwiseFailsTheTest) {
  const struct {
    const char* name;
    const char* text;
  } cases[] = {
      {"no line break after R\"(", "ab|\n"},
      {"the closing on the last row", "\nab|"},
      {"a row without its bar", "\nab|\ncd\n"},
      {"an empty row without its bar", "\nab|\n\n"},
      {"no rows", "\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NONFATAL_FAILURE(Golden(c.text), "a golden screen");
  }
}

}  // namespace
}  // namespace testing_support
