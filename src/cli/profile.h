#pragma once
// Profiles: group "CLI" of an INI-style file whose keys are long option names ("--jpg-quality=90"),
// applied to Settings in file order exactly as the same options on the command line would be.
#include <string>

// False when the path is empty or the file cannot be read; a pipe or other stream is read like a
// file. A readable file without a "CLI" group is a valid profile that changes nothing. Relative
// paths are taken from the current folder. Text with a UTF-16 or UTF-32 byte-order mark is decoded
// from that encoding; any other is read as the configuration file is (UTF-8 after its mark, else
// Latin-1).
bool ReadProfile(const std::string& path);
