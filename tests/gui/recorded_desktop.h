#pragma once
// Stands in for the desktop while a window test runs: every message box and every address handed to
// the desktop's opener is recorded, and questions get the answer the test chose.
#include "texts/message_boxes.h"

#include <string>
#include <vector>

class RecordedDesktop {
public:
  explicit RecordedDesktop(bool answer = false);
  ~RecordedDesktop();
  RecordedDesktop(const RecordedDesktop&) = delete;
  RecordedDesktop& operator=(const RecordedDesktop&) = delete;

  // "Title: text" of each box shown, in order.
  std::vector<std::string> Boxes() const;

  bool answer;
  std::vector<MessageBoxRequest> boxes;
  std::vector<std::string> opened;
};
