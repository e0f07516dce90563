#pragma once
// How the window words a refused check of a run: the conversion in a message box, the preview in
// its own window.
#include "engine/run_checks.h"

#include <string>

// The message for `refusal`, naming its subject where the message has a place for it.
std::string RefusalMessage(const RunRefusal& refusal);
// Whether the window's status says the conversion stopped: the watermark's refusals leave it
// preparing.
bool RefusalStopsConversion(RunProblem problem);
