/*
 * Holds paths in a mutex-guarded queue: Push appends from any thread, Take removes the oldest in
 * order, and Empty reads under the same lock.
 */
#include "gui/added_rows.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>

void AddedRows::Push(const std::string& path) {
  std::lock_guard guard(lock_);
  paths_.push_back(path);
}

std::vector<std::string> AddedRows::Take(size_t most) {
  std::lock_guard guard(lock_);
  // Capped at the size: `most` 10 with 3 queued takes 3.
  const auto end = paths_.begin() + static_cast<std::ptrdiff_t>(std::min(most, paths_.size()));
  std::vector<std::string> taken(std::make_move_iterator(paths_.begin()), std::make_move_iterator(end));
  paths_.erase(paths_.begin(), end);
  return taken;
}

bool AddedRows::Empty() {
  std::lock_guard guard(lock_);
  return paths_.empty();
}
