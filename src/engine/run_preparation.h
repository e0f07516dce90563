#pragma once
// The one step from what the front ends store (the settings and the job) to the run description
// the conversion takes. Both front ends call it once their checks have passed; nothing after it
// reads the settings or the job.
#include "engine/run_options.h"
#include "settings/settings.h"

#include <optional>
#include <string_view>

// The run that `settings` and `job` describe; nothing when the job's output extension names no
// output format.
std::optional<RunOptions> DescribeRun(const Settings& settings, const JobState& job);

// Puts the chosen output format into a run's output options: its row, extension, the format's
// depth setting in `from` (0 meaning automatic), the save flags and the bmp colour table. False for
// an unknown extension.
bool PrepareOutputFormat(std::string_view extension, const Settings& from, OutputOptions& output);

// The text watermark's font as `settings` choose it: the front ends load it while they check a run.
WatermarkFontRequest WatermarkFontOf(const Settings& settings);
