#include "gui/picture_pixmaps.h"

#include <QImage>

QPixmap ToPixmap(const Picture& picture) {
  if (picture.width <= 0 || picture.height <= 0 ||
      picture.rgba.size() != static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 4)
    return {};
  const QImage image(picture.rgba.data(), picture.width, picture.height, picture.width * 4,
                     QImage::Format_RGBA8888);
  return QPixmap::fromImage(image.copy());  // the picture's buffer may change with the next theme
}

QPixmap PixmapOf(PictureSet set, std::string_view name) { return ToPixmap(PictureOf(set, name)); }

QIcon IconOf(PictureSet set, std::string_view name) {
  const QPixmap pixmap = PixmapOf(set, name);
  return pixmap.isNull() ? QIcon() : QIcon(pixmap);
}
