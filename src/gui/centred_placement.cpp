#include "gui/centred_placement.h"

#include <QWidget>

void CentreOver(QWidget& dialog, const QWidget& owner) {
  const QRect ownerFrame = owner.frameGeometry();
  const QSize decoration = ownerFrame.size() - owner.size();
  const QSize frame = dialog.size() + decoration;
  dialog.move(ownerFrame.x() + (ownerFrame.width() - frame.width()) / 2,
              ownerFrame.y() + (ownerFrame.height() - frame.height()) / 2);
}
