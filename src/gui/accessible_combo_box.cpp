#include "gui/accessible_combo_box.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>

namespace {

class AccessibleComboBox : public QAccessibleWidget {
public:
  explicit AccessibleComboBox(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

  // The item list, as Qt's own combo box interface exposes it.
  int childCount() const override { return 1; }
  QAccessibleInterface* child(int index) const override {
    return index == 0 ? QAccessible::queryAccessibleInterface(Box()->view()) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child && child->object() == Box()->view() ? 0 : -1;
  }

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name && !Box()->accessibleName().isEmpty()) return Box()->accessibleName();
    if (kind == QAccessible::Value) return Box()->currentText();
    return QAccessibleWidget::text(kind);
  }

  QStringList actionNames() const override { return QStringList{showMenuAction()} + QAccessibleWidget::actionNames(); }
  void doAction(const QString& action) override {
    if (action == showMenuAction() || action == pressAction())
      Box()->showPopup();
    else
      QAccessibleWidget::doAction(action);
  }

private:
  QComboBox* Box() const { return static_cast<QComboBox*>(widget()); }
};

QAccessibleInterface* ComboBoxFactory(const QString& className, QObject* object) {
  if (className == QLatin1String("QComboBox") && object && object->isWidgetType())
    return new AccessibleComboBox(static_cast<QComboBox*>(object));
  return nullptr;
}

}  // namespace

void InstallAccessibleComboBoxes() { QAccessible::installFactory(ComboBoxFactory); }
