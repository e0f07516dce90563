#pragma once
// File sizes as a reader takes them in, the same in both front ends.
#include <cstdint>
#include <string>

// "0 bytes", "1 byte", "999 bytes", then one decimal in decimal units as file managers show them:
// "1.0 kB", "3.1 MB", "1.2 GB", "4.0 TB"; a value that would round up to 1000 of a unit is given in
// the next ("1.0 MB", not "1000.0 kB").
std::string ByteSizeText(uint64_t bytes);
