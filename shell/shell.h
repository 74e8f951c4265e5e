#pragma once
// COMMAND.COM, the command interpreter of the emulated PC: batch files and the prompt.
//
// Its command line (start_options.h), as DOS 6.22's:
//   (nothing)   the prompt until EXIT; ends with 0 (started by a program: after the version)
//   /P          the interpreter no program started: the machine's start (machine_start.h),
//               C:\CONFIG.SYS and C:\AUTOEXEC.BAT, then the prompt until EXIT there (an EXIT in
//               a batch file is ignored); ends with 0. Started by a program: C:\AUTOEXEC.BAT,
//               then the prompt for good (EXIT does nothing)
//   /P /N       the machine's start without a prompt; ends with 0
//   /C line     runs one command line (a batch file to its end) and ends with the ERRORLEVEL
//   /K line     runs one command line, then the prompt
//   /E:n        the environment's block of n bytes (160 to 32768; 256 without it)
//   /?          its usage
// A path and a device before the switches are taken and left. Switches are read without regard
// to case. Headless, a key script used up at the prompt ends the run with 0
// (platform::ReadPromptKey).
//
// Internal commands: those of the table in commands/command_table.cpp (HELP lists them, NAME /?
// shows one's usage) and the drive change X:. Any other name runs a .COM, .EXE or .BAT file from
// the current directory or the PATH. "a | b" pipes a's standard output into b's standard input,
// "< file", "> file" and ">> file" redirect them, for internal commands and programs alike
// (session/pipeline.h). The environment is a copy of the parent's (base/environment.h), which
// every child program gets a copy of in turn.
//
// Its rooms, from the ground up (each sees only those below it):
//   base/       texts, the console's output and questions, the environment block
//   commands/   the internal commands and their table (names, switches, help)
//   batch/      batch files: their lines and labels, the grammar of IF, FOR, GOTO, SHIFT, CALL
//   prompt/     the prompt's line: DOSKEY's rule and memory
//   external/   the programs of C:\DOS: MORE, FIND, SORT, CHOICE, MEM, DOSKEY
//   session/    the interpreter's state: command lines, batch files, programs, pipes
//   start/      the machine's start: CONFIG.SYS, its menu, AUTOEXEC.BAT

namespace shell {

int ShellMain();

}  // namespace shell
