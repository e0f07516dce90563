#pragma once
// The files of the next run: each full source path once, with its subfolder below the folder it was
// collected from, visited in the order the paths were added (so "%n%" numbers them in that order).
// A collection task adds on its own thread while the window shows the entries made so far: adding,
// removing and reading single entries are safe from any thread; walking the whole list is for a
// reader while no one adds.
#include <cstddef>
#include <mutex>
#include <span>
#include <string>
#include <unordered_set>
#include <vector>

struct InputEntry {
  std::string path;               // full source path, compared exactly
  std::string relativeSubfolder;  // ending in "/", or empty
};

class InputList {
public:
  InputList();
  // The index below refers to this list's own entries.
  InputList(const InputList&) = delete;
  InputList& operator=(const InputList&) = delete;

  // False when the path is already listed; the first entry stays as it was.
  bool Add(std::string path, std::string relativeSubfolder);
  // Removes the entries at `positions` (ascending, each once) in one pass; the others keep their
  // order.
  void RemoveAt(std::span<const size_t> positions);
  void Clear();

  size_t Size() const;
  bool Empty() const;
  // The path of the entry at `at` (below Size()).
  std::string PathAt(size_t at) const;
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

private:
  // Positions in entries_, hashed and compared by their entries' paths: each path is held once.
  struct PathHash {
    const std::vector<InputEntry>* entries;
    size_t operator()(size_t at) const;
  };
  struct PathEqual {
    const std::vector<InputEntry>* entries;
    bool operator()(size_t a, size_t b) const;
  };

  mutable std::mutex lock_;
  std::vector<InputEntry> entries_;                        // in the order of adding
  std::unordered_set<size_t, PathHash, PathEqual> index_;  // every position of entries_, for the check on adding
};
