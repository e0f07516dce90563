#pragma once
// The About window: the banner, the program's title and notice, and links to the maker's web site
// and support address that open in the desktop's browser and mail program.
#include <QDialog>

class QLabel;
class QPushButton;

class AboutWindow : public QDialog {
public:
  static constexpr int kWidth = 360;
  static constexpr int kHeight = 240;

  // Centred on `mainWindow` and modal to it. OK, Enter, Escape and the close box close it; the
  // links, reached with Tab and opened with Enter or a click, leave it open.
  explicit AboutWindow(QWidget* mainWindow);

  QLabel* WebLink() const { return webLink_; }
  QLabel* MailLink() const { return mailLink_; }
  QPushButton* OkButton() const { return ok_; }

private:
  QLabel* NewLink(const QString& text, const QString& target, const QRect& place);

  QLabel* webLink_ = nullptr;
  QLabel* mailLink_ = nullptr;
  QPushButton* ok_ = nullptr;
};
