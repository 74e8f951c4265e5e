#include "platform/testing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::terminal::InputDecoder;
using platform::terminal::InputEvent;
using Kind = InputEvent::Kind;

InputEvent Key(uint8_t character, uint8_t scan = 0) {
  InputEvent e;
  e.character = character;
  e.scan = scan;
  return e;
}
InputEvent Ext(uint8_t scan) { return Key(0, scan); }
InputEvent Mouse(Kind kind, int column, int row, int button = 0) {
  InputEvent e;
  e.kind = kind;
  e.column = column;
  e.row = row;
  e.button = kind == Kind::kMouseMove ? 0 : button;
  return e;
}

InputEvent Wheel(Kind kind, int column, int row) {
  InputEvent e;
  e.kind = kind;
  e.column = column;
  e.row = row;
  return e;
}

std::vector<InputEvent> Drain(InputDecoder& decoder) {
  std::vector<InputEvent> events;
  InputEvent e;
  while (decoder.Next(e)) events.push_back(e);
  return events;
}

// The bytes arrive at once and the decoder is then left alone long enough for any timeout.
std::vector<InputEvent> Decode(const std::string& bytes) {
  InputDecoder decoder;
  decoder.Feed(bytes, 1000);
  decoder.Tick(1000 + InputDecoder::kEscTimeoutMs);
  return Drain(decoder);
}

TEST(TerminalInput, KeysBecomeBiosCodes) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<InputEvent> events;
  };
  const std::vector<Case> cases = {
      {"letters", "aZ5", {Key('a'), Key('Z'), Key('5')}},
      {"enter, tab, blank", "\r\t ", {Key(13, 28), Key(9, 15), Key(' ', 57)}},
      {"backspace as DEL and as BS", "\x7f\x08", {Key(8, 14), Key(8, 14)}},
      // Ctrl with a letter, with the letter's scan code on the German keyboard.
      {"Ctrl-C, Ctrl-A, Ctrl-J, Ctrl-Y, Ctrl-Z",
       "\x03\x01\x0a\x19\x1a",
       {Key(3, 46), Key(1, 30), Key(10, 36), Key(25, 44), Key(26, 21)}},
      {"umlauts", "äöüßÄ", {Key(0x84), Key(0x94), Key(0x81), Key(0xE1), Key(0x8E)}},
      {"no code page 437 form", "a€b", {Key('a'), Key('b')}},
      {"arrows", "\x1b[A\x1b[B\x1b[C\x1b[D", {Ext(72), Ext(80), Ext(77), Ext(75)}},
      {"application arrows", "\x1bOA\x1bOD", {Ext(72), Ext(75)}},
      {"home and end",
       "\x1b[H\x1b[F\x1bOH\x1b[1~\x1b[4~\x1b[7~\x1b[8~",
       {Ext(71), Ext(79), Ext(71), Ext(71), Ext(79), Ext(71), Ext(79)}},
      {"page keys, insert, delete",
       "\x1b[5~\x1b[6~\x1b[2~\x1b[3~",
       {Ext(73), Ext(81), Ext(82), Ext(83)}},
      {"with modifiers: Ctrl-Right, Shift-Del", "\x1b[1;5C\x1b[3;2~", {Ext(116), Ext(83)}},
      {"function keys",
       "\x1bOP\x1bOS\x1b[15~\x1b[21~\x1b[23~\x1b[24~\x1b[11~\x1b[1;2Q",
       {Ext(59), Ext(62), Ext(63), Ext(68), Ext(133), Ext(134), Ext(59), Ext(85)}},
      // Each family's sequences come whole, whatever follows them (the table is
      // key_sequences_test's): the Linux console's F3, rxvt's Shift-Home, the keypad's Enter.
      {"Linux console F3", "\x1b[[Cx", {Ext(61), Key('x')}},
      {"rxvt Shift-Home, Shift-End, Shift-Del",
       "\x1b[7$\x1b[8$\x1b[3$a",
       {Ext(71), Ext(79), Ext(83), Key('a')}},
      {"keypad Enter and digits",
       "\x1bOq\x1bOp\x1bOM",
       {Key('1', 0x4F), Key('0', 0x52), Key(13, 0x1C)}},
      {"unknown sequence dropped",
       "\x1b[99~x\x1b[?1;2cy\x1bOzz\x1b[[Zw",
       {Key('x'), Key('y'), Key('z'), Key('w')}},
      // Nothing of a sequence that stopped short is typed, however long the wait after it.
      {"sequence cut short", "\x1b[1;5", {}},
      {"SS3 cut short", "\x1bO2", {}},
      {"ESC O alone is Alt-O", "\x1bO", {Ext(24)}},
      {"lone Esc after the timeout", "\x1b", {Key(27, 1)}},
      {"Esc Esc", "\x1b\x1b", {Key(27, 1), Key(27, 1)}},
      // Alt with a letter or a digit is the PC's extended key: the letter's scan code (Y and Z
      // as on the German keyboard), 120 to 129 for 1 to 9 and 0.
      {"Alt with letters and digits",
       "\033q\033X\033z\0331\0339\0330",
       {Ext(16), Ext(45), Ext(21), Ext(120), Ext(128), Ext(129)}},
      {"Alt with another key is Esc and the key",
       "\x1b.\x1b\r",
       {Key(27, 1), Key('.'), Key(27, 1), Key(13, 28)}},
      {"SGR press and release",
       "\x1b[<0;10;5M\x1b[<0;10;5m",
       {Mouse(Kind::kMouseMove, 10, 5), Mouse(Kind::kMousePress, 10, 5, 0),
        Mouse(Kind::kMouseMove, 10, 5), Mouse(Kind::kMouseRelease, 10, 5, 0)}},
      {"SGR motion and right button",
       "\x1b[<35;11;6M\x1b[<2;11;6M",
       {Mouse(Kind::kMouseMove, 11, 6), Mouse(Kind::kMouseMove, 11, 6),
        Mouse(Kind::kMousePress, 11, 6, 1)}},
      {"wheel up and down, SGR and X10",
       std::string("\x1b[<64;3;4M\x1b[<65;5;6M\x1b[M") + char(32 + 65) + char(32 + 7) +
           char(32 + 2),
       {Wheel(Kind::kWheelUp, 3, 4), Wheel(Kind::kWheelDown, 5, 6), Wheel(Kind::kWheelDown, 7, 2)}},
      {"sideways wheel ignored", "\x1b[<66;3;3M\x1b[<67;3;3M", {}},
      {"X10 press and release",
       std::string("\x1b[M") + char(32) + char(32 + 7) + char(32 + 2) + "\x1b[M" + char(35) +
           char(32 + 7) + char(32 + 2),
       {Mouse(Kind::kMouseMove, 7, 2), Mouse(Kind::kMousePress, 7, 2, 0),
        Mouse(Kind::kMouseMove, 7, 2), Mouse(Kind::kMouseRelease, 7, 2, 0)}},
      {"reports of no cell ignored",
       std::string("\x1b[<0;0;5M\x1b[<0;7;M\x1b[M") + char(32) + char(32) + char(33) + "x",
       {Key('x')}},
      // 0 with scan code 0 is Ctrl-Break's alone.
      {"NUL (Ctrl-Space, Ctrl-@) is Ctrl-2", std::string("a\0b", 3), {Key('a'), Ext(3), Key('b')}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Decode(c.bytes), c.events);
  }
}

TEST(TerminalInput, EscWaitsForWhatMayFollow) {
  InputDecoder decoder;
  decoder.Feed("\x1b", 100);
  decoder.Tick(100 + InputDecoder::kEscTimeoutMs - 1);
  EXPECT_TRUE(Drain(decoder).empty());
  EXPECT_EQ(decoder.MsUntilTimeout(110), InputDecoder::kEscTimeoutMs - 10);
  decoder.Feed("[A", 120);  // the rest of an arrow key, split by the terminal
  EXPECT_EQ(Drain(decoder), std::vector<InputEvent>{Ext(72)});
  EXPECT_EQ(decoder.MsUntilTimeout(120), -1);

  decoder.Feed("\x1b", 200);
  decoder.Tick(200 + InputDecoder::kEscTimeoutMs);
  EXPECT_EQ(Drain(decoder), std::vector<InputEvent>{Key(27, 1)});
}

TEST(TerminalInput, SplitCharactersAndReportsWaitForTheirRest) {
  InputDecoder decoder;
  decoder.Feed("\xC3", 0);
  decoder.Feed("\xA4\x1b[<0;1", 5);
  EXPECT_EQ(Drain(decoder), std::vector<InputEvent>{Key(0x84)});
  decoder.Feed(";2M", 10);
  EXPECT_EQ(Drain(decoder), (std::vector<InputEvent>{Mouse(Kind::kMouseMove, 1, 2),
                                                     Mouse(Kind::kMousePress, 1, 2, 0)}));
  decoder.Feed("\xC3", 20);  // a character that never completes is dropped
  decoder.Tick(20 + InputDecoder::kEscTimeoutMs);
  decoder.Feed("x", 60);
  EXPECT_EQ(Drain(decoder), std::vector<InputEvent>{Key('x')});
}

}  // namespace
