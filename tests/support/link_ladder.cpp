/*
 * Builds the ladder from the top down. Each link points at the next level by a path built from
 * `top`, so every route of a's and b's through it ends in the same last folder.
 */
#include "support/link_ladder.h"

#include "support/test_files.h"

#include <sys/stat.h>
#include <unistd.h>

bool MakeLinkLadder(const std::string& top, int levels, const std::string& file, const std::vector<uint8_t>& bytes) {
  if (mkdir((top + "/in").c_str(), 0755) != 0) return false;
  for (int level = 1; level <= levels; ++level) {
    const std::string below = top + "/level" + std::to_string(level);
    const std::string above = level == 1 ? top + "/in" : top + "/level" + std::to_string(level - 1);
    if (mkdir(below.c_str(), 0755) != 0) return false;
    for (const char* link : {"/a", "/b"})
      if (symlink(below.c_str(), (above + link).c_str()) != 0) return false;
  }
  const std::string path = top + "/level" + std::to_string(levels) + "/" + file;
  // The file's existence afterwards is the only check made on this write.
  WriteBytes(path, bytes);
  return FileExists(path);
}
