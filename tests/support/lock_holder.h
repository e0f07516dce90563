#pragma once
// A writer at work in another process: a child that creates a file, holds it open and locked with
// flock(), and keeps it so until this object ends.
#include <string>
#include <sys/types.h>

class LockHolder {
public:
  explicit LockHolder(const std::string& path);
  ~LockHolder();  // the child lets go of the file and ends
  LockHolder(const LockHolder&) = delete;
  LockHolder& operator=(const LockHolder&) = delete;

  bool Locked() const { return locked_; }  // the file was made and the lock taken

private:
  pid_t child_ = -1;
  int release_ = -1;
  bool locked_ = false;
};
