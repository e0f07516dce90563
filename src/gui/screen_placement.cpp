/*
 * Works out where a window may go. InsideArea clamps the size and then the position into an area,
 * and AvailableAreaFor picks the area of the screen under the window's middle.
 */
#include "gui/screen_placement.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cstdint>

namespace {

int Within(int value, int low, int high) { return std::max(low, std::min(value, high)); }

// The middle of a side from `start` of `length`, in 64 bits since both may be as large as an int.
int Middle(int start, int length) {
  return static_cast<int>(std::clamp<int64_t>(int64_t{start} + length / 2, INT32_MIN, INT32_MAX));
}

}  // namespace

// For example, an area of 1920×1080 at 0,0 with decoration 20×40 leaves 1900×1040. A 2000×900
// window at 500,−50 then becomes 1900×900 at 0,0, since y may only range from 0 to 140.
QRect InsideArea(QPoint position, QSize size, QSize minimum, QSize decoration, const QRect& available) {
  const QSize room = available.size() - decoration;
  const int width = Within(size.width(), minimum.width(), std::max(minimum.width(), room.width()));
  const int height = Within(size.height(), minimum.height(), std::max(minimum.height(), room.height()));
  const int x =
      Within(position.x(), available.left(), std::max(available.left(), available.left() + room.width() - width));
  const int y =
      Within(position.y(), available.top(), std::max(available.top(), available.top() + room.height() - height));
  return {x, y, width, height};
}

QRect AvailableAreaFor(QPoint position, QSize size) {
  const QScreen* screen =
      QGuiApplication::screenAt({Middle(position.x(), size.width()), Middle(position.y(), size.height())});
  if (!screen) screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect();
}
