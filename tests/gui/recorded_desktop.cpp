/*
 * Installs a message-box presenter and a shell opener that record every request; a box reports Yes
 * only for yes/no questions while answer is true, and destruction removes both presenters.
 */
#include "gui/recorded_desktop.h"

#include "platform/shell_open.h"

RecordedDesktop::RecordedDesktop(bool answer) : answer(answer) {
  SetMessageBoxPresenter([this](const MessageBoxRequest& request) {
    boxes.push_back(request);
    return request.yesNo && this->answer;
  });
  SetShellOpener([this](const std::string& target) { opened.push_back(target); });
}

RecordedDesktop::~RecordedDesktop() {
  SetMessageBoxPresenter(nullptr);
  SetShellOpener(nullptr);
}

std::vector<std::string> RecordedDesktop::Boxes() const {
  std::vector<std::string> lines;
  for (const MessageBoxRequest& box : boxes) lines.push_back(box.title + ": " + box.text);
  return lines;
}
