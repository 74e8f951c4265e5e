// Build tool: writes IC.DAT, the check list of the distribution disk, from the other files.
// Usage: make_check_list OUTPUT FILE...
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "installer/check_list.h"

namespace {

std::string BaseName(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: make_check_list OUTPUT FILE...\n");
    return 2;
  }
  std::string list;
  for (int i = 2; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "make_check_list: cannot read %s\n", argv[i]);
      return 1;
    }
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    installer::CheckEntry entry;
    entry.name = BaseName(argv[i]);
    entry.crc = installer::UpdateCheckValue(0, bytes.data(), static_cast<uint32_t>(bytes.size()));
    entry.size = static_cast<uint32_t>(bytes.size());
    list += installer::FormatCheckLine(entry);
  }
  const std::vector<uint8_t> check(list.begin(), list.end());
  if (!installer::ParseCheckList(check)) {
    std::fprintf(stderr, "make_check_list: the list would not read back\n");
    return 1;
  }
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out << list;
  return out.good() ? 0 : 1;
}
