#pragma once
// COMMAND.COM, the command interpreter of the emulated PC: batch files and the prompt.
//
// Its command line:
//   (nothing)   the prompt until EXIT; ends with 0
//   /P          the machine's start (machine_start.h): C:\CONFIG.SYS and C:\AUTOEXEC.BAT, then
//               the prompt until EXIT there (an EXIT in a batch file is ignored); ends with 0
//   /P /N       the machine's start without a prompt; ends with 0
//   /C line     runs one command line (a batch file to its end) and ends with the ERRORLEVEL
//   /?          its usage
// Switches are read without regard to case. Headless, a key script used up at the prompt ends
// the run with 0 (platform::ReadPromptKey).
//
// Internal commands: those of the table in internal_commands.cpp (HELP lists them, NAME /?
// shows one's usage) and the drive change X:. Any other name runs a .COM, .EXE or .BAT file from
// the current directory or the PATH. "a | b" pipes a's standard output into b's standard input,
// "< file", "> file" and ">> file" redirect them, for internal commands and programs alike
// (pipeline.h). The environment is the interpreter's
// own: a child interpreter starts with an empty one.

namespace shell {

int ShellMain();

}  // namespace shell
