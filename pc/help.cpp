// The help text of `pc`.

#include <cstdio>
#include <string>

#include "pc/commands.h"

namespace pc {

namespace {

void Put(const std::string& text) { std::fputs(text.c_str(), stdout); }

}  // namespace

void PrintVersion() { std::puts("pc (Taktwerk) " TAKTWERK_VERSION); }

void PrintHelp() {
  std::fputs("pc - the emulated PC of Taktwerk " TAKTWERK_VERSION
             "\n"
             R"(

Usage: pc [--machine DIR] [--mount X=HOSTDIR]... COMMAND ...

A PC is a directory on this host: one folder per drive (C/ always) and a small state
file holding its clocks. It is created on first use. It runs one program at a time:
while a `pc run` or `pc boot` uses it, the commands that change it (run, boot, clock set,
drift, loss) wait a second and then give up (status 75); the ones that read it always answer.
A machine directory that cannot be written (read-only) is no busy one: they refuse with 2.

The PC has two clocks. The true time is the host's local time, moved on by the time
the PC spent off (pc boot --after), or a virtual time of its own (pc clock true
--virtual). The PC clock is the battery clock DOS reads: it drifts (pc clock drift),
loses a little at each start (pc clock loss) and knows no summer time. The deviation
is the PC clock minus the true time.

Machine options, before or after COMMAND but before a PROGRAM (what follows a PROGRAM is
its command line). Every option's value follows it after a blank or an =, as in
--mount A=build/dist or --mount=A=build/dist.
)",
             stdout);
  using platform::Tool;
  Put(platform::OptionHelp(Tool::kPc, platform::kBeforeCommand, 0, 2));
  std::fputs(R"(
Commands:
  pc run [OPTIONS] PROGRAM [ARGS...]
      Runs PROGRAM, a DOS path such as 'A:\INSTALLT.EXE' or 'C:\TAKTWERK\TAKTWERK.EXE'
      (quote it in the shell), with ARGS as its command line; a batch file such as
      'C:\AUTOEXEC.BAT' runs through COMMAND.COM /C with ARGS. Without --headless,
      --keys or --type it runs in this terminal (at least 80x24).
)",
             stdout);
  Put(platform::OptionHelp(Tool::kPc, platform::kPcRun, platform::kBeforeCommand, 8));
  std::fputs(R"(  pc boot [OPTIONS]
      One start of the machine: COMMAND.COM reads C:\CONFIG.SYS (its start menu
      included; F5 at "MS-DOS wird gestartet..." skips both files, F8 asks line by
      line), runs C:\AUTOEXEC.BAT, then shows the prompt (C:\>) until EXIT there.
      Ctrl-C in a batch file asks whether it ends; it never ends the run. A PC
      without them gets a plain C:\AUTOEXEC.BAT, C:\CONFIG.SYS and C:\DOS with
      MORE, FIND and SORT first, as a new machine has them from its making
      (existing files are never replaced).
)",
             stdout);
  Put(platform::OptionHelp(Tool::kPc, platform::kPcBoot,
                           platform::kPcRun | platform::kBeforeCommand, 8));
  Put(platform::OptionNames(platform::kPcBoot | platform::kPcRun, platform::kBeforeCommand,
                            "as for pc run; the key script feeds every program and the prompt", 8));
  std::fputs(R"(  pc clock
      Prints the PC clock: YYYY-MM-DD HH:MM:SS.hh
  pc clock true
      Prints the true time: YYYY-MM-DD HH:MM:SS.hh
  pc clock true --virtual ["YYYY-MM-DD HH:MM:SS[.hh]"]
      Makes the true time virtual: it stands still between commands and moves only
      by pc boot --after, by the runs' own time (headless: their waits and polls; in
      the terminal: as long as the run takes) and by <Wait> and <Until>, so a life
      of the PC is the same on every run. With a time, the true time is put there.
      The deviation stays; the PC clock shows the true time plus it.
  pc clock true --host
      The true time is the host's local time again (the deviation stays).
  pc clock deviation
      Prints the PC clock minus the true time in seconds, e.g. +12.34
  pc clock status
      Shows the PC clock, the true time (and whether it is virtual), the deviation,
      the drift with its yearly swing and the loss with its spread.
  pc clock set "YYYY-MM-DD HH:MM:SS[.hh]"
      Sets the PC clock (1980-01-01 to 2099-12-31); the true time stays. The host's
      clock is never touched.
  pc clock drift SECONDS_PER_DAY [--yearly SECONDS_PER_DAY]
      How much the PC clock gains a day (negative: loses), e.g. -14.4; 0 turns it off.
      --yearly A swings it with the seasons, as a battery clock's with the warmth:
      S + A cos(2 pi (d - 196) / 365.25) s a day, d the day of the year of the true
      time (A > 0: it gains most in mid-July). Without it the drift is S all year.
  pc clock loss SECONDS [--spread SECONDS] [--seed N]
      How much the PC clock loses at each start, e.g. 1.2; 0 turns it off. With
      --spread D each start loses a value drawn evenly from L - D to L + D (to the
      ms), from a generator whose seed and position the machine keeps, so a life
      repeats; --seed N starts it anew from N (a new machine's seed is 0).
  pc --help
      This text.
  pc --version, pc -V
      Prints the version of pc and Taktwerk.

Key scripts (--keys, --type):
  Characters stand for themselves; newlines in a file are ignored; at most 1 MB. Named keys:
    <Enter> <Esc> <BS> <Tab> <Up> <Down> <Left> <Right> <Home> <End> <PgUp> <PgDn>
    <Del> <Lt> (a literal <) <F1> ... <F12>
    <Ctrl-A> ... <Ctrl-Z>
                     Ctrl with a letter; <Ctrl-C> is Ctrl-Break, as Ctrl-C in the
                     terminal: it ends a program whose Ctrl-Break check is on
    <Click>          the left mouse button pressed and released
    <Mouse DX DY>    the mouse moves by DX, DY points (8 points per text cell)
    <Wait N>         N ms pass before the next key
    <Until HH:MM:SS> the next key waits until the true time shows HH:MM:SS: the next
                     time it does within 12 hours (at 23:59:50, <Until 00:00:05> waits
                     15 s); a time further ahead has passed, and the script goes on
  A key becomes available when the program next looks for input. Headless, waits move
  the run's clocks at once; with --terminal they take real time.
  Example: pc run --type '1<Enter><Wait 2000><Esc>' --screen out.txt 'C:\TAKTWERK\JUSTAKT.EXE'
  Typing the true time as a person does, pressing Enter when the wall clock shows it:
    r1o091500<Until 09:15:00><Enter>

Exit status:
  pc run: the program's exit code; of a batch file, the ERRORLEVEL it leaves
  (130 when Ctrl-C broke it off)
  pc boot: 0 when the prompt ends by EXIT, by the end of the key script at the
  prompt, or after C:\AUTOEXEC.BAT with --no-prompt
  pc clock: 0
  or, whatever the program's own codes are:
  1    any command: the host's clock is outside 1980-01-01 to 2107-12-31 (the
       machine is left as it was); pc clock: the value is out of range or cannot
       be written; pc run: the program ended with 0, but its change of the PC clock
       could not be written to the machine's state (the message names it); pc run
       or boot without --headless and without a terminal that can show the PC
  2    usage error (bad option, bad clock text or span, unknown <Name> in a key
       script, a time off that would take the PC clock past 2107-12-31); a machine
       whose directory or state file cannot be used (its state file is not a
       regular file, its directory cannot be written), or that cannot be made
       whole (a full disk; the next command tries again)
  75   another run uses the machine; try again when it has ended
  124  headless: the key script was used up while a program waited for input
       (the whole run stops; --screen shows the screen of that moment)
  126  the program exists but could not be started (not a program of the PC),
       COMMAND.COM is missing (pc boot, or a batch file), or pc boot cannot write
       the machine's state (at its start, or after its programs set the PC clock)
  127  PROGRAM does not exist
  130  the program was ended by Ctrl-Break (Ctrl-C in the terminal)
  128+N  the program was killed by signal N (137: SIGKILL)
)",
             stdout);
}

}  // namespace pc
