#pragma once
// The lines a console run with the debug keyword prints about the settings it will use.
#include "engine/run_checks.h"

#include <optional>
#include <string>
#include <vector>

struct OutputFormat;

// The lines for the chosen output format, each label followed directly by its value.
std::vector<std::string> FormatReport(const OutputFormat& format);

// One line of the report on the image settings, with the check that follows it. The check runs
// whether or not the line is printed; when it refuses, the run ends there.
struct ReportLine {
  std::string text;
  std::optional<RunProblem> check;  // none: nothing to check after this line
};
// The image, frame, watermark and naming settings, in report order: the console checks them in this
// order too.
std::vector<ReportLine> SettingsReport();
