#pragma once
// A chain of nested folders whose paths grow past the longest path the system takes (PATH_MAX),
// made one level at a time relative to the folder above, since no single path reaches its end.
#include <cstdint>
#include <string>
#include <vector>

// Makes `levels` folders with 200-letter names, each inside the one before, starting in `root`, and
// a file `file` holding `bytes` in the deepest. The paths of the levels from the top, without a
// trailing "/"; empty when a level could not be made.
std::vector<std::string> MakeDeepFolders(const std::string& root, int levels, const std::string& file,
                                         const std::vector<uint8_t>& bytes);

// The first path of the chain that the system refuses, as a scan of the chain meets it: a level
// whose own path is too long, or one whose path fits only without the "/" a scan adds to it.
std::string FirstTooLongPath(const std::vector<std::string>& levels);
