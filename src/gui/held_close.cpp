#include "gui/held_close.h"

#include <QEvent>
#include <QWidget>

HeldClose::HeldClose(QWidget* window) : window_(window) { window_->installEventFilter(this); }

HeldClose::~HeldClose() {
  window_->removeEventFilter(this);
  // After the caller's loop has ended, from the loop that called it.
  if (closeRequested_) QMetaObject::invokeMethod(window_, [window = window_] { window->close(); }, Qt::QueuedConnection);
}

bool HeldClose::eventFilter(QObject* watched, QEvent* event) {
  if (watched != window_ || event->type() != QEvent::Close) return false;
  closeRequested_ = true;
  event->ignore();
  return true;
}
