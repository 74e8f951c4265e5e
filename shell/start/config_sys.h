#pragma once
// CONFIG.SYS as DOS 6 reads it. Pure rules: no files, no screen.
//
//   [NAME]         starts a block; the lines before the first block belong to every start
//   [COMMON]       belongs to every start (a file may hold several)
//   [MENU]         the start menu: MENUITEM=block[,text], SUBMENU=block[,text],
//                  MENUDEFAULT=block[,seconds], MENUCOLOR=text[,background], NUMLOCK=ON|OFF;
//                  a block that a SUBMENU line names is a menu of the same kind
//   INCLUDE=block  the lines of another block, in its place
//   NAME?=value    the start asks before it takes the line
//   REM ..., ; ... remarks
// A line is NAME=value or NAME value; names are read without regard to case.

#include <cstdint>
#include <vector>

#include "shell/base/text_rules.h"

namespace shell {

struct ConfigLine {
  unsigned number = 0;  // in the file, from 1
  Text name;            // upper case: "DEVICE"
  Text value;           // after the '=', without the blanks around it
  bool ask = false;     // written NAME?=value
  Text text;            // as written, without the '?' (F8's question shows it)
};

struct ConfigBlock {
  Text name;  // upper case; "" for the lines before the first block
  std::vector<ConfigLine> lines;
};

struct ConfigSys {
  std::vector<ConfigBlock> blocks;  // in the order of the file
};

// A text up to Ctrl-Z, its lines ended by CR, LF or both.
ConfigSys ParseConfigSys(const Text& text);

struct MenuItem {
  Text block;  // upper case
  Text text;   // as shown; the block's name when the line gives none
  bool submenu = false;
};

constexpr size_t kMaxMenuItems = 9;

struct StartMenu {
  std::vector<MenuItem> items;  // at most kMaxMenuItems
  size_t defaultItem = 0;       // index into items
  int timeoutSeconds = -1;      // -1: it waits for a choice; 0: the default at once
  uint8_t foreground = 7;       // MENUCOLOR, 0-15
  uint8_t background = 0;       // 0-15; above 7 the text blinks
};

// The menu of block `name` ("MENU", or a submenu's block); no items when there is none. Items
// of blocks that the file does not hold are left out.
// MENUCOLOR of [MENU] holds for its submenus too.
StartMenu MenuOf(const ConfigSys& config, const Text& name);

// The lines of one start, in the order of the file: those before the first block, those of every
// [COMMON] block and those of the chosen block (none when `chosen` is ""), INCLUDE lines replaced
// by the lines of their block, each block once. Menu blocks give none. An INCLUDE of a block that
// is not there stays, for the start to report.
std::vector<ConfigLine> StartLines(const ConfigSys& config, const Text& chosen);

// The switches of a SWITCHES line anywhere in the file, which DOS reads before the start.
struct StartSwitches {
  bool noDelay = false;  // /F: no two seconds for F5 and F8
  bool noKeys = false;   // /N: F5 and F8 do nothing
};
StartSwitches SwitchesOf(const ConfigSys& config);

// What one line of a start does.
enum class SettingKind : uint8_t {
  kAccepted,     // FILES, BUFFERS, DOS, LASTDRIVE, STACKS, DRIVPARM, ...: nothing to do
  kEnvironment,  // SET name=value ("" value: removed)
  kShell,        // SHELL: `value` is the interpreter's path, for COMSPEC; `parameters` its own
  kBreak,        // BREAK=ON|OFF: `on`
  kFile,         // DEVICE, DEVICEHIGH, INSTALL, COUNTRY: `value` is the file, which must be there
  kUnknown,      // no setting of CONFIG.SYS
  kBadValue,     // a setting whose value cannot be
};
struct Setting {
  SettingKind kind = SettingKind::kAccepted;
  Text name;  // kEnvironment: the variable
  Text value;
  Text parameters;  // kShell: the interpreter's command line after its path ("C:\ /E:512 /P")
  bool on = false;
};
// The country file of a COUNTRY line that names none.
constexpr char kDefaultCountryFile[] = "C:\\COUNTRY.SYS";
Setting ReadSetting(const ConfigLine& line);

}  // namespace shell
