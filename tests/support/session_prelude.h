#pragma once
// The window tests' session scripts start their X server and wait for conditions through the shell
// functions of tests/e2e/session_prelude.sh; a wait that gives up prints "timed out: WHAT" on the
// session's log.
#include <string>

// The script line that makes those functions available; `testsSource` is the tests' source folder
// (TESTS_SOURCE_DIR in the test suites).
std::string SourcePrelude(const std::string& testsSource);

// Fails the running test with every wait of `log` that gave up, and the log to tell why.
void ReportVainWaits(const std::string& log);
