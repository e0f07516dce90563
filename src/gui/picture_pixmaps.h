#pragma once
// The picture sets as Qt sees them.
#include "pictures/picture_sets.h"

#include <QIcon>
#include <QPixmap>

// A null pixmap or icon for an empty picture, so that the control shows no picture.
QPixmap PixmapOf(PictureSet set, std::string_view name);
QIcon IconOf(PictureSet set, std::string_view name);
QPixmap ToPixmap(const Picture& picture);
