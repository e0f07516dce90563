#include "gui/picture_pixmaps.h"

#include <QImage>

QPixmap ToPixmap(const Picture& picture) {
  if (picture.width <= 0 || picture.height <= 0 ||
      picture.rgba.size() != static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 4)
    return {};
  const QImage image(picture.rgba.data(), picture.width, picture.height, picture.width * 4, QImage::Format_RGBA8888);
  return QPixmap::fromImage(image.copy());  // the picture's buffer may change with the next theme
}

QIcon IconOf(PictureSet set, std::string_view name) {
  const QPixmap pixmap = ToPixmap(PictureOf(set, name));
  if (pixmap.isNull()) return {};
  QIcon icon(pixmap);
  // The icon hands out the double where twice as many device pixels are wanted.
  if (const QPixmap twice = ToPixmap(DoublePictureOf(set, name)); !twice.isNull()) icon.addPixmap(twice);
  return icon;
}

QPixmap BannerPixmap(qreal pixelRatio) {
  if (pixelRatio > 1) {
    QPixmap twice = ToPixmap(AboutBannerDouble());
    if (!twice.isNull()) {
      twice.setDevicePixelRatio(2);
      return twice;
    }
  }
  return ToPixmap(AboutBanner());
}

QIcon ProgramIcon() {
  QIcon icon;
  for (const Picture& picture : ProgramIconPictures()) icon.addPixmap(ToPixmap(picture));
  return icon;
}
