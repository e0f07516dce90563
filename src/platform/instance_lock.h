#pragma once
// Only one copy of the program does its work at a time. The guard is a lock file named after `name`
// in the user's runtime folder ($XDG_RUNTIME_DIR, else the temp folder), held with flock() for the
// life of the process; the system drops it when the process ends, however it ends.
#include <string>

enum class LockOutcome {
  Held,              // this process now holds the guard
  HeldByAnotherCopy,
  Failed,            // the lock file cannot be made or locked: no copy can tell whether another runs
};

struct InstanceLockResult {
  LockOutcome outcome = LockOutcome::Failed;
  std::string error;  // when Failed: the lock file's path and the system's reason
};

InstanceLockResult AcquireInstanceLock(const std::string& name);
void ReleaseInstanceLock();

// A file of the copy that holds the guard, beside its lock file and named like it, with `suffix`
// in place of ".lock".
std::string InstanceFilePath(const std::string& name, const std::string& suffix);
