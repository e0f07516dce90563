/*
 * Builds the closing report of a run: one headline of counts and byte totals, with its skipped and
 * failed parts added only when nonzero, then one line per failed file.
 */
#include "cli/summary_lines.h"

#include "texts/byte_size_text.h"

std::vector<std::string> SummaryLines(const ConversionSummary& summary, int32_t wanted) {
  std::string line = "Converted " + std::to_string(summary.converted) + " of " + std::to_string(wanted) +
                     " files: " + ByteSizeText(summary.sourceBytes) + " read, " + ByteSizeText(summary.outputBytes) +
                     " written";
  if (summary.skipped > 0) line += "; " + std::to_string(summary.skipped) + " skipped, their outputs kept";
  if (!summary.failed.empty()) line += "; " + std::to_string(summary.failed.size()) + " failed";
  std::vector<std::string> lines{line};
  // A failure with an empty reason ends at its path, with no trailing colon.
  for (const FailedFile& file : summary.failed)
    lines.push_back("Failed: " + file.path + (file.reason.empty() ? "" : ": " + file.reason));
  return lines;
}
