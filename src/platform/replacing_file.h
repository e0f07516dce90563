#pragma once
// Writes a file in place of another without ever leaving a half-written target: the writer fills a
// temporary file in the target's own folder, and only a complete write is renamed onto the target.
// A write that fails or is abandoned leaves the old target (or a source with the same path) untouched.
//
// The temporary file is an unnamed one (O_TMPFILE) wherever the file system allows it, so that even a
// process killed outright leaves nothing behind; it gets its temporary name only when complete, just
// before the rename. Where the file system refuses unnamed files, the temporary file carries its name
// from the start.
#include <cstddef>
#include <string>

class ReplacingFile {
public:
  enum class Start { UnnamedWherePossible, Named };

  // The temporary file beside `target` under a hidden name of its own.
  explicit ReplacingFile(std::string target);
  // The temporary file's name is `temporary`, a path in the target's folder whose last
  // `kRandomLetters` letters before the extension are random. A named file is created exclusively;
  // when the name is taken, those letters are drawn afresh, so two writers never share a temporary file.
  ReplacingFile(std::string target, std::string temporary, Start start = Start::UnnamedWherePossible);
  ~ReplacingFile();  // removes the temporary file unless it was committed
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  bool Ok() const { return fd_ >= 0 || !temporary_.empty(); }
  bool Unnamed() const { return fd_ >= 0; }
  // The path a writer opens to fill the temporary file: "/proc/self/fd/…" for an unnamed file.
  const std::string& TemporaryPath() const { return writePath_; }
  const std::string& TargetPath() const { return target_; }

  // Renames the temporary file onto the target. Succeeds only once, and only when the temporary
  // file is not empty (no writer produces an empty image file).
  bool Commit();

  static constexpr size_t kRandomLetters = 5;

private:
  bool CreateNamed(std::string temporary);
  bool LinkUnnamed();

  std::string target_;
  std::string temporary_;  // the name, once the file has one
  std::string writePath_;
  int fd_ = -1;
  bool committed_ = false;
};

// `count` letters from "a" to "z", each drawn at random: the part of a temporary name that keeps it
// apart from the names of other writers.
std::string RandomLetters(size_t count);

// Writes `size` bytes to `path` (creating or truncating it). True only when every byte was written
// and the file was closed without error.
bool WriteWholeFile(const std::string& path, const void* data, size_t size);

// For a process about to end on a signal: removes every named temporary file of this process and
// keeps any further one from being created or named. Never returns the lock it takes.
void AbandonTemporaryFiles();
