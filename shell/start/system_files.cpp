#include "shell/start/system_files.h"

namespace shell {

namespace {

// A character device's header: no next driver (FFFF:FFFF), its attributes (a character device
// for the standard input and output, written through int 29h), its two entry points (this PC
// runs no driver code: both point at the text after the header) and the device's name.
const char kDeviceHeader[] =
    "\xFF\xFF\xFF\xFF"
    "\x13\xC0"
    "\x12\x00"
    "\x12\x00"
    "CON     ";
constexpr size_t kDeviceHeaderBytes = sizeof kDeviceHeader - 1;
constexpr char kAnsiName[] = "ANSI.SYS";
constexpr char kAnsiText[] =
    ": Bildschirm- und Tastaturtreiber, ANSI-Escapesequenzen f\x81"
    "r Farben,\r\n"
    "Cursor, L\x94"
    "schen und Bildschirmmodus.\r\n\x1A";
constexpr char kCountryText[] =
    "\xFF"
    "COUNTRY\r\n"
    "049 Deutschland, Codepages 437 und 850\r\n"
    "Datum TT.MM.JJJJ, Uhrzeit HH:MM:SS,hh (24 Stunden)\r\n"
    "Tausender . Dezimalzeichen , W\x84"
    "hrung DM\r\n\x1A";

}  // namespace

Text AnsiSysBytes() { return Text(kDeviceHeader, kDeviceHeaderBytes) + kAnsiName + kAnsiText; }

Text CountrySysBytes() { return kCountryText; }

bool IsAnsiDriver(const Text& head) {
  return head.compare(0, kDeviceHeaderBytes + sizeof kAnsiName - 1,
                      Text(kDeviceHeader, kDeviceHeaderBytes) + kAnsiName) == 0;
}

}  // namespace shell
