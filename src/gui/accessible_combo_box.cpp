/*
 * Installs an accessibility factory that gives each QComboBox an interface of its own. That
 * interface reports the chosen item as both the box's Value and a read-only text, and its
 * accessible name, when set, as its Name. The box's one child is its item view. The text interface
 * only reads: cursor, selection and attribute calls change nothing and report zero or empty.
 * InstallAccessibleComboBoxes must run before Qt asks for a box's interface, or Qt's own factory
 * serves that box.
 */
#include "gui/accessible_combo_box.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>

namespace {

// The chosen item is also the box's text, the only way the accessibility bus carries a value that
// is not a number.
class AccessibleComboBox : public QAccessibleWidget, public QAccessibleTextInterface {
public:
  explicit AccessibleComboBox(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    // Asked for text, the box answers as itself, so its text calls below reach the chosen item;
    // other kinds go to the widget's own handling.
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  // The text of the chosen item, read-only.
  QString text(int start, int end) const override { return Box()->currentText().mid(start, end - start); }
  // Matches text(), so reading from 0 to characterCount() gives the whole chosen item.
  int characterCount() const override { return static_cast<int>(Box()->currentText().size()); }
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  // No selection: both ends are 0.
  void selection(int, int* start, int* end) const override { *start = *end = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  QRect characterRect(int) const override { return {}; }
  // No character lies at any point, since characterRect gives empty rectangles.
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int, int* start, int* end) const override {
    *start = *end = 0;
    return {};
  }

  // The item list, as Qt's own combo box interface exposes it.
  int childCount() const override { return 1; }
  QAccessibleInterface* child(int index) const override {
    // Only index 0 exists.
    return index == 0 ? QAccessible::queryAccessibleInterface(Box()->view()) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child && child->object() == Box()->view() ? 0 : -1;
  }

  QString text(QAccessible::Text kind) const override {
    // Without an accessible name the widget's default name is used.
    if (kind == QAccessible::Name && !Box()->accessibleName().isEmpty()) return Box()->accessibleName();
    if (kind == QAccessible::Value) return Box()->currentText();
    return QAccessibleWidget::text(kind);
  }

  QStringList actionNames() const override { return QStringList{showMenuAction()} + QAccessibleWidget::actionNames(); }
  void doAction(const QString& action) override {
    // Press opens the list too, like the show-menu action.
    if (action == showMenuAction() || action == pressAction()) Box()->showPopup();
    else QAccessibleWidget::doAction(action);
  }

private:
  QComboBox* Box() const { return static_cast<QComboBox*>(widget()); }
};

QAccessibleInterface* ComboBoxFactory(const QString& className, QObject* object) {
  // The widget check comes before the static_cast; nullptr leaves any other object to Qt's default
  // handling.
  if (className == QLatin1String("QComboBox") && object && object->isWidgetType())
    return new AccessibleComboBox(static_cast<QComboBox*>(object));
  return nullptr;
}

}  // namespace

void InstallAccessibleComboBoxes() { QAccessible::installFactory(ComboBoxFactory); }
