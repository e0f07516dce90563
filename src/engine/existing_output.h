#pragma once
// Whether a run keeps an output that is already there instead of converting its source again.
#include "engine/failure_reason.h"
#include "engine/run_options.h"

#include <string>

// For a `target` that exists: OutputExists when the run skips existing outputs, OutputUpToDate when
// it replaces only older ones and `source` is not newer (to the nanosecond), None when it would be
// written.
Failure KeptExistingOutput(const OutputOptions& output, const std::string& source, const std::string& target);
