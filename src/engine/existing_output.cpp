/*
 * Decides from the run's existing-files policy whether a target that is already there is kept
 * rather than converted.
 */
#include "engine/existing_output.h"

#include "platform/file_status.h"

Failure KeptExistingOutput(const OutputOptions& output, const std::string& source, const std::string& target) {
  switch (output.existing) {
    case ExistingFiles::Skip: return Failure::OutputExists;
    case ExistingFiles::Newer: return ModifiedLaterThan(source, target) ? Failure::None : Failure::OutputUpToDate;
    case ExistingFiles::Replace:
    case ExistingFiles::Rename:
    // Replace, Rename and Ask all go on to convert the file.
    case ExistingFiles::Ask: break;
  }
  return Failure::None;
}
