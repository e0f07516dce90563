#pragma once
// Only one copy of the program does its work at a time. The guard is a lock file named after `name`
// in a folder only this user can reach, held with flock() for the life of the process; the system
// drops it when the process ends, however it ends. The folder is $XDG_RUNTIME_DIR when that is a
// folder of this user closed to everyone else; otherwise (ssh without a session, cron, su) the folder
// "vantorel-<uid>" in $TMPDIR, else /tmp, made for this user alone. A shared folder would let another
// user hold the lock and stop every start, or plant a link under its name.
#include <cstdint>
#include <string>

enum class LockOutcome {
  Held,  // this process now holds the guard
  HeldByAnotherCopy,
  Failed,  // the lock file cannot be made or locked: no copy can tell whether another runs
};

struct InstanceLockResult {
  LockOutcome outcome = LockOutcome::Failed;
  std::string error;  // when Failed: the path of the lock file or its folder, and the reason
};

// Slot 0 guards the whole file (flock); any other slot is one byte of it, locked alone (an open file
// description lock), so that runs that may go side by side (the shards of one input) each guard
// against a second copy of themselves in one lock file, and a day of sharded jobs leaves one file.
InstanceLockResult AcquireInstanceLock(const std::string& name, uint64_t slot = 0);
void ReleaseInstanceLock();

// A file of the copy that holds the guard, beside its lock file and named like it, with `suffix`
// in place of ".lock". Empty when there is no folder only this user can reach.
std::string InstanceFilePath(const std::string& name, const std::string& suffix);
