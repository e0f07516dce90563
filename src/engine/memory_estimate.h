#pragma once
// How much memory the conversion of one file needs at its peak, worked out before a pixel is
// decoded from what its bitmap declares and the stages the run sends it through.
// It is meant to be a little above what the conversion really takes, never far below it, so that
// a file refused for memory would really have needed that much.
#include "engine/bmp/bmp_source.h"
#include "engine/run_options.h"

#include <cstdint>

uint64_t EstimatePeakMemory(const DeclaredBitmap& source, const RunOptions& options);
