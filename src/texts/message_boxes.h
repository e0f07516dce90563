#pragma once
// The program's four message boxes. The window layer installs the presenter that shows them; without
// one (console mode, tests of the core) nothing is shown and every question is answered No.
#include <functional>
#include <string>

enum class MessageIcon { Warning, Error, Information, Question };

struct MessageBoxRequest {
  std::string title;
  std::string text;
  MessageIcon icon = MessageIcon::Information;
  bool yesNo = false;        // Yes and No buttons instead of OK
  bool noByDefault = false;  // Enter answers No: for questions whose Yes cannot be undone
};

// Shows the box and returns true when the user chose Yes (always false for an OK box).
using MessageBoxPresenter = std::function<bool(const MessageBoxRequest&)>;
void SetMessageBoxPresenter(MessageBoxPresenter presenter);

// Titled "Warning" (group "Msg"), warning icon, OK.
void ShowWarning(const std::string& text);
// Titled "Error" (group "Msg"), error icon, OK.
void ShowError(const std::string& text);
// The given title, information icon, OK.
void ShowInfo(const std::string& title, const std::string& text);
// Yes and No with a question or a warning icon, as the caller asks; true for Yes.
bool AskYesNo(const std::string& title, const std::string& text, MessageIcon icon);
// The same with No as the button Enter presses.
bool AskYesNoDefaultNo(const std::string& title, const std::string& text, MessageIcon icon);
