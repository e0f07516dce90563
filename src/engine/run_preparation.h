#pragma once
// The one step from what the front ends store (the settings and the job) to the run description
// the conversion takes. Both front ends call it once their checks have passed; nothing after it
// reads the settings or the job.
#include "engine/run_options.h"
#include "settings/settings.h"

#include <optional>

// The run that `settings` and `job` describe; nothing when the job's output extension names no
// output format.
std::optional<RunOptions> DescribeRun(const Settings& settings, const JobState& job);

// The text watermark's font as `settings` choose it: the front ends load it while they check a run.
WatermarkFontRequest WatermarkFontOf(const Settings& settings);
