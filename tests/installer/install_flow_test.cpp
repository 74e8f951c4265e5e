// The install and update flows, run in-process with key scripts against a copy of the disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/installer/installer_scenario.h"

namespace installer_test {
namespace {

using platform::RunResult;

bool SameStamp(const std::string& a, const std::string& b) {
  return InstallerScenario::Mtime(a) / 2 == InstallerScenario::Mtime(b) / 2;
}

class InstallFlow : public ::testing::Test, public InstallerScenario {};

TEST_F(InstallFlow, TitleScreenAndMenu) {
  const RunResult result = RunKeys("");
  EXPECT_EQ(result.exitCode, 124);
  const std::string expected = Golden(R"(
|
                      Installationsprogramm für Taktwerk|
════════════════════════════════════════════════════════════════════════════════|
|
|
|
|
            LiesMich.txt anzeigen                                     ██|
            Installieren                                              ██|
            Update                                                    ██|
                                                                      ██|
            Programm beenden                                          ██|
            Hilfe                                                     ██|
                                                                      ██|
                                                                      ██|
           █████████████████████████████████████████████████████████████|
|
|
|
|
────────────────────────────────────────────────────────────────────────────────|
|
|
                                     V 3.0|
|
)");
  EXPECT_EQ(result.screen, expected);
}

TEST_F(InstallFlow, LeavingTheMenuEndsWithExitCode1) {
  for (const char* keys : {"<Esc>", "b", "<Down><Down><Down><Enter>"}) {
    SCOPED_TRACE(keys);
    EXPECT_EQ(RunKeys(keys).exitCode, 1);
  }
}

TEST_F(InstallFlow, NewNestedDirectoryGetsTheFilesWithTheirStamps) {
  // Part way: the source question is open and the creation was announced once.
  const std::string toTarget = "I<BS><BS><BS><BS><BS><BS><BS><BS>a\\b\\c\\<Enter>";
  const RunResult partWay = RunKeys(toTarget);
  EXPECT_EQ(partWay.exitCode, 124);
  size_t announced = 0;
  for (size_t at = partWay.screen.find("erstellt."); at != std::string::npos;
       at = partWay.screen.find("erstellt.", at + 1)) {
    ++announced;
  }
  EXPECT_EQ(announced, 1u);
  EXPECT_NE(partWay.screen.find(" Verzeichnis c:\\a\\b\\c erstellt."), std::string::npos);
  EXPECT_NE(partWay.screen.find("Wo befinden sich die zu installierenden Taktwerk-Dateien?"),
            std::string::npos);
  EXPECT_NE(partWay.screen.find(" A:\\ "), std::string::npos);  // the default source

  const RunResult result = RunKeys(toTarget + "<Enter>N<Enter>");
  EXPECT_EQ(result.exitCode, 0);
  for (const char* name : kDistFiles) {
    SCOPED_TRACE(name);
    const std::string copy = machine.HostPath(std::string("a/b/c/") + name);
    EXPECT_EQ(ReadHost(copy), ReadHost(DiskPath(name)));
    EXPECT_TRUE(SameStamp(copy, DiskPath(name)));
  }
  const std::vector<uint8_t> data = machine.ReadFile("a/b/c/Taktwerk.dat");
  EXPECT_EQ(data, std::vector<uint8_t>(28, 0));
  EXPECT_TRUE(SameStamp(machine.HostPath("a/b/c/Taktwerk.dat"), DiskPath("IC.DAT")));
  EXPECT_FALSE(machine.Exists("autoexec.bat"));
  EXPECT_FALSE(machine.Exists("autoexec.coc"));
}

TEST_F(InstallFlow, EscInTheEntriesGoesBackToTheMenu) {
  for (const char* keys : {"I<Esc>", "I<Enter><Esc>", "U<Esc>"}) {
    SCOPED_TRACE(keys);
    const RunResult result = RunKeys(std::string(keys));
    EXPECT_EQ(result.exitCode, 124);
    EXPECT_EQ(
        Row(result, 8),
        "            LiesMich.txt anzeigen                                     \xE2\x96\x88\xE2\x96\x88");
  }
  EXPECT_EQ(RunKeys("I<Esc><Esc>").exitCode, 1);
}

TEST_F(InstallFlow, AMissingSourceIsReportedAndCopiesNothing) {
  const std::string toSource = "I<Enter>nicht<Enter>";  // A:\nicht
  const RunResult partWay = RunKeys(toSource);
  EXPECT_EQ(partWay.exitCode, 124);
  EXPECT_NE(partWay.screen.find(" Kann diesen Pfad nicht finden. "), std::string::npos)
      << partWay.screen;
  const RunResult result = RunKeys(toSource + "<Enter>");
  EXPECT_EQ(result.exitCode, 124);
  EXPECT_EQ(
      Row(result, 8),
      "            LiesMich.txt anzeigen                                     \xE2\x96\x88\xE2\x96\x88");
  EXPECT_TRUE(machine.Exists("taktwerk"));  // made before the source was asked for
  for (const char* name : kDistFiles) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(machine.Exists(std::string("taktwerk/") + name));
  }
  EXPECT_FALSE(machine.Exists("taktwerk/Taktwerk.dat"));
}

TEST_F(InstallFlow, IntoTheSourceDirectoryCopiesNothing) {
  for (const char* name : kDistFiles) {
    machine.WriteFile(std::string("TW/") + name, ReadHost(DiskPath(name)));
    SetMtime(machine.HostPath(std::string("TW/") + name), 820000000);
  }
  options.program = "C:\\TW\\INSTALLT.EXE";
  machine.WriteFile("TW/Taktwerk.dat", std::string(28, '\x07'));
  const std::string toSameDir = "I<BS><BS><BS><BS><BS><BS><BS><BS>tw<Enter><Enter>";
  const RunResult partWay = RunKeys(toSameDir);
  EXPECT_EQ(partWay.exitCode, 124);
  EXPECT_NE(partWay.screen.find(" Sie haben das gleiche Verzeichnis als Ziel UND Quelle"),
            std::string::npos);
  EXPECT_NE(partWay.screen.find(" angegeben: es werden keine Dateien kopiert, jedoch"),
            std::string::npos);
  EXPECT_NE(partWay.screen.find(" Weiter mit beliebiger Taste"), std::string::npos);

  EXPECT_EQ(RunKeys(toSameDir + "<Enter>N<Enter>").exitCode, 0);
  for (const char* name : kDistFiles) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Mtime(machine.HostPath(std::string("TW/") + name)), 820000000);
  }
  EXPECT_EQ(machine.ReadFile("TW/Taktwerk.dat"), std::vector<uint8_t>(28, 0));  // made anew
}

TEST_F(InstallFlow, UpdateKeepsTheDataFileAndItsStamp) {
  // No field is looked at.
  const std::vector<uint8_t> bytes = RecordFileBytes(RecordBuilder().Stage(9).Count(4));
  machine.WriteFile("TAKTWERK/TAKTWERK.DAT", bytes);
  machine.WriteFile("TAKTWERK/JUSTAKT.EXE", "old");
  const std::string dat = machine.HostPath("TAKTWERK/TAKTWERK.DAT");
  SetMtime(dat, 831564300);  // 1996-05-08 14:05:00 UTC

  const RunResult result = RunKeys("U<Enter><Enter><Enter>");
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(machine.ReadFile("TAKTWERK/TAKTWERK.DAT"), bytes);
  EXPECT_EQ(Mtime(dat), 831564300);
  EXPECT_EQ(machine.ReadFile("TAKTWERK/JUSTAKT.EXE"), ReadHost(DiskPath("JUSTAKT.EXE")));
}

TEST_F(InstallFlow, UpdateFailures) {
  struct Case {
    const char* name;
    std::string datBytes;  // empty: no TAKTWERK.DAT
    const char* keys;
    int exitCode;
    const char* message;
  };
  const Case cases[] = {
      {"missing directory", "", "U<BS><BS><BS><BS><BS><BS><BS><BS>nicht\\da<Enter>", 124,
       " Falscher Pfad!"},
      {"no data file", "", "U<Enter><Enter>", 124, " TAKTWERK.DAT nicht gefunden"},
      {"27 bytes", std::string(27, '\0'), "U<Enter><Enter>", 124, " TAKTWERK.DAT defekt"},
      {"27 bytes, after the key", std::string(27, '\0'), "U<Enter><Enter><Enter>", 1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InstallerScenario scenario;
    if (c.name != std::string("missing directory")) scenario.machine.MakeDir("TAKTWERK");
    if (!c.datBytes.empty()) scenario.machine.WriteFile("TAKTWERK/TAKTWERK.DAT", c.datBytes);
    const RunResult result = scenario.RunKeys(c.keys);
    EXPECT_EQ(result.exitCode, c.exitCode);
    if (c.message) {
      EXPECT_NE(result.screen.find(c.message), std::string::npos) << result.screen;
    }
    EXPECT_FALSE(scenario.machine.Exists("nicht"));
  }
}

TEST_F(InstallFlow, CopyFailures) {
  struct Case {
    const char* name;
    const char* damaged;  // file of the disk that is changed
    bool remove;
    const char* message;
    int copiesLeft;  // files of the list (in order) found in the target
  };
  const Case cases[] = {
      {"LIESMICH.TXT missing", "LIESMICH.TXT", true, " Fehler: Datei LIESMICH.TXT nicht gefunden!",
       6},
      {"IC.DAT missing", "IC.DAT", true, " Fehler: Datei IC.DAT nicht gefunden!", 0},
      {"a changed file", "JUSTAKT.ICO", false, " Fehler: JUSTAKT.ICO wurde ge\xC3\xA4ndert!", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InstallerScenario scenario;
    if (c.remove) {
      std::remove(scenario.DiskPath(c.damaged).c_str());
    } else {
      std::vector<uint8_t> bytes = ReadHost(scenario.DiskPath(c.damaged));
      bytes[bytes.size() / 2] ^= 0x40;
      WriteHost(scenario.DiskPath(c.damaged), std::string(bytes.begin(), bytes.end()));
    }
    const RunResult result = scenario.RunKeys("I<Enter><Enter>");
    EXPECT_EQ(result.exitCode, 124);
    EXPECT_NE(result.screen.find(c.message), std::string::npos) << result.screen;
    if (c.copiesLeft == 6) {  // the progress after six files stays on the screen
      EXPECT_NE(result.screen.find(" 6 Dateien (von 7) kopiert"), std::string::npos);
      std::string bar = " ";
      for (int k = 0; k < 36; ++k) bar += "\xE2\x96\x88";
      EXPECT_NE(result.screen.find(bar + " 86 %"), std::string::npos) << result.screen;
    }
    if (!c.remove) {
      EXPECT_NE(result.screen.find(" Bitte besorgen Sie sich eine intakte Version."),
                std::string::npos);
      EXPECT_EQ(result.screen.find("jetzt gel"), std::string::npos);  // only in place
    }
    for (int i = 0; i < 7; ++i) {
      SCOPED_TRACE(kDistFiles[i]);
      EXPECT_EQ(scenario.machine.Exists(std::string("taktwerk/") + kDistFiles[i]),
                i < c.copiesLeft);
    }
    EXPECT_FALSE(scenario.machine.Exists("taktwerk/Taktwerk.dat"));
    // Back in the menu after the key.
    EXPECT_EQ(scenario.RunKeys("I<Enter><Enter><Enter><Esc>").exitCode, 1);
  }
}

TEST_F(InstallFlow, ADamagedCheckListIsFatal) {
  WriteHost(DiskPath("IC.DAT"), "kein Pruefsummen-Verzeichnis\r\n");
  const RunResult partWay = RunKeys("I<Enter><Enter>");
  EXPECT_EQ(partWay.exitCode, 124);
  EXPECT_NE(partWay.screen.find(" ic.dat unlesbar"), std::string::npos);
  EXPECT_EQ(RunKeys("I<Enter><Enter><Enter>").exitCode, 1);
}

TEST_F(InstallFlow, FreeSpaceOfTheTargetDrive) {
  struct Case {
    int64_t extra;  // free bytes on C: beyond what it holds
    bool enough;
  };
  for (const Case& c : {Case{225280, true}, Case{225279, false}}) {
    SCOPED_TRACE(c.extra);
    InstallerScenario scenario;
    platform::SetDriveCapacity(scenario.machine.dir(), 'C',
                               scenario.BytesOnC() + static_cast<uint64_t>(c.extra));
    const RunResult result = scenario.RunKeys("I<Enter>");
    EXPECT_EQ(result.exitCode, 124);
    EXPECT_EQ(
        result.screen.find(" Nicht gen\xC3\xBCgend freier Speicher auf Disk!") == std::string::npos,
        c.enough)
        << result.screen;
  }
  InstallerScenario invalid;
  EXPECT_NE(invalid.RunKeys("I<BS><BS><BS><BS><BS><BS><BS><BS><BS><BS><BS>q:\\x<Enter>")
                .screen.find(" Nicht gen\xC3\xBCgend freier Speicher auf Disk!"),
            std::string::npos);
  // "@" is drive 0, the current drive: enough space, but no such directory can be made.
  InstallerScenario current;
  const RunResult at = current.RunKeys("I<BS><BS><BS><BS><BS><BS><BS><BS><BS><BS><BS>@:\\x<Enter>");
  EXPECT_EQ(at.screen.find(" Nicht gen\xC3\xBCgend freier Speicher auf Disk!"), std::string::npos)
      << at.screen;
  EXPECT_NE(at.screen.find(" Kann dieses Verzeichnis nicht erstellen!"), std::string::npos)
      << at.screen;
}

TEST_F(InstallFlow, AFullDiskStopsTheCopy) {
  platform::SetDriveCapacity(machine.dir(), 'C', BytesOnC() + 300000);
  const RunResult result = RunKeys("I<Enter><Enter>");
  EXPECT_EQ(result.exitCode, 124);
  EXPECT_NE(result.screen.find(" Disk voll."), std::string::npos) << result.screen;
}

TEST_F(InstallFlow, AReadOnlyTargetFileCannotBeReplaced) {
  machine.WriteFile("taktwerk/DEMOTW.EXE", "old");
  std::filesystem::permissions(machine.HostPath("taktwerk/DEMOTW.EXE"),
                               std::filesystem::perms::owner_read);
  const RunResult result = RunKeys("I<Enter><Enter>");
  EXPECT_EQ(result.exitCode, 124);
  EXPECT_NE(result.screen.find(" Fehler: Disk ev. schreibgesch\xC3\xBCtzt!"), std::string::npos)
      << result.screen;
}

}  // namespace
}  // namespace installer_test
