#include "batch/input_list.h"

#include <algorithm>

InputList inputList;

bool InputList::Add(std::string path, std::string relativeSubfolder) {
  if (!paths_.insert(path).second) return false;
  entries_.push_back({std::move(path), std::move(relativeSubfolder)});
  return true;
}

void InputList::Remove(const std::string& path) {
  if (paths_.erase(path) == 0) return;
  std::erase_if(entries_, [&path](const InputEntry& entry) { return entry.path == path; });
}

void InputList::Clear() {
  entries_.clear();
  paths_.clear();
}
