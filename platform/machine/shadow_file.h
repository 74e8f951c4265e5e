#pragma once
// Inside the platform: how a written file reaches the host. Its bytes go to a shadow file beside
// it; the close stamps the shadow and renames it over the file, so the host holds at every
// moment either the old file with its old stamp or the new one with the PC clock's stamp.

#include <sys/types.h>

#include <cstdint>
#include <string>

namespace platform::internal {

// Whether a host name is a shadow (not a file of the drive: it is never counted or found).
bool IsShadowName(const std::string& hostName);

// Removes the shadows in `folder` (not below it) that no running program owns: those of a
// program that died between its write and its close; and the temporary files of dead programs.
void RemoveStaleShadows(const std::string& folder);

// Creates a shadow for `hostPath` with the permission bits `mode`, first removing shadows in
// that folder that no running program owns. With `copyFrom` >= 0 the shadow starts as a copy of
// that file, positioned where it is. Gives the shadow's descriptor, or -1 with errno set.
int OpenShadow(const std::string& hostPath, mode_t mode, int copyFrom, std::string& shadowPath);

// Gives the shadow its stamp (ms of the wall clock), brings it to the disk and puts it in place
// of `hostPath`; closes `fd` in any case. False (the shadow removed, the old file untouched,
// errno set) when a step fails. Without `replace` a file that stands at `hostPath` by then
// stays, and the shadow goes (errno EEXIST).
bool CommitShadow(int fd, const std::string& shadowPath, const std::string& hostPath,
                  int64_t stampMs, bool replace = true);

// Closes and removes a shadow that is not to replace its file.
void DropShadow(int fd, const std::string& shadowPath);
// Closes a shadow and leaves it where it is, as a program that dies does; the next shadow made
// in its folder removes it.
void AbandonShadow(int fd, const std::string& shadowPath);

// Temporary files (DOS's function 5Ah, the command interpreter's pipes) carry a claim: a hidden
// entry beside the file, of the shadows' family (".~tw:PID:tmp:NAME"), that names its owner.
// Once the owner has died, RemoveStaleShadows removes the file with its claim; a file of the
// same name without a claim (the user's) is never touched. ClaimTempFile makes the claim for
// `hostPath` before its file is made (false with errno set when it cannot be made).
bool ClaimTempFile(const std::string& hostPath);
// The claim goes, the file stays: it was deleted, or its program ended and leaves it as DOS does.
void ReleaseTempFile(const std::string& hostPath);
void ReleaseAllTempFiles();
// A program that dies: its claims stay, for the next start to take their files with them.
void AbandonTempFiles();

}  // namespace platform::internal
