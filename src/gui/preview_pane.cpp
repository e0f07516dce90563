#include "gui/preview_pane.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>

namespace {

// The largest side of a reduced copy: about as large as a picture is shown fitted on a large screen.
constexpr int kReducedSide = 2048;

}  // namespace

PanePicture PictureOf(QImage whole) {
  PanePicture picture{std::move(whole), {}};
  if (picture.whole.width() > kReducedSide || picture.whole.height() > kReducedSide)
    picture.reduced = picture.whole.scaled(kReducedSide, kReducedSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  return picture;
}

// Paints the picture at its scale. A reduced picture is scaled once for its size, smoothly, from the
// reduced copy where that is large enough: a large source must not be resampled on every paint, nor
// whole on the window's thread. An enlarged one paints only what is exposed.
class PreviewCanvas : public QWidget {
public:
  explicit PreviewCanvas(QWidget* parent) : QWidget(parent) {}

  void Show(const PanePicture* picture, double scale) {
    picture_ = picture;
    scale_ = scale;
    drawn_ = {};
    const QImage* whole = picture_ ? &picture_->whole : nullptr;
    const QSize size = whole && !whole->isNull()
                           ? QSize(std::max(1, static_cast<int>(std::lround(whole->width() * scale))),
                                   std::max(1, static_cast<int>(std::lround(whole->height() * scale))))
                           : QSize(0, 0);
    setFixedSize(size);
    update();
  }

protected:
  void paintEvent(QPaintEvent* event) override {
    if (!picture_ || picture_->whole.isNull()) return;
    QPainter painter(this);
    if (scale_ < 1) {
      if (drawn_.size() != size()) {
        const QImage& reduced = picture_->reduced;
        const bool reducedWillDo = !reduced.isNull() && width() <= reduced.width() && height() <= reduced.height();
        drawn_ =
            (reducedWillDo ? reduced : picture_->whole).scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
      }
      painter.drawImage(0, 0, drawn_);
      return;
    }
    const QRect exposed = event->rect();
    const QRectF source(exposed.x() / scale_, exposed.y() / scale_, exposed.width() / scale_,
                        exposed.height() / scale_);
    painter.drawImage(QRectF(exposed), picture_->whole, source);
  }

private:
  const PanePicture* picture_ = nullptr;
  double scale_ = 1;
  QImage drawn_;  // the picture at a scale below 1, once made
};

PreviewPane::PreviewPane(const QString& name, QWidget* parent) : QScrollArea(parent) {
  setAlignment(Qt::AlignCenter);
  setWidgetResizable(false);
  setBackgroundRole(QPalette::Dark);
  setAccessibleName(name);
  canvas_ = new PreviewCanvas(this);
  canvas_->setAccessibleName(name);
  setWidget(canvas_);
}

void PreviewPane::SetPicture(PanePicture picture) {
  picture_ = std::move(picture);
  Place();
}

void PreviewPane::SetZoom(std::optional<double> zoom) {
  zoom_ = zoom;
  Place();
}

double PreviewPane::Scale() const {
  const QImage& whole = picture_.whole;
  if (whole.isNull()) return 0;
  if (zoom_) return *zoom_;
  const QSize room = maximumViewportSize();
  return std::min(static_cast<double>(room.width()) / whole.width(),
                  static_cast<double>(room.height()) / whole.height());
}

void PreviewPane::resizeEvent(QResizeEvent* event) {
  QScrollArea::resizeEvent(event);
  if (!zoom_) Place();
}

void PreviewPane::Place() {
  canvas_->Show(&picture_, Scale());
  const QImage& whole = picture_.whole;
  canvas_->setAccessibleDescription(
      whole.isNull() ? QString()
                     : QString("%1 x %2, %3 %").arg(whole.width()).arg(whole.height()).arg(std::lround(Scale() * 100)));
}
