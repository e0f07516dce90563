#pragma once
// Folders joined by links so that the paths through them double with every level while the folders
// grow by one: `top`/in holds the links "a" and "b" to level1, each level k the links "a" and "b" to
// level k+1, and the last level the file `file` holding `bytes`.
#include <cstdint>
#include <string>
#include <vector>

// False when a folder, link or the file could not be made.
bool MakeLinkLadder(const std::string& top, int levels, const std::string& file, const std::vector<uint8_t>& bytes);
