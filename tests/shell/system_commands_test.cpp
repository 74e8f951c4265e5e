// BREAK, VERIFY, CHCP, CTTY, VOL and TRUENAME as start-up files use them.
#include "tests/shell/shell_fixture.h"
#include "tests/support/screen_text.h"

namespace {

using shell_testing::Rows;
using shell_testing::ShellTest;
using testing_support::Golden;

class SystemCommandsTest : public ShellTest {};

TEST_F(SystemCommandsTest, SettingsNamesAndVolumes) {
  struct Case {
    const char* batch;
    const char* screen;
  };
  const Case cases[] = {
      {"@BREAK\r\n@BREAK ON\r\n@break\r\n@BREAK off\r\n@BREAK\r\n@BREAK JA\r\n", R"(
BREAK ist ausgeschaltet|
BREAK ist eingeschaltet|
BREAK ist ausgeschaltet|
ON oder OFF angeben|
)"},
      {"@VERIFY ON\r\n@VERIFY\r\n@VERIFY OFF ON\r\n", R"(
VERIFY ist eingeschaltet|
ON oder OFF angeben|
)"},
      {"@CHCP\r\n@CHCP 437\r\n@CHCP 850\r\n@CHCP X\r\n@CHCP 437 850\r\n", R"(
Aktive Codepage: 437|
Ungültige Codepage|
Ungültiger Parameter - X|
Zu viele Parameter - 850|
)"},
      {"@CTTY NUL\r\n@ECHO versteckt\r\n@VER\r\n@ctty con:\r\n@ECHO sichtbar\r\n@CTTY\r\n@CTTY FOO\r\n"
       "@CTTY C:\\BIN\\STANDIN.EXE\r\n@CTTY CON NUL\r\n",
       R"(
sichtbar|
Erforderlicher Parameter fehlt|
Ungültiges Gerät|
Ungültiges Gerät|
Zu viele Parameter - NUL|
)"},
      {"@VOL\r\n@VOL c:\r\n@VOL Q:\r\n@VOL C:\\BIN\r\n", R"(
|
 Datenträger in Laufwerk C: hat keine Bezeichnung|
 Seriennummer des Datenträgers: 6884-D953|
|
 Datenträger in Laufwerk C: hat keine Bezeichnung|
 Seriennummer des Datenträgers: 6884-D953|
Ungültige Laufwerksangabe|
Ungültige Laufwerksangabe|
)"},
      {"@TRUENAME\r\n@CD BIN\r\n@TRUENAME ..\\bin\\.\\standin.exe\r\n@TRUENAME NEU.TXT\r\n@TRUENAME \\FEHLT\\X\r\n"
       "@TRUENAME Q:\\X\r\n",
       R"(
C:\|
C:\BIN\STANDIN.EXE|
C:\BIN\NEU.TXT|
Pfad nicht gefunden|
Ungültige Laufwerksangabe|
)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.batch);
    EXPECT_EQ(Rows(RunBatch(c.batch)), Golden(c.screen));
  }
}

}  // namespace
