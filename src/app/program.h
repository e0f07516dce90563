#pragma once
// Program-wide values and the orderly start and end of the process.
#include "settings/shard.h"

#include <string>

constexpr int VersionNumber = 250;

// 250 → "2.5", 251 → "2.5.1": a point after the first and after the second digit, and a trailing
// ".0" dropped.
std::string VersionText(int version);

// "Tarnwick 2.5".
std::string ProgramTitle();

// Start-up shared by both modes, in its fixed order: the memory allocator's settings, tables, image
// libraries.
void StartProgram();

// The single-instance guard, taken once the command line has said what the run does: only a run
// that does work needs it (help, version and a command-line error only print). Returns when this
// copy holds it. Otherwise says why on standard error and ends the process with 1; a second start
// in window mode first asks the window of the copy that runs to come to the front, and a window
// start whose lock cannot be made says why in a message box as well (LockFailureText).
// A shard of a run split over several processes guards only against a second copy of itself, so
// that the shards of one input may also run side by side on one machine.
void GuardSingleInstance(bool windowMode, const Shard& shard, int& argc, char** argv);

// The message box's text when the lock cannot be made for `reason` (its path and the cause).
std::string LockFailureText(const std::string& reason);

// Releases the image libraries and ends the process with `exitCode`. The instance lock is released
// by the system when the process ends.
[[noreturn]] void EndProgram(int exitCode);
