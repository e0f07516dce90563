/*
 * Builds the shell line that sources the session prelude, and scans a finished session log for
 * waits that gave up so the test fails with them.
 */
#include "support/session_prelude.h"

#include "support/test_files.h"

#include <gtest/gtest.h>

#include <sstream>

std::string SourcePrelude(const std::string& testsSource) {
  return ". " + Quote(testsSource + "/e2e/session_prelude.sh") + "\n";
}

void ReportVainWaits(const std::string& log) {
  std::string vain;
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);)
    if (line.starts_with("timed out: ")) vain += line + "\n";
  if (!vain.empty()) ADD_FAILURE() << "waited in vain:\n" << vain << "in the session:\n" << log;
}
