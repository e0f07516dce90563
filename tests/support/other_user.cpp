/*
 * Decides whether a test may act as the other user by checking, in order, root, a trivial command
 * run through setpriv, and that each given path is reachable, returning the first thing in the
 * way.
 */
#include "support/other_user.h"

#include "support/test_files.h"

#include <unistd.h>

std::string WhyNoOtherUser(const std::vector<std::string>& paths) {
  if (geteuid() != 0) return "needs root to act as another user";
  if (RunCommand(std::string(kAsOtherUser) + "true") != 0) return "setpriv cannot act as another user here";
  for (const std::string& path : paths)
    if (RunCommand(std::string(kAsOtherUser) + "test -e " + Quote(path)) != 0)
      return "user " + std::to_string(kOtherUser) + " cannot reach " + path +
             ": a folder above it is closed to other users (as root's home is)";
  // Empty means every check passed.
  return "";
}
