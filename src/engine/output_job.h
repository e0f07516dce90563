#pragma once
#include "engine/run_options.h"
#include "settings/settings.h"

#include <string_view>

// Puts the chosen output format into a run's output options: its row, extension, the
// format's depth setting in `from` (0 meaning automatic) and the save flags. False for an unknown
// extension.
bool PrepareOutputFormat(std::string_view extension, const Settings& from, OutputOptions& output);
