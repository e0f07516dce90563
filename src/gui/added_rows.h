#pragma once
// The paths of new input-list entries on their way to the file list: the collection tasks add
// entries on their own thread, and only the interface thread may touch the list's rows.
#include <deque>
#include <mutex>
#include <string>
#include <vector>

class AddedRows {
public:
  void Push(const std::string& path);  // any thread
  // The oldest `most` paths pushed since the last Take, in order.
  std::vector<std::string> Take(size_t most);
  bool Empty();

private:
  std::mutex lock_;
  // Taken from the front a few at a time while a collection may push many more: a deque gives
  // them up without moving the rest.
  std::deque<std::string> paths_;
};
