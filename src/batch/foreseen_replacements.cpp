/*
 * Counts, before a run starts, the entries whose output would replace their own source and the
 * other existing files the outputs would replace. Each entry gets a FileState numbered as if every
 * file before it had been written, its header values when the naming uses them, and a target path.
 * A target that is one of the inputs, compared by identity, is checked against its own source. Any
 * other target found on disk goes into a set, so each existing file is counted once.
 */
#include "batch/foreseen_replacements.h"

#include "engine/bmp/bmp_header.h"
#include "engine/output_naming.h"
#include "engine/tokens.h"
#include "platform/mapped_file.h"
#include "settings/random_numbers.h"

namespace {

// Size and depth as the source's header declares them.
void TakeHeaderValues(FileState& file) {
  const MappedFile source(file.sourcePath);
  // An unreadable or unparsable source leaves width, height and depth unset for the name.
  if (!source.Ok()) return;
  const std::optional<bmp::BmpInfo> info = bmp::ParseBmp(source.Data(), source.Size());
  if (!info) return;
  file.width = static_cast<int32_t>(info->width);
  file.height = static_cast<int32_t>(info->height);
  file.sourceBitDepth = static_cast<int32_t>(info->bpp);
  // An output depth of 0 takes the depth the source declares.
  if (file.outputBitDepth == 0) file.outputBitDepth = file.sourceBitDepth;
}

}  // namespace

std::set<FileIdentity> InputIdentities(const std::vector<InputEntry>& entries) {
  std::set<FileIdentity> identities;
  for (const InputEntry& entry : entries)
    if (const auto identity = IdentityOf(entry.path)) identities.insert(*identity);
  return identities;
}

ForeseenReplacements ForeseeReplacements(const std::vector<InputEntry>& entries, const RunOptions& run) {
  const std::set<FileIdentity> inputs = InputIdentities(entries);
  const bool readHeaders = NameDependsOnImage(run.output);
  const uint64_t drawnBefore = RandomNumbersDrawn();
  ForeseenReplacements foreseen;
  std::set<FileIdentity> existing;
  for (size_t i = 0; i < entries.size(); ++i) {
    FileState file;
    file.sourcePath = entries[i].path;
    file.relativeSubfolder = entries[i].relativeSubfolder;
    NumberAsWritten(file, run.numbers, i, drawnBefore);
    file.outputBitDepth = run.output.bitDepth;
    if (readHeaders) TakeHeaderValues(file);
    const std::string target = TargetPath(file, run.output);
    // An output never replaces another source of the run (that file fails instead), so only its own
    // source is asked about.
    if (const auto replaced = IdentityOf(target); replaced && inputs.count(*replaced)) {
      // A target that is another entry's source is counted in neither total.
      if (replaced == IdentityOf(file.sourcePath)) ++foreseen.sources;
    } else if (const auto entry = EntryIdentityOf(target)) {
      existing.insert(*entry);
    }
  }
  foreseen.existing = existing.size();
  return foreseen;
}
