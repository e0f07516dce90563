#pragma once
// The preview window: one file of the list before and after its conversion with the current
// settings and format, side by side or one at a time, fitted or zoomed (1:1 shows every pixel as
// written), with the source's size, the output's size and how they compare. It stays open beside
// the main window, which keeps working while it is open, and shows what the commands hand it.
#include "gui/preview_worker.h"

#include <QWidget>

#include <optional>

class PreviewPane;
class QLabel;
class QPushButton;
class QRadioButton;

class PreviewWindow : public QWidget {
public:
  enum class View { SideBySide, Source, Output };

  // Beside `mainWindow`, which owns it.
  explicit PreviewWindow(QWidget* mainWindow);

  // While the file is converted: its source path and the output's format, as "JPG".
  void ShowConverting(const QString& sourcePath, const QString& format);
  void ShowResult(const PreviewResult& result);
  // No pictures, and `text` where the status goes: no file chosen, a refused setting.
  void ShowMessage(const QString& text);

  void SetView(View view);
  // Nothing fits both pictures into their areas.
  void SetZoom(std::optional<double> zoom);
  std::optional<double> Zoom() const { return zoom_; }

  PreviewPane* SourcePane() const { return sourcePane_; }
  PreviewPane* OutputPane() const { return outputPane_; }
  QLabel* SourceCaption() const { return sourceCaption_; }
  QLabel* OutputCaption() const { return outputCaption_; }
  QLabel* SourceSize() const { return sourceSize_; }
  QLabel* OutputSize() const { return outputSize_; }
  QLabel* Ratio() const { return ratio_; }
  QLabel* Status() const { return status_; }

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void BuildControls();
  void ShowZoom();
  void ZoomBy(double factor);
  void ClearPictures();

  PreviewPane* sourcePane_ = nullptr;
  PreviewPane* outputPane_ = nullptr;
  QWidget* sourceSide_ = nullptr;
  QWidget* outputSide_ = nullptr;
  QLabel* sourceCaption_ = nullptr;
  QLabel* outputCaption_ = nullptr;
  QLabel* sourceSize_ = nullptr;
  QLabel* outputSize_ = nullptr;
  QLabel* ratio_ = nullptr;
  QLabel* zoomText_ = nullptr;
  QLabel* status_ = nullptr;
  QRadioButton* sideBySide_ = nullptr;
  QRadioButton* sourceOnly_ = nullptr;
  QRadioButton* outputOnly_ = nullptr;
  QPushButton* fit_ = nullptr;
  QString sourceName_;
  QString format_;
  std::optional<double> zoom_;
};

// "1,234,567 bytes (1.2 MB)": the exact count, which a file manager shows too, and a rounded one.
QString SizeText(uint64_t bytes);
// The output's size as a share of the source's: "5.6 %"; empty without a source size.
QString RatioText(uint64_t outputBytes, uint64_t sourceBytes);
