// The rules of CONFIG.SYS: its lines and blocks, the menus, the lines of a start and what each
// setting does.
#include "shell/start/config_sys.h"

#include <gtest/gtest.h>

namespace {

using shell::ConfigLine;
using shell::ConfigSys;
using shell::SettingKind;
using shell::Text;

TEST(ConfigSys, LinesAreNamesAndValuesInNumberedBlocks) {
  const ConfigSys config = shell::ParseConfigSys(
      "files=30\r\n"
      "  BUFFERS = 20,0\r\n"
      "\r\n"
      "REM eine Bemerkung\n"
      "; noch eine\r"
      "[menu]\r\n"
      "MENUITEM=WIN, Windows\r\n"
      "[ Win ]  ; Windows\r\n"
      "DEVICE?=C:\\DOS\\HIMEM.SYS /TESTMEM:OFF\r\n"
      "SET TEMP=C:\\TEMP\r\n"
      "REMARK=keine Bemerkung\r\n"
      "\x1A"
      "FILES=99\r\n");
  struct Expected {
    const char* block;
    unsigned number;
    const char* name;
    const char* value;
    bool ask;
  };
  const Expected expected[] = {
      {"", 1, "FILES", "30", false},
      {"", 2, "BUFFERS", "20,0", false},
      {"MENU", 7, "MENUITEM", "WIN, Windows", false},
      {"WIN", 9, "DEVICE", "C:\\DOS\\HIMEM.SYS /TESTMEM:OFF", true},
      {"WIN", 10, "SET", "TEMP=C:\\TEMP", false},
      {"WIN", 11, "REMARK", "keine Bemerkung", false},
  };
  std::vector<Expected> lines;
  for (const shell::ConfigBlock& block : config.blocks) {
    for (const ConfigLine& line : block.lines)
      lines.push_back(
          {block.name.c_str(), line.number, line.name.c_str(), line.value.c_str(), line.ask});
  }
  ASSERT_EQ(lines.size(), std::size(expected));
  for (size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(expected[i].number);
    EXPECT_STREQ(lines[i].block, expected[i].block);
    EXPECT_EQ(lines[i].number, expected[i].number);
    EXPECT_STREQ(lines[i].name, expected[i].name);
    EXPECT_STREQ(lines[i].value, expected[i].value);
    EXPECT_EQ(lines[i].ask, expected[i].ask);
  }
}

TEST(ConfigSys, MenusTheirItemsDefaultsTimeoutsAndColours) {
  const ConfigSys config = shell::ParseConfigSys(
      "[MENU]\r\nMENUCOLOR=15,1\r\nMENUITEM=WIN,Windows für Workgroups\r\nSUBMENU=NETZ, Mit Netz\r\n"
      "MENUITEM=FEHLT,Ohne Block\r\nMENUITEM=dos\r\nMENUDEFAULT=DOS,5\r\nNUMLOCK=OFF\r\n"
      "[NETZ]\r\nMENUITEM=NOVELL,Novell\r\nMENUITEM=LANMAN\r\nMENUDEFAULT=LANMAN\r\n"
      "[WIN]\r\nMENUITEM=FALSCH\r\n[ZEHN]\r\n"
      "MENUITEM=A\r\nMENUITEM=B\r\nMENUITEM=C\r\nMENUITEM=D\r\nMENUITEM=E\r\nMENUITEM=F\r\nMENUITEM=G\r\n"
      "MENUITEM=H\r\nMENUITEM=I\r\nMENUITEM=J\r\nMENUDEFAULT=J,200\r\n"
      "[DOS]\r\n[NOVELL]\r\n[LANMAN]\r\n[A]\r\n[B]\r\n[C]\r\n[D]\r\n[E]\r\n[F]\r\n[G]\r\n[H]\r\n[I]\r\n[J]\r\n");
  struct Case {
    const char* block;
    std::vector<std::string> items;  // block:text, a '>' before a submenu
    size_t defaultItem;
    int timeout;
    uint8_t foreground, background;
  };
  const Case cases[] = {
      {"MENU", {"WIN:Windows für Workgroups", ">NETZ:Mit Netz", "DOS:dos"}, 2, 5, 15, 1},
      {"NETZ", {"NOVELL:Novell", "LANMAN:LANMAN"}, 1, -1, 15, 1},
      {"ZEHN",
       {"A:A", "B:B", "C:C", "D:D", "E:E", "F:F", "G:G", "H:H", "I:I"},
       0,
       90,
       15,
       1},  // nine at most
      {"FEHLT", {}, 0, -1, 15, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.block);
    const shell::StartMenu menu = shell::MenuOf(config, c.block);
    std::vector<std::string> items;
    for (const shell::MenuItem& item : menu.items)
      items.push_back((item.submenu ? ">" : "") + item.block + ":" + item.text);
    EXPECT_EQ(items, c.items);
    EXPECT_EQ(menu.defaultItem, c.defaultItem);
    EXPECT_EQ(menu.timeoutSeconds, c.timeout);
    EXPECT_EQ(menu.foreground, c.foreground);
    EXPECT_EQ(menu.background, c.background);
  }
}

TEST(ConfigSys, AStartTakesTheCommonLinesTheChosenBlockAndWhatItIncludes) {
  const ConfigSys config = shell::ParseConfigSys(
      "FILES=30\r\n"                                                     // 1
      "[MENU]\r\nMENUITEM=WIN\r\nSUBMENU=NETZ\r\n"                       // 2-4
      "[COMMON]\r\nBUFFERS=20\r\n"                                       // 5-6
      "[WIN]\r\nDEVICE=HIMEM.SYS\r\nINCLUDE=BASIS\r\nINCLUDE=FEHLT\r\n"  // 7-10
      "[BASIS]\r\nLASTDRIVE=Z\r\nINCLUDE=WIN\r\n"        // 11-13: includes back, taken once
      "[NETZ]\r\nMENUITEM=NOVELL\r\n"                    // 14-15: a submenu, no lines of a start
      "[NOVELL]\r\nINCLUDE=NETZ\r\nINSTALL=NET.EXE\r\n"  // 16-18
      "[COMMON]\r\nSTACKS=9,256\r\n");                   // 19-20
  struct Case {
    const char* chosen;
    std::vector<unsigned> lines;
  };
  const Case cases[] = {
      {"WIN", {1, 6, 8, 12, 10, 20}},
      {"BASIS", {1, 6, 12, 8, 10, 20}},
      {"NOVELL", {1, 6, 17, 18, 20}},  // an INCLUDE of a menu stays, to be refused
      {"", {1, 6, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen);
    std::vector<unsigned> numbers;
    for (const ConfigLine& line : shell::StartLines(config, c.chosen))
      numbers.push_back(line.number);
    EXPECT_EQ(numbers, c.lines);
  }
}

TEST(ConfigSys, WhatEachSettingDoes) {
  struct Case {
    const char* line;
    SettingKind kind;
    const char* name;
    const char* value;
    bool on;
  };
  const Case cases[] = {
      {"FILES=30", SettingKind::kAccepted, "", "", false},
      {"FILES=viele", SettingKind::kBadValue, "", "", false},
      {"BUFFERS=20,0", SettingKind::kAccepted, "", "", false},
      {"STACKS=9,256,1", SettingKind::kBadValue, "", "", false},
      {"FCBS=4,0", SettingKind::kAccepted, "", "", false},
      {"DOS=HIGH,UMB", SettingKind::kAccepted, "", "", false},
      {"DOS=OBEN", SettingKind::kBadValue, "", "", false},
      {"LASTDRIVE=z", SettingKind::kAccepted, "", "", false},
      {"LASTDRIVE=ZZ", SettingKind::kBadValue, "", "", false},
      {"COUNTRY=049,437,C:\\DOS\\COUNTRY.SYS", SettingKind::kFile, "", "C:\\DOS\\COUNTRY.SYS",
       false},
      {"COUNTRY=049", SettingKind::kFile, "", "C:\\COUNTRY.SYS", false},  // the boot drive's
      {"COUNTRY=049,,C:\\LAND.SYS", SettingKind::kFile, "", "C:\\LAND.SYS", false},
      {"COUNTRY=DE", SettingKind::kBadValue, "", "C:\\COUNTRY.SYS", false},
      {"NUMLOCK=OFF", SettingKind::kAccepted, "", "", false},
      {"DRIVPARM=/D:1 /F:2", SettingKind::kAccepted, "", "", false},
      {"DRIVPARM=/F:2", SettingKind::kBadValue, "", "", false},
      {"SWITCHES=/F /N", SettingKind::kAccepted, "", "", false},
      {"BREAK=ON", SettingKind::kBreak, "", "", true},
      {"break off", SettingKind::kBreak, "", "", false},
      {"BREAK=JA", SettingKind::kBadValue, "", "", false},
      {"SET TEMP=C:\\Temp", SettingKind::kEnvironment, "TEMP", "C:\\Temp", false},
      {"SET weg=", SettingKind::kEnvironment, "WEG", "", false},
      {"SET NICHTS", SettingKind::kBadValue, "", "", false},
      {"SHELL=C:\\DOS\\COMMAND.COM C:\\DOS\\ /E:512 /P", SettingKind::kShell, "",
       "C:\\DOS\\COMMAND.COM", false},
      {"SHELL=/P", SettingKind::kBadValue, "", "/P", false},
      {"DEVICE=C:\\DOS\\HIMEM.SYS /TESTMEM:OFF", SettingKind::kFile, "", "C:\\DOS\\HIMEM.SYS",
       false},
      {"DEVICEHIGH /L:1,12048 /S =C:\\DOS\\ANSI.SYS", SettingKind::kFile, "", "C:\\DOS\\ANSI.SYS",
       false},
      {"DEVICEHIGH=/L:2 C:\\DOS\\SETVER.EXE", SettingKind::kFile, "", "C:\\DOS\\SETVER.EXE", false},
      {"DEVICEHIGH SIZE=1240 C:\\DOS\\ANSI.SYS", SettingKind::kFile, "", "C:\\DOS\\ANSI.SYS",
       false},
      {"devicehigh size = FF0 C:\\SIZE.SYS", SettingKind::kFile, "", "C:\\SIZE.SYS", false},
      {"DEVICE=C:\\SIZE", SettingKind::kFile, "", "C:\\SIZE", false},
      {"INSTALL=C:\\DOS\\SHARE.EXE /L:500", SettingKind::kFile, "", "C:\\DOS\\SHARE.EXE", false},
      {"DEVICE=", SettingKind::kBadValue, "", "", false},
      {"MENUITEM=WIN", SettingKind::kBadValue, "", "", false},  // outside a menu
      {"INCLUDE=FEHLT", SettingKind::kBadValue, "", "", false},
      {"WIN", SettingKind::kUnknown, "", "", false},
      {"DEVICES=X.SYS", SettingKind::kUnknown, "", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const ConfigSys config = shell::ParseConfigSys(c.line);
    ASSERT_EQ(config.blocks.size(), 1u);
    ASSERT_EQ(config.blocks[0].lines.size(), 1u);
    const shell::Setting setting = shell::ReadSetting(config.blocks[0].lines[0]);
    EXPECT_EQ(setting.kind, c.kind);
    EXPECT_EQ(setting.name, c.name);
    EXPECT_EQ(setting.value, c.value);
    EXPECT_EQ(setting.on, c.on);
  }
}

TEST(ConfigSys, SwitchesAreReadFromAnyBlock) {
  struct Case {
    const char* text;
    bool noDelay, noKeys;
  };
  const Case cases[] = {
      {"FILES=30\r\n", false, false},
      {"[MENU]\r\nSWITCHES=/f\r\n", true, false},
      {"SWITCHES=/N/W\r\n[COMMON]\r\nSWITCHES /F\r\n", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const shell::StartSwitches switches = shell::SwitchesOf(shell::ParseConfigSys(c.text));
    EXPECT_EQ(switches.noDelay, c.noDelay);
    EXPECT_EQ(switches.noKeys, c.noKeys);
  }
}

}  // namespace
