// The converter search window: what it opens for the fields' texts, and how it closes.
#include "gui/converter_search_window.h"
#include "gui/main_window.h"
#include "gui/recorded_desktop.h"
#include "settings/settings.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

namespace {

// The exact warning the recorded desktop must show when either field has nothing left after
// filtering.
const std::string kEmptyFields = "Warning: Please, fill all required fields and try again!";

// Geometry as x, y, width, height, compared as one list.
std::vector<int> Place(const QWidget* widget) {
  const QRect r = widget->geometry();
  return {r.x(), r.y(), r.width(), r.height()};
}

}  // namespace

// Every character other than an ASCII letter or digit is dropped, accented letters included, so
// "Ünïcödé" keeps n, c and d; case and order stay, and substr keeps failure messages short for the
// long input.
TEST(ConverterSearch, KeepsOnlyAsciiLettersAndDigitsInTheirOrderAndCase) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {".bmp ", "bmp"}, {"J-P-G", "JPG"},   {"a1_B2.c3", "a1B2c3"}, {"", ""},
      {"%$# -.", ""},   {"Ünïcödé", "ncd"}, {"\t tif\r\n", "tif"},  {std::string(10000, '-') + "z", "z"}};
  for (const auto& [text, kept] : cases) EXPECT_EQ(KeepLettersAndDigits(text), kept) << text.substr(0, 20);
}

TEST(ConverterSearch, TheAddressIsTheMakersFindPath) {
  // The two filtered names are joined by a hyphen after find/, in the case given.
  EXPECT_EQ(ConverterSearchAddress("bmp", "jpg"), "https://tarnwick.example/find/bmp-jpg/");
  EXPECT_EQ(ConverterSearchAddress("bmp", "JPG"), "https://tarnwick.example/find/bmp-JPG/");
}

TEST(ConverterSearch, OpensModalAndCentredOverTheMainWindowWithTheFocusInFrom) {
  ResetSettings(DefaultSet::Window);
  settings.window.x = 30;
  settings.window.y = 40;
  MainWindow main;
  main.Prepare();
  main.Run(Command::CustomConverter);
  auto* window = dynamic_cast<ConverterSearchWindow*>(main.findChild<QDialog*>());
  ASSERT_TRUE(window);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  EXPECT_EQ(window->windowTitle(), "Find a File Converter");
  EXPECT_EQ(window->windowModality(), Qt::WindowModal);
  EXPECT_EQ(window->size(), QSize(370, 60));
  EXPECT_EQ(window->minimumSize(), window->maximumSize());  // no sizing border
  EXPECT_EQ(window->frameGeometry().center(), main.frameGeometry().center());
  // Focus starts in the From field, ready for typing.
  EXPECT_EQ(window->focusWidget(), window->FromField());

  const QList<QLabel*> labels = window->findChildren<QLabel*>();
  ASSERT_EQ(labels.size(), 2);
  EXPECT_EQ(labels[0]->text(), "From:");
  EXPECT_EQ(Place(labels[0]), std::vector<int>({10, 23, 40, 20}));
  EXPECT_EQ(labels[1]->text(), "To:");
  EXPECT_EQ(Place(labels[1]), std::vector<int>({150, 23, 30, 20}));
  EXPECT_EQ(Place(window->FromField()), std::vector<int>({50, 20, 80, 20}));
  EXPECT_EQ(Place(window->ToField()), std::vector<int>({180, 20, 80, 20}));
  EXPECT_EQ(Place(window->SearchButton()), std::vector<int>({280, 18, 80, 25}));
  EXPECT_TRUE(window->FromField()->text().isEmpty());
  EXPECT_TRUE(window->ToField()->text().isEmpty());
  EXPECT_TRUE(window->SearchButton()->isDefault());
  EXPECT_EQ(window->FromField()->accessibleName(), "From:");
  EXPECT_EQ(window->ToField()->accessibleName(), "To:");
  EXPECT_EQ(window->SearchButton()->accessibleName(), "Search");

  // Closing gives the main window back, and the window is gone.
  const QPointer<ConverterSearchWindow> alive(window);
  // Escape in a field rejects the dialog; delivering the deferred deletes shows the window deleted
  // itself on closing.
  QTest::keyClick(window->FromField(), Qt::Key_Escape);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(alive.isNull());
}

// Return in the To field triggers the default Search button. If either text is empty after
// filtering, the warning shows and both fields keep what was typed; otherwise one address opens,
// with 10000 a's kept in full, and the dialog closes accepted.
TEST(ConverterSearch, EnterSearchesOrWarnsAndKeepsTheTexts) {
  struct Case {
    std::string from, to;
    std::string opened;  // empty: the warning, and the window stays
  };
  const Case cases[] = {
      {".bmp ", "J-P-G", "https://tarnwick.example/find/bmp-JPG/"},
      {"bmp", "jpg", "https://tarnwick.example/find/bmp-jpg/"},
      {"", "jpg", ""},
      {"bmp", "", ""},
      {"%%", "png", ""},
      {"bmp", " - . ", ""},
      {std::string(10000, '#'), std::string(10000, '#'), ""},
      {std::string(10000, 'a'), "b", "https://tarnwick.example/find/" + std::string(10000, 'a') + "-b/"},
  };
  for (const Case& c : cases) {
    RecordedDesktop desktop;
    QWidget owner;
    ConverterSearchWindow window(&owner);
    window.show();
    window.FromField()->setText(QString::fromStdString(c.from));
    window.ToField()->setText(QString::fromStdString(c.to));
    QTest::keyClick(window.ToField(), Qt::Key_Return);
    // Only the first 12 characters of each text go into failure messages.
    const std::string trace = c.from.substr(0, 12) + " / " + c.to.substr(0, 12);
    if (c.opened.empty()) {
      EXPECT_EQ(desktop.Boxes(), std::vector<std::string>{kEmptyFields}) << trace;
      EXPECT_TRUE(desktop.opened.empty()) << trace;
      EXPECT_TRUE(window.isVisible()) << trace;
      EXPECT_EQ(window.FromField()->text().toStdString(), c.from);
      EXPECT_EQ(window.ToField()->text().toStdString(), c.to);
    } else {
      EXPECT_TRUE(desktop.boxes.empty()) << trace;
      EXPECT_EQ(desktop.opened, std::vector<std::string>{c.opened}) << trace;
      EXPECT_FALSE(window.isVisible()) << trace;
      EXPECT_EQ(window.result(), QDialog::Accepted);
    }
  }
}

// The first window lives in its own block and is destroyed before the opened address is checked;
// the second shows Escape rejects with no warning and opens nothing more.
TEST(ConverterSearch, TheButtonSearchesAndEscapeClosesWithoutAWord) {
  RecordedDesktop desktop;
  QWidget owner;
  {
    ConverterSearchWindow window(&owner);
    window.show();
    QTest::keyClicks(window.FromField(), "tga");
    QTest::keyClicks(window.ToField(), "png");
    QTest::mouseClick(window.SearchButton(), Qt::LeftButton);
    EXPECT_FALSE(window.isVisible());
  }
  EXPECT_EQ(desktop.opened, std::vector<std::string>{"https://tarnwick.example/find/tga-png/"});

  ConverterSearchWindow window(&owner);
  window.show();
  QTest::keyClicks(window.FromField(), "bmp");
  QTest::keyClick(window.FromField(), Qt::Key_Escape);
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(window.result(), QDialog::Rejected);
  EXPECT_TRUE(desktop.boxes.empty());
  EXPECT_EQ(desktop.opened.size(), 1u);
}
