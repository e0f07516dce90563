/*
 * Forks a child that creates the file exclusively, locks it and reports 'y' or 'n' through one
 * pipe, then blocks reading the other pipe until the parent closes its end.
 */
#include "support/lock_holder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

LockHolder::LockHolder(const std::string& path) {
  int toChild[2], fromChild[2];
  if (pipe(toChild) != 0) return;
  if (pipe(fromChild) != 0) {
    close(toChild[0]);
    close(toChild[1]);
    return;
  }
  child_ = fork();
  if (child_ == 0) {
    close(toChild[1]);  // the pipe ends when the parent closes its end
    close(fromChild[0]);
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL, 0644);
    const char ready = fd >= 0 && flock(fd, LOCK_EX) == 0 ? 'y' : 'n';
    if (write(fromChild[1], &ready, 1) != 1) _exit(1);
    char byte;
    while (read(toChild[0], &byte, 1) > 0) {}
    _exit(0);
  }
  close(toChild[0]);
  close(fromChild[1]);
  release_ = toChild[1];
  char ready = 'n';
  // True only when the fork worked and the child confirmed; a file that already exists fails
  // O_EXCL and gives 'n'.
  locked_ = child_ > 0 && read(fromChild[0], &ready, 1) == 1 && ready == 'y';
  close(fromChild[0]);
}

LockHolder::~LockHolder() {
  if (release_ >= 0) close(release_);
  // Closing first gives the child end of file, so it exits and waitpid returns.
  if (child_ > 0) waitpid(child_, nullptr, 0);
}
