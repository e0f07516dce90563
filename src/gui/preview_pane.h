#pragma once
// One picture of the preview in an area that scrolls: fitted into the area, or at a zoom factor
// where one image pixel takes that many screen pixels. Enlarged pictures show their pixels as
// squares, so that a lossy format's blocks and fringes stay visible; reduced ones are smoothed.
#include <QImage>
#include <QScrollArea>

#include <optional>

class PreviewCanvas;

class PreviewPane : public QScrollArea {
public:
  // `name` is what a screen reader calls the picture.
  PreviewPane(const QString& name, QWidget* parent);

  void SetImage(QImage image);  // a null image shows an empty area
  // Nothing fits the picture into the area.
  void SetZoom(std::optional<double> zoom);
  // The factor the picture is shown at now; 0 without a picture.
  double Scale() const;
  const QImage& Image() const { return image_; }

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void Place();

  QImage image_;
  std::optional<double> zoom_;
  PreviewCanvas* canvas_ = nullptr;
};
