/*
 * Describes the run from copies of the globals, takes the first output format when the job names
 * none, and fails the test when DescribeRun refuses.
 */
#include "support/described_run.h"

#include "engine/formats/format_table.h"
#include "engine/run_preparation.h"
#include "settings/settings.h"

#include <gtest/gtest.h>

RunOptions DescribedRun() {
  JobState described = job;
  if (described.outputExtension.empty()) described.outputExtension = OutputFormats()[0].extension;
  const std::optional<RunOptions> run = DescribeRun(settings, described);
  EXPECT_TRUE(run.has_value()) << described.outputExtension;
  return run.value_or(RunOptions{});
}
