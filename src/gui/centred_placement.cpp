#include "gui/centred_placement.h"

#include "gui/screen_placement.h"

#include <QWidget>

void CentreOver(QWidget& dialog, const QWidget& owner) {
  const QRect ownerFrame = owner.frameGeometry();
  const QSize decoration = ownerFrame.size() - owner.size();
  const QSize frame = dialog.size() + decoration;
  const QPoint centred(ownerFrame.x() + (ownerFrame.width() - frame.width()) / 2,
                       ownerFrame.y() + (ownerFrame.height() - frame.height()) / 2);
  // A dialog larger than its owner near a screen edge stays on that screen.
  dialog.move(InsideArea(centred, dialog.size(), dialog.size(), decoration,
                         AvailableAreaFor(ownerFrame.topLeft(), ownerFrame.size()))
                  .topLeft());
}
