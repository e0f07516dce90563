#pragma once
// Some refusals show only to an ordinary user (root reads and writes everything), so those tests drop
// to the user nobody. That needs root, setpriv, and a way for nobody into the files the test uses: a
// clone in root's home (mode 0700) is closed to every other user.
#include <string>
#include <sys/types.h>
#include <vector>

inline constexpr uid_t kOtherUser = 65534;
inline constexpr const char* kAsOtherUser = "setpriv --reuid=65534 --regid=65534 --clear-groups ";

// Why this test cannot act as nobody on `paths` (the program, its scratch folder), naming what is in
// the way; empty when it can.
std::string WhyNoOtherUser(const std::vector<std::string>& paths);
