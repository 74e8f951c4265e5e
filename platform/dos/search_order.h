#pragma once
// What the directory searches of both builds share: the order of what they found and handing
// it out.

#include <vector>

#include "platform/services.h"

namespace platform {

// "." and ".." first, as a directory holds them, then by name.
bool FoundBefore(const FoundEntry& a, const FoundEntry& b);

// Hands out `found`, already in order, from its first entry; kFileNotFound when it is empty.
DosError StartSearch(const std::vector<FoundEntry>& found, FileSearch& search);

}  // namespace platform
