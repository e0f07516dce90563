#pragma once
// The end of a console run under --summary or --debug: what it came to, in a few lines.
#include "batch/conversion_summary.h"

#include <cstdint>
#include <string>
#include <vector>

// "Converted 14 of 20 files: 3.1 MB read, 1.2 MB written; 4 skipped, their outputs kept; 2 failed"
// (the sizes are those of the files converted and of their outputs; "; … skipped" and "; … failed"
// only when some were), then "Failed: PATH: REASON" for each failed file in input order.
std::vector<std::string> SummaryLines(const ConversionSummary& summary, int32_t wanted);
