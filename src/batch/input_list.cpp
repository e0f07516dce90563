#include "batch/input_list.h"

#include <functional>
#include <string_view>

InputList::InputList() : index_(0, PathHash{&entries_}, PathEqual{&entries_}) {}

size_t InputList::PathHash::operator()(size_t at) const { return std::hash<std::string_view>()((*entries)[at].path); }

bool InputList::PathEqual::operator()(size_t a, size_t b) const { return (*entries)[a].path == (*entries)[b].path; }

bool InputList::Add(std::string path, std::string relativeSubfolder) {
  const std::lock_guard guard(lock_);
  // The new entry is looked up in its place at the end, and taken back when its path is listed.
  entries_.push_back({std::move(path), std::move(relativeSubfolder)});
  if (index_.insert(entries_.size() - 1).second) return true;
  entries_.pop_back();
  return false;
}

void InputList::RemoveAt(std::span<const size_t> positions) {
  const std::lock_guard guard(lock_);
  if (positions.empty()) return;
  // The kept entries move up over the removed ones, each once; their positions change, so the
  // index is built afresh, also once.
  size_t kept = positions.front();
  auto next = positions.begin();
  for (size_t at = positions.front(); at < entries_.size(); ++at) {
    if (next != positions.end() && *next == at) {
      ++next;
      continue;
    }
    entries_[kept++] = std::move(entries_[at]);
  }
  entries_.resize(kept);
  index_.clear();
  for (size_t at = 0; at < entries_.size(); ++at) index_.insert(at);
}

void InputList::Clear() {
  const std::lock_guard guard(lock_);
  index_.clear();
  entries_.clear();
}

size_t InputList::Size() const {
  const std::lock_guard guard(lock_);
  return entries_.size();
}

bool InputList::Empty() const {
  const std::lock_guard guard(lock_);
  return entries_.empty();
}

std::string InputList::PathAt(size_t at) const {
  const std::lock_guard guard(lock_);
  return entries_[at].path;
}
