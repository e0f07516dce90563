/*
 * Makes Enter press a focused push or tool button through an event filter installed on each button
 * and owned by it, so the filter goes when the button does.
 */
#include "gui/enter_key.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>

namespace {

class EnterPresses : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Enter with Shift, Ctrl or another modifier passes on; only the keypad flag is ignored, so
    // the keypad's Enter counts too.
    if (!enter || (key->modifiers() & ~Qt::KeypadModifier)) return false;
    auto* button = static_cast<QAbstractButton*>(watched);
    if (button->isEnabled()) button->click();
    return true;
  }
};

}  // namespace

void PressOnEnter(QAbstractButton& button) { button.installEventFilter(new EnterPresses(&button)); }

void PressButtonsOnEnter(QWidget& window) {
  for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
    if (qobject_cast<QPushButton*>(button) || qobject_cast<QToolButton*>(button)) PressOnEnter(*button);
}
