#include "gui/added_rows.h"

#include <utility>

void AddedRows::Push(const std::string& path) {
  std::lock_guard guard(lock_);
  paths_.push_back(path);
}

std::vector<std::string> AddedRows::Take() {
  std::lock_guard guard(lock_);
  return std::exchange(paths_, {});
}
