#pragma once
// Code page 437 inside the programs, UTF-8 on the host. Codes 0x00-0x1F are glyphs here
// (24 is an up arrow), as the PC shows them.

#include <cstdint>
#include <string>

namespace platform {

std::string Cp437ToUtf8(const std::string& text);
char32_t Cp437ToUnicode(uint8_t code);
// False when a character has no code page 437 form (`out` then holds what could be converted).
bool Utf8ToCp437(const std::string& utf8, std::string& out);
// The code page 437 code of a Unicode character; false when there is none.
bool UnicodeToCp437(char32_t character, uint8_t& code);
// Decodes one UTF-8 sequence at `pos`; false for a malformed one (pos then skips one byte).
bool DecodeUtf8(const std::string& text, size_t& pos, char32_t& c);

}  // namespace platform
