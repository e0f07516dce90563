#pragma once
// "Find a File Converter": two file kinds typed by the user, and the maker's converter search for
// them opened in the browser.
#include <QDialog>

#include <string>
#include <string_view>

class QLineEdit;
class QPushButton;

// `text` without every character that is not an ASCII letter or digit; the others keep their order
// and case: ".bmp " gives "bmp", "J-P-G" gives "JPG".
std::string KeepLettersAndDigits(std::string_view text);

// The maker's search page for a converter from one kind to another: ".../find/bmp-jpg/".
std::string ConverterSearchAddress(std::string_view from, std::string_view to);

class ConverterSearchWindow : public QDialog {
public:
  static constexpr int kWidth = 370;
  static constexpr int kHeight = 60;

  // Centred on `mainWindow` and modal to it; the focus starts in the "From" field.
  explicit ConverterSearchWindow(QWidget* mainWindow);

  QLineEdit* FromField() const { return from_; }
  QLineEdit* ToField() const { return to_; }
  QPushButton* SearchButton() const { return search_; }

private:
  // Opens the search and closes the window; with a field left without letters or digits, warns and
  // stays open with the texts as typed.
  void Search();

  QLineEdit* from_ = nullptr;
  QLineEdit* to_ = nullptr;
  QPushButton* search_ = nullptr;
};
