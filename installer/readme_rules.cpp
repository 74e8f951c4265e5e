#include "installer/readme_rules.h"

namespace installer {

Text PrepareReadmeLine(const Text& fileLine) {
  Text line = fileLine.substr(0, kReadmeLineLimit);
  for (size_t tab = line.find('\t'); tab != Text::npos; tab = line.find('\t')) {
    line.insert(tab, 8, ' ');
    if (line.size() > kReadmeLineLimit) line.resize(kReadmeLineLimit);
    if (tab + 8 < line.size()) line.erase(tab + 8, 1);  // the tab, unless the cut took it
  }
  return " " + line;
}

}  // namespace installer
