/*
 * Decides, file by file, where each output of a run goes, and records what every committed or kept
 * output holds. Place checks in turn whether an earlier file of the run holds the target, whether
 * anything exists there, whether the rule for existing files keeps it, and whether it is one of
 * the run's sources. Claim stores the answer so that later calls to Place see it. Each file's
 * Claim must therefore follow its Place, and files must come in input order.
 */
#include "batch/output_claims.h"

#include "batch/foreseen_replacements.h"
#include "engine/existing_output.h"
#include "engine/output_naming.h"
#include "platform/name_case.h"
#include "platform/paths.h"
#include "platform/unicode_case.h"

namespace {

// Far more numbered names than a folder ever holds by accident; past it the file fails.
constexpr uint64_t kMostNumbers = 100000;

// A refusal carries no target; takenBy is filled only when an earlier file's claim on the name is
// the reason.
Placement Refused(Failure why, std::string takenBy = {}) {
  return {Placement::Kind::Refuse, {}, why, std::move(takenBy)};
}

Placement Placed(Placement::Kind kind, std::string target, Failure why = Failure::None) {
  return {kind, std::move(target), why, {}};
}

}  // namespace

OutputClaims::OutputClaims(const std::vector<InputEntry>& entries) : sources_(InputIdentities(entries)) {}

// The key pairs the folder's identity with the name after the folder part; a path with no folder
// is looked up in the current folder. For a folder with no identity, the whole path as spelled is
// the name, so two spellings of such a folder give two keys.
OutputClaims::NameKey OutputClaims::KeyOf(const std::string& path) {
  const std::string folder = FolderPart(path);
  const std::string opened = folder.empty() ? "." : folder;
  // A folder that does not exist yet holds nothing; its spelling stands in for its identity.
  const FileIdentity id = IdentityOf(opened).value_or(FileIdentity{});
  // try_emplace asks the folder about case only when its entry is new, so the answer is found once
  // per folder and reused.
  auto [found, added] = caseless_.try_emplace(id, false);
  if (added) found->second = FolderIgnoresCase(opened);
  const std::string name = path.substr(folder.size());
  if (id == FileIdentity{}) return {id, path};
  return {id, found->second ? UnicodeLower(name) : name};
}

// Looks first by the identity of the file now at target, which finds a claim made under another
// spelling of the same file, then by name key.
const std::string* OutputClaims::Holder(const std::string& target) {
  if (const auto entry = EntryIdentityOf(target))
    if (const auto held = claimedFiles_.find(*entry); held != claimedFiles_.end()) return &held->second;
  // The file may be gone or replaced since; the name stays the earlier file's.
  const auto named = claimedNames_.find(KeyOf(target));
  return named == claimedNames_.end() ? nullptr : &named->second;
}

// Tries NumberedPath with 2, 3 and so on up to kMostNumbers, and takes the first name with no file
// and no earlier claim.
Placement OutputClaims::FirstFreeNumbered(const std::string& target) {
  for (uint64_t n = 2; n <= kMostNumbers; ++n) {
    const std::string numbered = NumberedPath(target, n);
    if (!EntryIdentityOf(numbered) && !Holder(numbered)) return Placed(Placement::Kind::New, numbered);
  }
  return Refused(Failure::NameTaken);
}

Placement OutputClaims::Place(const FileState& file, const OutputOptions& output, bool sparesInputs) {
  const std::string& target = file.targetPath;
  const bool numbers = output.existing == ExistingFiles::Rename;
  // A name an earlier file holds is settled before any rule for existing files applies, even when
  // nothing exists there any more.
  if (const std::string* holder = Holder(target))
    return numbers ? FirstFreeNumbered(target) : Refused(Failure::NameTaken, *holder);
  const std::optional<FileIdentity> existing = EntryIdentityOf(target);
  if (!existing) return Placed(Placement::Kind::New, target);
  if (const Failure kept = KeptExistingOutput(output, file.sourcePath, target); kept != Failure::None)
    return Placed(Placement::Kind::Keep, target, kept);
  if (numbers) return FirstFreeNumbered(target);
  // A source is refused unless it is this file's own source and inputs are not spared: with a.bmp
  // converted onto a.bmp, the file is replaced, while b.bmp's output landing on a.bmp is refused.
  if (sources_.count(*existing) != 0 && (sparesInputs || IdentityOf(file.sourcePath) != existing))
    return Refused(Failure::WouldReplaceSource);
  return Placed(Placement::Kind::Replace, target);
}

// The claim is stored under the file identity and the name key, so Holder finds it either way;
// emplace keeps the first claim made.
void OutputClaims::Claim(const std::string& target, const std::string& source) {
  if (const auto entry = EntryIdentityOf(target)) claimedFiles_.emplace(*entry, source);
  claimedNames_.emplace(KeyOf(target), source);
}
