#include "batch/input_list.h"

#include <algorithm>
#include <functional>
#include <string_view>

InputList inputList;

InputList::InputList() : index_(0, PathHash{&entries_}, PathEqual{&entries_}) {}

size_t InputList::PathHash::operator()(size_t at) const { return std::hash<std::string_view>()((*entries)[at].path); }

bool InputList::PathEqual::operator()(size_t a, size_t b) const { return (*entries)[a].path == (*entries)[b].path; }

bool InputList::Add(std::string path, std::string relativeSubfolder) {
  // The new entry is looked up in its place at the end, and taken back when its path is listed.
  entries_.push_back({std::move(path), std::move(relativeSubfolder)});
  if (index_.insert(entries_.size() - 1).second) return true;
  entries_.pop_back();
  return false;
}

void InputList::Remove(const std::string& path) {
  const auto found =
      std::find_if(entries_.begin(), entries_.end(), [&path](const InputEntry& entry) { return entry.path == path; });
  if (found == entries_.end()) return;
  // The entries after it move up one place, so their positions are indexed afresh.
  const size_t removed = static_cast<size_t>(found - entries_.begin());
  for (size_t at = removed; at < entries_.size(); ++at) index_.erase(at);
  entries_.erase(found);
  for (size_t at = removed; at < entries_.size(); ++at) index_.insert(at);
}

void InputList::Clear() {
  index_.clear();
  entries_.clear();
}
