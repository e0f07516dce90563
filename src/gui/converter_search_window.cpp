/*
 * Builds the converter-search dialog: two fields, each named by its label, and a default Search
 * button. Search reduces both texts to ASCII letters and digits. If either text is left empty, it
 * warns and the dialog stays open. Otherwise it hides the dialog, opens the address built from
 * both kinds, and accepts.
 */
#include "gui/converter_search_window.h"

#include "platform/shell_open.h"
#include "texts/language_table.h"
#include "texts/maker.h"
#include "texts/message_boxes.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

QString Text(std::string_view key) { return QString::fromStdString(LangText("Custom-Converter", key)); }

// Fixed byte ranges rather than a locale-dependent test: every byte of a non-ASCII character in
// UTF-8 is 0x80 or above, so such a character is dropped whole.
bool IsAsciiLetterOrDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

std::string KeepLettersAndDigits(std::string_view text) {
  std::string kept;
  for (const char c : text)
    if (IsAsciiLetterOrDigit(c)) kept += c;
  return kept;
}

std::string ConverterSearchAddress(std::string_view from, std::string_view to) {
  // "bmp" and "jpg" give MakerWebAddress followed by "find/bmp-jpg/"; Search passes only filtered
  // kinds, so neither holds a slash or hyphen.
  return std::string(MakerWebAddress) + "find/" + std::string(from) + "-" + std::string(to) + "/";
}

ConverterSearchWindow::ConverterSearchWindow(QWidget* mainWindow)
    : QDialog(mainWindow,
              Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
  setWindowTitle(Text("Title"));
  setWindowModality(Qt::WindowModal);
  setFixedSize(kWidth, kHeight);

  auto* fromLabel = new QLabel(Text("From"), this);
  fromLabel->setGeometry(10, 23, 40, 20);
  from_ = new QLineEdit(this);
  from_->setGeometry(50, 20, 80, 20);
  // Screen readers name each field by its label's text.
  from_->setAccessibleName(fromLabel->text());
  // The label's shortcut moves the focus to its field.
  fromLabel->setBuddy(from_);

  auto* toLabel = new QLabel(Text("To"), this);
  toLabel->setGeometry(150, 23, 30, 20);
  to_ = new QLineEdit(this);
  to_->setGeometry(180, 20, 80, 20);
  to_->setAccessibleName(toLabel->text());
  toLabel->setBuddy(to_);

  // Labels sit 3 pixels below their fields' tops; aligned to the top they line up with the text.
  for (QLabel* label : {fromLabel, toLabel}) label->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  search_ = new QPushButton(Text("Search"), this);
  search_->setGeometry(280, 18, 80, 25);
  search_->setDefault(true);  // Enter searches from either field
  search_->setAccessibleName(search_->text());
  connect(search_, &QPushButton::clicked, this, &ConverterSearchWindow::Search);

  from_->setFocus();
}

void ConverterSearchWindow::Search() {
  // toStdString gives UTF-8, which the filter reads byte by byte.
  const std::string from = KeepLettersAndDigits(from_->text().toStdString());
  const std::string to = KeepLettersAndDigits(to_->text().toStdString());
  // The fields are left untouched, so the user can correct what was typed.
  if (from.empty() || to.empty()) {
    ShowWarning(LangText("Msg", "Empty extensions"));
    return;
  }
  // The dialog leaves the screen before the browser is asked to open, and accept then ends it as
  // accepted.
  hide();
  ShellOpen(ConverterSearchAddress(from, to));
  accept();
}
