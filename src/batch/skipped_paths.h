#pragma once
// What a collection leaves out is said: a run that converts every file it found must not look
// complete when part of its input was never seen.
#include <string>
#include <string_view>

// One warning line on standard error, kept apart from the run's own lines: "Skipped (reason): path".
void SaySkipped(std::string_view reason, const std::string& path);

// How many paths the collections of this process have left out so far.
int SkippedPaths();
