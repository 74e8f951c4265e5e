#pragma once
// Keys for the line rules' tables, written as a key script: characters, "<F1>" and the like,
// "^C" and "^Z".

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/dos_system.h"

namespace testing_support {

inline std::vector<platform::LineKey> Keys(const std::string& script) {
  static const std::pair<const char*, platform::LineKey> kNamed[] = {
      {"<F1>", {0, 59}},         {"<F2>", {0, 60}},          {"<F3>", {0, 61}},
      {"<F4>", {0, 62}},         {"<F5>", {0, 63}},          {"<F6>", {0, 64}},
      {"<F7>", {0, 65}},         {"<F8>", {0, 66}},          {"<F9>", {0, 67}},
      {"<Left>", {0, 75}},       {"<Right>", {0, 77}},       {"<Ins>", {0, 82}},
      {"<Del>", {0, 83}},        {"<Home>", {0, 71}},        {"<End>", {0, 79}},
      {"<Up>", {0, 72}},         {"<Down>", {0, 80}},        {"<PgUp>", {0, 73}},
      {"<PgDn>", {0, 81}},       {"<Alt-F7>", {0, 110}},     {"<Alt-F10>", {0, 113}},
      {"<Ctrl-Left>", {0, 115}}, {"<Ctrl-Right>", {0, 116}}, {"<Ctrl-End>", {0, 117}},
      {"<Ctrl-Home>", {0, 119}}, {"<BS>", {8, 14}},          {"<Tab>", {9, 15}},
      {"<Enter>", {13, 28}},     {"<Esc>", {27, 1}},         {"^C", {3, 46}},
      {"^Z", {26, 44}},
  };
  std::vector<platform::LineKey> keys;
  size_t i = 0;
  while (i < script.size()) {
    bool named = false;
    for (const auto& [name, key] : kNamed) {
      if (script.compare(i, std::strlen(name), name) == 0) {
        keys.push_back(key);
        i += std::strlen(name);
        named = true;
        break;
      }
    }
    if (!named) keys.push_back({static_cast<uint8_t>(script[i++]), 0});
  }
  return keys;
}

}  // namespace testing_support
