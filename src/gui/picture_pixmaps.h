#pragma once
// The picture sets as Qt sees them.
#include "pictures/picture_sets.h"

#include <QIcon>
#include <QPixmap>

// A null pixmap or icon for an empty picture, so that the control shows no picture.
QPixmap ToPixmap(const Picture& picture);
// The picture with its double, when it has one: a screen scaled to 200 % shows the double's pixels
// instead of the picture's, enlarged.
QIcon IconOf(PictureSet set, std::string_view name);
// The About banner for a widget shown at `pixelRatio` device pixels per pixel.
QPixmap BannerPixmap(qreal pixelRatio);
// The program's icon at every size it is rendered in.
QIcon ProgramIcon();
