#include "gui/desktop_services.h"

#include "gui/window_ending.h"
#include "platform/shell_open.h"
#include "texts/message_boxes.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>

namespace {

QMessageBox::Icon QtIcon(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Error: return QMessageBox::Critical;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::Information: break;
  }
  return QMessageBox::Information;
}

bool PresentMessageBox(const MessageBoxRequest& request) {
  // Once a stop signal ends the window mode, nobody is there to answer: every question gets No.
  if (WindowModeEnding()) return false;
  // The texts keep the CR LF of their Windows origin; Qt breaks lines at LF alone.
  QString text = QString::fromStdString(request.text);
  text.replace("\r\n", "\n");
  QMessageBox box(QtIcon(request.icon), QString::fromStdString(request.title), text,
                  request.yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, QApplication::activeWindow());
  box.setDefaultButton(!request.yesNo ? QMessageBox::Ok : request.noByDefault ? QMessageBox::No : QMessageBox::Yes);
  return box.exec() == QMessageBox::Yes;
}

void OpenWithDesktop(const std::string& target) {
  const QString text = QString::fromStdString(target);
  const bool isAddress = text.startsWith("mailto:") || text.contains("://");
  QDesktopServices::openUrl(isAddress ? QUrl(text) : QUrl::fromLocalFile(text));
}

}  // namespace

DesktopServices::DesktopServices() {
  SetMessageBoxPresenter(PresentMessageBox);
  SetShellOpener(OpenWithDesktop);
}

DesktopServices::~DesktopServices() {
  SetMessageBoxPresenter(nullptr);
  SetShellOpener(nullptr);
}
