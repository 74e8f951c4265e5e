// The help text of `pc`.

#include <cstdio>

#include "pc/commands.h"

namespace pc {

void PrintHelp() {
  std::fputs(
      R"(pc - the emulated PC of Taktwerk

Usage: pc [--machine DIR] [--mount X=HOSTDIR]... COMMAND ...

A PC is a directory on this host: one folder per drive (C/ always) and a small state
file holding the PC clock. It is created on first use. It runs one program at a time:
while a `pc run` uses it, `pc run` and `pc clock set` wait a second and then give up
(status 75); `pc clock` always answers.

Machine options:
  --machine DIR       the PC to use (default: $XDG_DATA_HOME/taktwerk/machine, or
                      ~/.local/share/taktwerk/machine when XDG_DATA_HOME is not set)
  --mount X=HOSTDIR   make the host folder HOSTDIR drive X: for this command,
                      e.g. --mount A=build/dist

Commands:
  pc run [OPTIONS] PROGRAM [ARGS...]
      Runs PROGRAM, a DOS path such as 'A:\INSTALLT.EXE' or 'C:\TAKTWERK\TAKTWERK.EXE'
      (quote it in the shell), with ARGS as its command line. Without --headless,
      --keys or --type it runs in this terminal (at least 80x25).
        --headless          no terminal: the screen is kept as text, waits take no time
        --keys FILE         headless, keys from the key script in FILE
        --type TEXT         headless, keys from the key script TEXT
        --screen FILE       write the final screen to FILE (25 lines of UTF-8 text)
        --tones FILE        write the speaker's tones to FILE ("on HZ", "off", "wait MS")
        --clock "YYYY-MM-DD HH:MM:SS[.hh]"
                            start the PC clock at this time
        --no-mouse          the PC has no mouse driver
        --cd DOSDIR         the current directory at the start (default C:\)
        --video-mode N      the video mode at the start (default 3, 80x25 colour)
  pc clock
      Prints the PC clock: YYYY-MM-DD HH:MM:SS.hh
  pc clock set "YYYY-MM-DD HH:MM:SS[.hh]"
      Sets the PC clock (1980-01-01 to 2099-12-31). The host's clock is not touched.
  pc --help
      This text.

Key scripts (--keys, --type):
  Characters stand for themselves; newlines in a file are ignored; at most 1 MB. Named keys:
    <Enter> <Esc> <BS> <Tab> <Up> <Down> <Left> <Right> <Home> <End> <PgUp> <PgDn>
    <Del> <Lt> (a literal <)
    <Click>          the left mouse button pressed and released
    <Mouse DX DY>    the mouse moves by DX, DY points (8 points per text cell)
    <Wait N>         N ms pass on the PC clock before the next key
  A key becomes available when the program next looks for input.
  Example: pc run --type '1<Enter><Wait 2000><Esc>' --screen out.txt 'C:\TAKTWERK\JUSTAKT.EXE'

Exit status:
  the program's exit code, or
  2    usage error (bad option, bad clock text, unknown <Name> in a key script)
  75   another run uses the machine; try again when it has ended
  124  headless: the key script was used up while a program waited for input
       (the whole run stops; --screen shows the screen of that moment)
  126  the program could not be started
  127  PROGRAM does not exist
  130  the program was ended by Ctrl-Break (Ctrl-C in the terminal)
)",
      stdout);
}

}  // namespace pc
