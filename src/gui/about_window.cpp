#include "gui/about_window.h"

#include "app/program.h"
#include "gui/picture_pixmaps.h"
#include "platform/shell_open.h"
#include "texts/language_table.h"
#include "texts/maker.h"

#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {

QString Text(std::string_view group, std::string_view key) { return QString::fromStdString(LangText(group, key)); }
QString Qt8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QLabel* NewLine(const QString& text, QRect place, Qt::Alignment alignment, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  // A centred line that the window's font makes wider than its place grows to both sides, up to
  // the frame's edges, rather than losing its ends.
  const int needed = label->fontMetrics().horizontalAdvance(text) + 4;
  if (alignment == Qt::AlignHCenter && needed > place.width()) {
    const QPoint centre = place.center();
    place.setWidth(std::min(needed, AboutWindow::kWidth - 4));
    place.moveCenter(centre);
  }
  label->setGeometry(place);
  label->setAlignment(alignment | Qt::AlignVCenter);
  label->setAccessibleName(text);
  return label;
}

// A link that the keyboard reaches: Tab stops at it once (a plain label takes a Tab to enter it and
// another to select its link), it shows as selected while it has the focus, and Enter opens it
// rather than going on to the dialog, which would take it for OK.
class LinkLabel : public QLabel {
public:
  // Blue as links are drawn, and blue also under the pointer: the label never recolours it.
  LinkLabel(const QString& text, QString target, QWidget* parent)
      : QLabel(
            QString("<a href=\"%1\" style=\"color:#0000ff\">%2</a>").arg(target.toHtmlEscaped(), text.toHtmlEscaped()),
            parent),
        shownLength_(static_cast<int>(text.size())),
        target_(std::move(target)) {}

protected:
  // Past QLabel's own, which would first move through the links inside the label.
  bool focusNextPrevChild(bool next) override {
    return QFrame::focusNextPrevChild(next);  // NOLINT(bugprone-parent-virtual-call)
  }
  void focusInEvent(QFocusEvent* event) override {
    QLabel::focusInEvent(event);
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
      setSelection(0, shownLength_);
  }
  void focusOutEvent(QFocusEvent* event) override {
    QLabel::focusOutEvent(event);
    setSelection(0, 0);
  }
  void keyPressEvent(QKeyEvent* event) override {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        !(event->modifiers() & ~Qt::KeypadModifier))
      return ShellOpen(target_.toStdString());
    QLabel::keyPressEvent(event);
  }

private:
  int shownLength_;
  QString target_;
};

}  // namespace

AboutWindow::AboutWindow(QWidget* mainWindow)
    : QDialog(mainWindow,
              Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
  setWindowTitle(Text("About", "Title"));
  setWindowModality(Qt::WindowModal);
  setFixedSize(kWidth, kHeight);

  auto* banner = new QLabel(this);
  banner->setGeometry(0, 0, kWidth, 40);
  banner->setPixmap(BannerPixmap(devicePixelRatioF()));
  banner->setAccessibleName(QString::fromStdString(ProgramTitle()));

  auto* frame = new QFrame(this);
  frame->setGeometry(0, 40, kWidth, 150);
  frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  frame->setLineWidth(1);

  NewLine(QString::fromStdString(ProgramTitle()), {20, 50, 320, 20}, Qt::AlignHCenter, this);
  NewLine(Qt8(MakerNotice), {20, 70, 320, 20}, Qt::AlignHCenter, this);
  NewLine(Text("About", "Website"), {80, 100, 60, 20}, Qt::AlignLeft, this);
  webLink_ = NewLink(Qt8(MakerWebAddress), Qt8(MakerWebAddress), {140, 100, 215, 20});
  NewLine(Text("About", "Email"), {80, 120, 50, 20}, Qt::AlignLeft, this);
  mailLink_ = NewLink(Qt8(MakerSupportAddress), "mailto:" + Qt8(MakerSupportAddress), {140, 120, 215, 20});

  ok_ = new QPushButton(Text("Dialog", "OK"), this);
  ok_->setGeometry(140, 200, 80, 25);
  ok_->setDefault(true);  // Enter closes; Escape closes as any dialog does
  ok_->setAccessibleName(ok_->text());
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  ok_->setFocus();
}

QLabel* AboutWindow::NewLink(const QString& text, const QString& target, const QRect& place) {
  auto* link = new LinkLabel(text, target, this);
  link->setGeometry(place);
  link->setTextFormat(Qt::RichText);
  // Tab reaches the link; clicked, it takes no focus, so that Enter stays with OK and closes the window.
  link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
  link->setFocusPolicy(Qt::TabFocus);
  link->setAccessibleName(text);
  connect(link, &QLabel::linkActivated, this, [](const QString& address) { ShellOpen(address.toStdString()); });
  return link;
}
