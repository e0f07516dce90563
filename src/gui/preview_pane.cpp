#include "gui/preview_pane.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>

// Paints the picture at its scale. A reduced picture is scaled once for its size, smoothly: a large
// source must not be resampled on every paint. An enlarged one paints only what is exposed.
class PreviewCanvas : public QWidget {
public:
  explicit PreviewCanvas(QWidget* parent) : QWidget(parent) {}

  void Show(const QImage* image, double scale) {
    image_ = image;
    scale_ = scale;
    reduced_ = {};
    const QSize size = image_ && !image_->isNull()
                           ? QSize(std::max(1, static_cast<int>(std::lround(image_->width() * scale))),
                                   std::max(1, static_cast<int>(std::lround(image_->height() * scale))))
                           : QSize(0, 0);
    setFixedSize(size);
    update();
  }

protected:
  void paintEvent(QPaintEvent* event) override {
    if (!image_ || image_->isNull()) return;
    QPainter painter(this);
    if (scale_ < 1) {
      if (reduced_.size() != size()) reduced_ = image_->scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
      painter.drawImage(0, 0, reduced_);
      return;
    }
    const QRect exposed = event->rect();
    const QRectF source(exposed.x() / scale_, exposed.y() / scale_, exposed.width() / scale_,
                        exposed.height() / scale_);
    painter.drawImage(QRectF(exposed), *image_, source);
  }

private:
  const QImage* image_ = nullptr;
  double scale_ = 1;
  QImage reduced_;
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

void PreviewPane::SetImage(QImage image) {
  image_ = std::move(image);
  Place();
}

void PreviewPane::SetZoom(std::optional<double> zoom) {
  zoom_ = zoom;
  Place();
}

double PreviewPane::Scale() const {
  if (image_.isNull()) return 0;
  if (zoom_) return *zoom_;
  const QSize room = maximumViewportSize();
  return std::min(static_cast<double>(room.width()) / image_.width(),
                  static_cast<double>(room.height()) / image_.height());
}

void PreviewPane::resizeEvent(QResizeEvent* event) {
  QScrollArea::resizeEvent(event);
  if (!zoom_) Place();
}

void PreviewPane::Place() {
  canvas_->Show(&image_, Scale());
  canvas_->setAccessibleDescription(
      image_.isNull()
          ? QString()
          : QString("%1 x %2, %3 %").arg(image_.width()).arg(image_.height()).arg(std::lround(Scale() * 100)));
}
