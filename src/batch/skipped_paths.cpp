/*
 * Warns of each skipped path and counts it in one atomic counter shared by the whole process.
 */
#include "batch/skipped_paths.h"

#include "platform/console.h"

#include <atomic>

namespace {

std::atomic<int> skippedPaths = 0;

}  // namespace

void SaySkipped(std::string_view reason, const std::string& path) {
  WriteWarningLine("Skipped (" + std::string(reason) + "): " + path);
  ++skippedPaths;
}

int SkippedPaths() { return skippedPaths; }
