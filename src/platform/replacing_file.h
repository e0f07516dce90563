#pragma once
// Writes a file in place of another without ever leaving a half-written target: the writer fills a
// temporary file in the target's own folder, and only a complete write is renamed onto the target.
// A write that fails or is abandoned leaves the old target (or a source with the same path) untouched,
// and so does a target this process may not write. A replaced file keeps its mode, and its owner,
// group and access ACL as far as this process may set them.
//
// The temporary file is an unnamed one (O_TMPFILE) wherever the file system allows it, so that even a
// process killed outright leaves nothing behind; it gets its temporary name only when complete, just
// before the rename. Where the file system refuses unnamed files, the temporary file carries its name
// (a hidden one, see temporary_names.h) from the start. Either way the file is locked while it exists,
// and the first temporary file of a run in a folder removes the ones no process holds there any more.
#include "platform/file_protection.h"
#include "platform/temporary_names.h"
#include "platform/unique_fd.h"

#include <cstddef>
#include <cstdint>
#include <string>

// A path below a folder the user chose. The folder may be reached through any link; below it, the
// file's folders are entered one at a time and a link another user owns is not followed
// (folder_below.h).
struct TreePath {
  std::string root;   // the chosen folder, ending in "/"; empty for the current folder
  std::string below;  // the path below it, the file's name last
};

class ReplacingFile {
public:
  enum class Start { UnnamedWherePossible, Named };

  // The temporary file beside `target` under a hidden name of its own.
  explicit ReplacingFile(const std::string& target);
  // The temporary file's name is `temporary`, a path in the target's folder whose name was made by
  // TemporaryFileName().
  ReplacingFile(const std::string& target, const std::string& temporary, Start start = Start::UnnamedWherePossible);
  // The same for a target below a chosen folder, with `temporaryName` a name made by
  // TemporaryFileName(). A named file is created exclusively; when the name is taken, its random
  // letters are drawn afresh, so two writers never share a temporary file. Every later step works
  // on the folder as it was opened here, never on its path again.
  ReplacingFile(const TreePath& target, std::string temporaryName, Start start = Start::UnnamedWherePossible);
  ~ReplacingFile();  // removes the temporary file unless it was committed
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  // False when no temporary file could be made; Refusal() is ForeignLink when a link another user
  // owns stood on the way to the target's folder, errno tells any other reason.
  bool Ok() const { return fd_.Valid(); }
  bool Unnamed() const { return Ok() && !named_; }
  // The path a writer opens to fill the temporary file: "/proc/self/fd/…" wherever /proc is there.
  const std::string& TemporaryPath() const { return writePath_; }
  const std::string& TargetPath() const { return target_; }

  // Renames the temporary file onto the target. Succeeds only once, only when the temporary file is
  // not empty (no writer produces an empty image file), and only when an existing target is one this
  // process may write (see file_protection.h); Refusal() then says why not.
  bool Commit();
  // Gives the temporary file the name `target` (a path in the folder of the target it was made for)
  // only when no entry has that name, in one step, so that nothing made meanwhile is replaced. False
  // with errno EEXIST when the name is taken. TargetPath() is `target` from then on.
  bool CommitNew(const std::string& target);
  // Why the file was not made or the last Commit left an existing target as it was: Refused,
  // ForeignLink or SpecialFile; NewFile when nothing was refused.
  Protection Refusal() const { return refusal_; }
  // The file being written, and after a successful Commit the file put in place.
  int Descriptor() const { return fd_.Get(); }
  // The size of the file a successful Commit put in place.
  uint64_t CommittedBytes() const { return committedBytes_; }

private:
  bool CreateNamed(std::string name);
  bool LinkUnnamed();
  bool TakeSize();
  bool RenameNew(const std::string& name);
  void RemoveNamed();
  std::string Registration() const { return folderPath_ + temporaryName_; }

  std::string target_;
  std::string name_;           // of the target, in folder_
  std::string folderPath_;     // of folder_, ending in "/", for what only paths can do
  std::string temporaryName_;  // the name it has, or gets when complete
  std::string writePath_;
  UniqueFd folder_;     // the target's folder
  UniqueFd fd_;         // open, and locked, as long as the temporary file exists
  bool named_ = false;  // the temporary file is in the folder under `temporaryName_`
  bool committed_ = false;
  uint64_t committedBytes_ = 0;
  Protection refusal_ = Protection::NewFile;
};

// Writes `size` bytes to `path` (creating or truncating it). True only when every byte was written
// and the file was closed without error.
bool WriteWholeFile(const std::string& path, const void* data, size_t size);

// For a process about to end on a signal: removes every named temporary file of this process and
// keeps any further one from being created or named. Never returns the lock it takes.
void AbandonTemporaryFiles();
