#pragma once
// One picture of the preview in an area that scrolls: fitted into the area, or at a zoom factor
// where one image pixel takes that many screen pixels. Enlarged pictures show their pixels as
// squares, so that a lossy format's blocks and fringes stay visible; reduced ones are smoothed.
#include <QImage>
#include <QScrollArea>

#include <optional>

class PreviewCanvas;

// A picture as a pane shows it: whole, and for a large one a smaller copy made beforehand, from which
// a fitted view is drawn without resampling every pixel of the whole on the window's thread.
struct PanePicture {
  QImage whole;    // null for no picture
  QImage reduced;  // null when the whole is small enough to reduce while it is drawn
};

// `whole` with its reduced copy. Reducing a large picture takes a while: call it off the interface
// thread.
PanePicture PictureOf(QImage whole);

class PreviewPane : public QScrollArea {
public:
  // `name` is what a screen reader calls the picture.
  PreviewPane(const QString& name, QWidget* parent);

  void SetPicture(PanePicture picture);  // a null picture shows an empty area
  // Nothing fits the picture into the area.
  void SetZoom(std::optional<double> zoom);
  // The factor the picture is shown at now; 0 without a picture.
  double Scale() const;
  const QImage& Image() const { return picture_.whole; }

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void Place();

  PanePicture picture_;
  std::optional<double> zoom_;
  PreviewCanvas* canvas_ = nullptr;
};
