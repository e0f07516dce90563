/*
 * Turns each kind of box into a request and hands it to the single installed presenter, whose
 * answer becomes the result.
 */
#include "texts/message_boxes.h"

#include "texts/language_table.h"

#include <utility>

namespace {

MessageBoxPresenter presenter;

// An empty presenter shows nothing and returns false, so every question reads as No.
bool Present(const MessageBoxRequest& request) { return presenter ? presenter(request) : false; }

}  // namespace

void SetMessageBoxPresenter(MessageBoxPresenter newPresenter) { presenter = std::move(newPresenter); }

void ShowWarning(const std::string& text) { Present({LangText("Msg", "Warning"), text, MessageIcon::Warning, false}); }

void ShowError(const std::string& text) { Present({LangText("Msg", "Error"), text, MessageIcon::Error, false}); }

void ShowInfo(const std::string& title, const std::string& text) {
  Present({title, text, MessageIcon::Information, false});
}

bool AskYesNo(const std::string& title, const std::string& text, MessageIcon icon) {
  return Present({title, text, icon, true});
}

bool AskYesNoDefaultNo(const std::string& title, const std::string& text, MessageIcon icon) {
  // The trailing true sets noByDefault, making No the answer that Enter gives.
  return Present({title, text, icon, true, true});
}
