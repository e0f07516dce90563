/*
 * Builds the preview window and fills it from what the commands hand it. ShowConverting keeps the
 * file name and format; ShowResult then puts the pictures into both panes and writes the captions,
 * sizes, ratio and status. The zoom is kept in zoom_ and handed to both panes alike, and their
 * scroll bars are tied together. ShowZoom brings the Fit button and the zoom readout in line after
 * each change of picture, zoom or window size.
 */
#include "gui/preview_window.h"

#include "gui/centred_placement.h"
#include "gui/enter_key.h"
#include "gui/preview_pane.h"
#include "gui/refusal_words.h"
#include "texts/byte_size_text.h"
#include "texts/format_template.h"
#include "texts/language_table.h"

#include <QAction>
#include <QButtonGroup>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kWidth = 900;
constexpr int kHeight = 600;
// Each zoom step doubles or halves the picture, between one screen pixel per 32 image pixels and
// 32 screen pixels per image pixel.
constexpr double kZoomStep = 2;
// At these limits the readout shows 3.1 % and 3200 %, and five steps from 1:1 reach either one
// exactly.
constexpr double kLeastZoom = 1.0 / 32;
constexpr double kMostZoom = 32;

QString Text(std::string_view key) { return QString::fromStdString(LangText("Preview", key)); }
// The Preview text for `key` with `value` put into its template; the value is passed as UTF-8, and
// the result is read back as UTF-8.
QString Filled(std::string_view key, const QString& value) {
  return QString::fromStdString(FormatTemplate(LangText("Preview", key), value.toStdString()));
}

// Inserts a comma every three digits, counting from the right. For 1234567 the commas go in at 4
// and then at 1, giving 1,234,567. For 999 the loop starts at 0 and inserts none.
QString WithThousands(uint64_t number) {
  QString digits = QString::number(number);
  for (qsizetype at = digits.size() - 3; at > 0; at -= 3) digits.insert(at, ',');
  return digits;
}

QString Dimensions(const QImage& image) { return QString("%1 × %2").arg(image.width()).arg(image.height()); }

// A label a screen reader reads whole, as it is shown: its name is its text. Its description says
// what it tells, and names it while it is empty.
QLabel* NewReadout(const QString& what, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  label->setAccessibleDescription(what);
  label->setAccessibleName(what);
  return label;
}

// An empty text would leave a screen reader nothing to say, so the name falls back to the
// description that NewReadout set.
void ShowText(QLabel* label, const QString& text) {
  label->setText(text);
  label->setAccessibleName(text.isEmpty() ? label->accessibleDescription() : text);
}

// "Output size: 1,234 bytes (1.2 KB)"; empty without a value.
QString Captioned(QLabel* label, const QString& value) {
  return value.isEmpty() ? QString() : label->accessibleDescription() + " " + value;
}

QPushButton* NewButton(const QString& caption, const QKeySequence& keys, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setAccessibleName(caption);
  button->setToolTip(caption + " (" + keys.toString(QKeySequence::NativeText) + ")");
  button->setShortcut(keys);
  PressOnEnter(*button);
  return button;
}

QRadioButton* NewViewButton(const QString& caption, QButtonGroup& group, QWidget* parent) {
  auto* button = new QRadioButton(caption, parent);
  button->setAccessibleName(caption);
  group.addButton(button);
  return button;
}

// A caption above its picture.
QWidget* NewSide(QLabel*& caption, PreviewPane*& pane, const QString& name, QWidget* parent) {
  auto* side = new QWidget(parent);
  auto* column = new QVBoxLayout(side);
  column->setContentsMargins(0, 0, 0, 0);
  caption = NewReadout(name, side);
  pane = new PreviewPane(name, side);
  column->addWidget(caption);
  column->addWidget(pane, 1);
  return side;
}

// Both pictures scroll as one, so that side by side they show the same part of the image.
void ScrollTogether(QScrollBar* one, QScrollBar* other) {
  QObject::connect(one, &QScrollBar::valueChanged, other, &QScrollBar::setValue);
  QObject::connect(other, &QScrollBar::valueChanged, one, &QScrollBar::setValue);
}

}  // namespace

// Below 1000 bytes only the count is shown: 999 gives "999 bytes", while 1234 gives "1,234 bytes"
// followed by the rounded size in brackets.
QString SizeText(uint64_t bytes) {
  QString exact = WithThousands(bytes) + " bytes";
  // Beside the count, the size in the units the run's summary uses.
  if (bytes < 1000) return exact;
  return exact + " (" + QString::fromStdString(ByteSizeText(bytes)) + ")";
}

// A source of 0 bytes gives an empty text rather than a division by zero. Below 1 % two decimals
// are shown: 5 of 1000 bytes gives "0.50 %", and 56 of 1000 gives "5.6 %".
QString RatioText(uint64_t outputBytes, uint64_t sourceBytes) {
  if (sourceBytes == 0) return {};
  const double percent = 100.0 * static_cast<double>(outputBytes) / static_cast<double>(sourceBytes);
  return QString("%1 %").arg(percent, 0, 'f', percent < 1 ? 2 : 1);
}

PreviewWindow::PreviewWindow(QWidget* mainWindow) : QWidget(mainWindow, Qt::Window) {
  setWindowTitle(Text("Title"));
  setAccessibleName(windowTitle());
  BuildControls();
  resize(kWidth, kHeight);
  CentreOver(*this, *mainWindow);
  // Escape is an action on the window itself, so it closes the window whichever of its controls
  // has focus.
  auto* close = new QAction(this);
  close->setShortcut(Qt::Key_Escape);
  connect(close, &QAction::triggered, this, &QWidget::close);
  addAction(close);
}

// Lays out four rows: the view choice with the zoom controls, the two pictures, the three size
// readouts, and the status with Close. ShowZoom runs last because it reads fit_, zoomText_ and
// both panes.
void PreviewWindow::BuildControls() {
  auto* page = new QVBoxLayout(this);

  auto* controls = new QHBoxLayout;
  auto* views = new QButtonGroup(this);
  sideBySide_ = NewViewButton(Text("Side by Side"), *views, this);
  sourceOnly_ = NewViewButton(Text("Source"), *views, this);
  outputOnly_ = NewViewButton(Text("Output"), *views, this);
  // The button is checked before the toggled signals are connected, so building the window calls
  // no SetView.
  sideBySide_->setChecked(true);
  connect(sideBySide_, &QRadioButton::toggled, this, [this](bool on) {
    if (on) SetView(View::SideBySide);
  });
  connect(sourceOnly_, &QRadioButton::toggled, this, [this](bool on) {
    if (on) SetView(View::Source);
  });
  connect(outputOnly_, &QRadioButton::toggled, this, [this](bool on) {
    if (on) SetView(View::Output);
  });
  controls->addWidget(sideBySide_);
  controls->addWidget(sourceOnly_);
  controls->addWidget(outputOnly_);
  controls->addStretch(1);
  fit_ = NewButton(Text("Fit"), QKeySequence(Qt::CTRL | Qt::Key_0), this);
  // Checkable so that it shows whether the pictures are fitted. ShowZoom sets its state, so
  // clicking it while checked unchecks it only until SetZoom checks it again.
  fit_->setCheckable(true);
  connect(fit_, &QPushButton::clicked, this, [this] { SetZoom(std::nullopt); });
  auto* actual = NewButton(Text("Actual Size"), QKeySequence(Qt::CTRL | Qt::Key_1), this);
  connect(actual, &QPushButton::clicked, this, [this] { SetZoom(1.0); });
  auto* zoomIn = NewButton(Text("Zoom In"), QKeySequence::ZoomIn, this);
  connect(zoomIn, &QPushButton::clicked, this, [this] { ZoomBy(kZoomStep); });
  auto* zoomOut = NewButton(Text("Zoom Out"), QKeySequence::ZoomOut, this);
  connect(zoomOut, &QPushButton::clicked, this, [this] { ZoomBy(1 / kZoomStep); });
  zoomText_ = NewReadout(Text("Zoom"), this);
  // Wide enough for the widest reading, 3200 %, so the row does not shift as the zoom changes.
  zoomText_->setMinimumWidth(zoomText_->fontMetrics().horizontalAdvance(Text("Zoom") + " 3200 %"));
  for (QWidget* control : std::initializer_list<QWidget*>{fit_, actual, zoomIn, zoomOut, zoomText_})
    controls->addWidget(control);
  page->addLayout(controls);

  auto* pictures = new QHBoxLayout;
  sourceSide_ = NewSide(sourceCaption_, sourcePane_, Text("Source"), this);
  outputSide_ = NewSide(outputCaption_, outputPane_, Text("Output"), this);
  pictures->addWidget(sourceSide_, 1);
  pictures->addWidget(outputSide_, 1);
  page->addLayout(pictures, 1);
  ScrollTogether(sourcePane_->horizontalScrollBar(), outputPane_->horizontalScrollBar());
  ScrollTogether(sourcePane_->verticalScrollBar(), outputPane_->verticalScrollBar());

  auto* sizes = new QHBoxLayout;
  sourceSize_ = NewReadout(Text("Source Size"), this);
  outputSize_ = NewReadout(Text("Output Size"), this);
  ratio_ = NewReadout(Text("Ratio"), this);
  for (QLabel* readout : {sourceSize_, outputSize_, ratio_}) {
    sizes->addWidget(readout);
    sizes->addSpacing(16);
  }
  sizes->addStretch(1);
  page->addLayout(sizes);

  auto* bottom = new QHBoxLayout;
  status_ = NewReadout(Text("Title"), this);
  status_->setWordWrap(true);
  bottom->addWidget(status_, 1);
  auto* close = new QPushButton(Text("Close"), this);
  close->setAccessibleName(close->text());
  PressOnEnter(*close);
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  bottom->addWidget(close);
  page->addLayout(bottom);
  ShowZoom();
}

// Only the file name part is kept, for the source caption; the panes keep their pictures until the
// result arrives.
void PreviewWindow::ShowConverting(const QString& sourcePath, const QString& format) {
  sourceName_ = QFileInfo(sourcePath).fileName();
  format_ = format;
  ShowText(status_, Text("Converting"));
}

// A null picture leaves its pane empty and its caption showing only the name or format. Output
// size and ratio appear only when there is neither a failure nor a refusal. A refusal is reported
// before a failure.
void PreviewWindow::ShowResult(const PreviewResult& result) {
  sourcePane_->SetPicture(result.source);
  outputPane_->SetPicture(result.output);
  const QImage& sourceImage = result.source.whole;
  const QImage& outputImage = result.output.whole;
  const QString source = sourceImage.isNull() ? sourceName_ : sourceName_ + ", " + Dimensions(sourceImage);
  ShowText(sourceCaption_, Filled("Source Picture", source));
  const QString output = outputImage.isNull() ? format_ : format_ + ", " + Dimensions(outputImage);
  ShowText(outputCaption_, Filled("Output Picture", output));
  ShowText(sourceSize_, Captioned(sourceSize_, SizeText(result.sourceBytes)));
  const bool converted = result.failure == Failure::None && !result.refusal;
  ShowText(outputSize_, converted ? Captioned(outputSize_, SizeText(result.outputBytes)) : QString());
  ShowText(ratio_, converted ? Captioned(ratio_, RatioText(result.outputBytes, result.sourceBytes)) : QString());
  if (result.refusal) {
    ShowText(status_, QString::fromStdString(RefusalMessage(*result.refusal)));
  } else if (!converted) {
    const std::string reason = FailureText(result.failure, result.memory);
    ShowText(status_, Filled("Not Converted", QString::fromStdString(reason)));
  } else {
    ShowText(status_, outputImage.isNull() ? Text("Not Shown") : Text("Ready"));
  }
  ShowZoom();
}

void PreviewWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  ShowZoom();  // a fitted picture changes its scale with the window
}

void PreviewWindow::ShowMessage(const QString& text) {
  ClearPictures();
  ShowText(status_, text);
  ShowZoom();
}

void PreviewWindow::ClearPictures() {
  sourcePane_->SetPicture({});
  outputPane_->SetPicture({});
  for (QLabel* readout : {sourceCaption_, outputCaption_, sourceSize_, outputSize_, ratio_}) ShowText(readout, {});
}

// Each single view hides the other side. When called from a toggled signal the button is already
// checked, so setChecked emits nothing and there is no loop.
void PreviewWindow::SetView(View view) {
  sourceSide_->setVisible(view != View::Output);
  outputSide_->setVisible(view != View::Source);
  QRadioButton* button = view == View::SideBySide ? sideBySide_ : view == View::Source ? sourceOnly_ : outputOnly_;
  button->setChecked(true);
}

void PreviewWindow::SetZoom(std::optional<double> zoom) {
  zoom_ = zoom;
  sourcePane_->SetZoom(zoom);
  outputPane_->SetZoom(zoom);
  ShowZoom();
}

// For example, fitted at 0.37, Zoom In gives 0.74, and at 20 it gives 40, clamped to 32. With no
// picture Scale is 0, so the steps start at 1 and Zoom In gives 2.
void PreviewWindow::ZoomBy(double factor) {
  // From a fitted picture, the steps start at the scale it is shown at.
  const PreviewPane* shown = outputSide_->isVisible() ? outputPane_ : sourcePane_;
  const double from = zoom_ ? *zoom_ : (shown->Scale() > 0 ? shown->Scale() : 1);
  SetZoom(std::clamp(from * factor, kLeastZoom, kMostZoom));
}

// The readout follows the output pane unless that pane has no image. Below 10 % one decimal is
// shown, so 1/32 reads 3.1 %. When fitted with no picture the scale is 0 and the readout is
// emptied.
void PreviewWindow::ShowZoom() {
  fit_->setChecked(!zoom_);
  const PreviewPane* shown = outputPane_->Image().isNull() ? sourcePane_ : outputPane_;
  const double scale = zoom_ ? *zoom_ : shown->Scale();
  const QString percent = QString("%1 %").arg(scale * 100, 0, 'f', scale < 0.1 ? 1 : 0);
  ShowText(zoomText_, scale > 0 ? Captioned(zoomText_, percent) : QString());
}
