#pragma once
#include "settings/settings.h"

#include <cstdint>

struct OutputFormat;

// The library's save flags for an output format, by its row's rule from that format's options in
// `from`. Computed once per run; 0 for formats without options.
int32_t SaveFlags(const OutputFormat& format, const Settings& from);
