/*
 * Builds the existing-files question as a message box with three accept buttons and a Cancel, and
 * maps the clicked button back to the ExistingFiles value paired with it.
 */
#include "gui/existing_files_question.h"

#include "texts/format_template.h"
#include "texts/language_table.h"

#include <QMessageBox>
#include <QPushButton>

#include <string>
#include <utility>

namespace {

QString Text(std::string_view group, std::string_view key) { return QString::fromStdString(LangText(group, key)); }

}  // namespace

std::optional<ExistingFiles> AskAboutExistingFiles(QWidget* parent, size_t count) {
  // A count of 1 picks the singular text; FormatTemplate fills the count into whichever text is
  // chosen.
  QMessageBox box(QMessageBox::Question, Text("Msg", "Existing files"),
                  QString::fromStdString(FormatTemplate(
                      LangText("Msg", count == 1 ? "Ask existing file" : "Ask existing files"), std::to_string(count))),
                  QMessageBox::NoButton, parent);
  // This order is the button order, so index 1, used as the default below, is Skip Those.
  const std::pair<const char*, ExistingFiles> choices[] = {
      {"Replace", ExistingFiles::Replace}, {"Skip Those", ExistingFiles::Skip}, {"Keep Both", ExistingFiles::Rename}};
  std::vector<std::pair<QPushButton*, ExistingFiles>> buttons;
  for (const auto& [key, choice] : choices)
    buttons.emplace_back(box.addButton(Text("Dialog", key), QMessageBox::AcceptRole), choice);
  QPushButton* cancel = box.addButton(Text("Dialog", "Cancel"), QMessageBox::RejectRole);
  // Enter leaves the user's files as they are; Esc converts nothing.
  box.setDefaultButton(buttons[1].first);
  box.setEscapeButton(cancel);
  box.exec();
  for (const auto& [button, choice] : buttons)
    if (box.clickedButton() == button) return choice;
  // Cancel or Esc matches none of the three buttons, so the user's refusal comes back as nothing.
  return std::nullopt;
}
