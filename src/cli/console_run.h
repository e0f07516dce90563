#pragma once
// The console conversion: the checks of paths and settings in their fixed order (stopping at the
// first with its one error line), the debug report, the import, the conversion, the outcome lines and,
// when asked for, the summary. Settings and the job hold what the command line gave.

// What a run says besides its error lines.
struct ConsoleReporting {
  bool quiet = false;    // no status lines and no progress line
  bool progress = true;  // a progress line on standard error, when that is a terminal
  bool summary = false;  // sizes and failed files at the end, as the debug keyword prints them too
};

// The exit status of the run: 0 when every imported file converted, 1 after an error line or when
// nothing converted, 2 when some but not all files converted or when the import left out a folder
// or path it could not read.
int ConsoleRun(const ConsoleReporting& reporting);
