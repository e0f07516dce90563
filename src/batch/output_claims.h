#pragma once
// Where each output of a run may go. The loop that commits outputs asks, file by file in input
// order, so that which file keeps a name never depends on how many files were converted at once:
//
// - a name an earlier file of the run holds (written, or kept as it was) is taken: the later file
//   fails, or with "rename" gets the first free numbered name;
// - an output never replaces one of the run's sources other than its own, nor its own when the run
//   spares its inputs;
// - any other existing file is replaced, kept, kept unless its source is newer, or kept beside a
//   numbered new name, as the run's choice for existing files says.
//
// Files are compared by device and inode where they exist, and by folder and name otherwise, the
// name without regard to case in folders that match names so.
#include "batch/input_list.h"
#include "engine/failure_reason.h"
#include "engine/file_state.h"
#include "engine/run_options.h"
#include "platform/file_status.h"

#include <map>
#include <set>
#include <string>
#include <vector>

// What becomes of one file's output.
struct Placement {
  enum class Kind {
    Replace,  // committed onto `target`, replacing what is there
    New,      // committed onto `target` only if it is still free
    Keep,     // not written: the existing output stays (`why` says which rule kept it)
    Refuse,   // not written: `why`, and for a taken name `takenBy`, the source that holds it
  };
  Kind kind = Kind::Refuse;
  std::string target;
  Failure why = Failure::None;
  std::string takenBy;
};

class OutputClaims {
public:
  // The run's sources are the files `entries` name.
  explicit OutputClaims(const std::vector<InputEntry>& entries);

  // Where the output of `file` (named `file.targetPath`) goes, as `output` asks for existing files.
  Placement Place(const FileState& file, const OutputOptions& output, bool sparesInputs);

  // `target` holds the output of `source` from now on: written by the run, or kept as it was.
  void Claim(const std::string& target, const std::string& source);

private:
  struct NameKey {
    FileIdentity folder;
    std::string name;                                  // lower case in a folder that ignores case
    auto operator<=>(const NameKey&) const = default;  // NOLINT(modernize-use-nullptr): clang-tidy 14 misreads it
  };
  NameKey KeyOf(const std::string& path);
  // The source that holds `target`'s file or name, or null.
  const std::string* Holder(const std::string& target);
  Placement FirstFreeNumbered(const std::string& target);

  std::set<FileIdentity> sources_;
  std::map<FileIdentity, std::string> claimedFiles_;  // → the source whose output it is
  std::map<NameKey, std::string> claimedNames_;
  std::map<FileIdentity, bool> caseless_;  // per folder, as found
};
