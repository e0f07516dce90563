#include "gui/front_request_watch.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QWidget>

namespace {

void BringToFront(QWidget& window) {
  if (window.isMinimized()) window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
  window.raise();
  window.activateWindow();
  // A dialog open over the window (a progress window, a question) stays above it and keeps the keyboard.
  if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != &window) {
    modal->raise();
    modal->activateWindow();
  }
}

}  // namespace

FrontRequestWatch::FrontRequestWatch(const std::string& name, QWidget& window) : requests_(name) {
  if (requests_.Descriptor() < 0) return;
  notifier_ = std::make_unique<QSocketNotifier>(requests_.Descriptor(), QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, &window, [this, &window] {
    if (requests_.TakeRequests()) BringToFront(window);
  });
}

FrontRequestWatch::~FrontRequestWatch() = default;
