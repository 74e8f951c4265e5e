#pragma once
// DOS paths as texts, which both builds share; whether a path names a file is each build's own.

#include "platform/services.h"

namespace platform {

// Whether `path` names a file (not a directory) of the PC.
bool IsPcFile(const Text& path);

}  // namespace platform
