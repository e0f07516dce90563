#pragma once
// A console run stopped by the user or the system (Ctrl+C, SIGTERM, a closed terminal).

// From now on SIGINT, SIGTERM and SIGHUP end the process at once with the status 128 + the signal's
// number, after removing every temporary file it still has; finished outputs stay. The signals are
// taken by a thread of their own, so call this before any other thread starts: threads started
// later inherit the blocked signals and are never interrupted in the middle of a write.
void ExitOnStopSignals();
