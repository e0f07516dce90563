#pragma once
// The run description a front end would make from the global settings and job, for tests that set
// those records up as a user would.
#include "engine/run_options.h"

// DescribeRun of `settings` and `job`; a job without an output format takes the console's default one.
RunOptions DescribedRun();
