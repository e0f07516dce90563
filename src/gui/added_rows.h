#pragma once
// The paths of new input-list entries on their way to the file list: the collection tasks add
// entries on their own thread, and only the interface thread may touch the list's rows.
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
  std::vector<std::string> paths_;
};
