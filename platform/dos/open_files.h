#pragma once
// Inside the platform: DOS's handles and the open files they refer to. An open file (an entry of
// DOS's file table) has one position, shared by every handle that DuplicateHandle or
// ForceDuplicateHandle made for it, and is closed when its last handle is. Handles 0 and 1 are
// the standard input and output; files opened get handles from 5 up, as under DOS.

#include <cstdint>
#include <vector>

#include "platform/core/machine.h"
#include "platform/dos/dos_names.h"
#include "platform/services.h"

namespace platform::internal {

// What DOS answers for a host error of a file service.
DosError HostError(int error);

// The open entry of `file`; else the error for a handle that was never opened or is not open.
DosError LookUp(File file, OpenEntry*& entry);
// A new open: its entry and its handle.
int AddEntry(const OpenEntry& entry);
// Lets go of an open handle; its entry is closed with its last handle.
DosError CloseHandle(int handle);
// Every entry, free ones included (the drives' use counts the open shadows): the running
// program's (FileState).
std::vector<OpenEntry>& OpenEntries();

// files.cpp: what the last handle's close does to a file (stamp it, put its shadow in place),
// and what a kill leaves of it; the shadow a file must have before another process writes to it.
DosError CloseEntry(OpenEntry& entry);
void AbandonEntry(OpenEntry& entry);
DosError EnsureShadow(OpenEntry& entry);

// devices.cpp: reading and writing a device; CON shows text as DOS's console driver does (a tab
// up to the next stop), through ANSI.SYS once it is loaded.
DosError ReadDevice(Device device, void* buffer, uint32_t count, uint32_t& bytesRead);
void WriteDevice(Device device, const void* buffer, uint32_t count);
void ShowOnConsole(const Text& text);
// ansi_console.cpp: what ANSI.SYS makes of bytes written to CON.
void WriteThroughAnsi(const char* bytes, uint32_t count);

// Handles 0 and 1 as a program starts with them: what its parent lent it (RunState's
// standardHandles), else the console.
void OpenStandardHandles();
// Fills RunState's standardHandles with handles 0 and 1 for a child program, which inherits the
// host descriptors of files (a file open for writing gets its shadow first, so that both
// programs write into the one the close puts in place). An error when that shadow cannot be made.
DosError LendStandardHandles();

}  // namespace platform::internal
