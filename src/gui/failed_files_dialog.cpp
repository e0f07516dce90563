/*
 * Turns the failed files into plain text and shows it in a read-only, unwrapped text box inside a
 * window-modal dialog; Copy puts the whole text on the clipboard and Close ends the dialog.
 */
#include "gui/failed_files_dialog.h"

#include "texts/language_table.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString Text(std::string_view group, std::string_view key) { return QString::fromStdString(LangText(group, key)); }

}  // namespace

QString FailedFilesText(const std::vector<FailedFile>& failed) {
  QString text;
  for (const FailedFile& file : failed)
    text += QString::fromStdString(file.path) + ": " + QString::fromStdString(file.reason) + "\n";
  return text;
}

void ShowFailedFiles(QWidget* parent, const std::vector<FailedFile>& failed) {
  QDialog dialog(parent);
  dialog.setWindowTitle(Text("Dialog", "Failed Files"));
  // Window-modal blocks only the parent window and its other children, not the rest of the
  // application.
  dialog.setWindowModality(Qt::WindowModal);
  dialog.resize(560, 260);
  auto* list = new QPlainTextEdit(FailedFilesText(failed), &dialog);
  list->setReadOnly(true);
  // Without wrapping each file keeps one line, so a long path scrolls sideways instead of
  // splitting.
  list->setLineWrapMode(QPlainTextEdit::NoWrap);
  list->setAccessibleName(Text("Dialog", "Failed Files"));
  auto* buttons = new QDialogButtonBox(&dialog);
  QPushButton* copy = buttons->addButton(Text("Menu", "Copy"), QDialogButtonBox::ActionRole);
  QPushButton* close = buttons->addButton(Text("Dialog", "Close"), QDialogButtonBox::RejectRole);
  close->setDefault(true);
  QObject::connect(copy, &QPushButton::clicked, &dialog,
                   [list] { QApplication::clipboard()->setText(list->toPlainText()); });
  // Close has the reject role, so it and Esc both end the dialog through reject.
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(list);
  layout->addWidget(buttons);
  dialog.exec();
}
