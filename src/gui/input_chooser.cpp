/*
 * Shows a fixed-size dialog with two picture buttons, files and folder, each with its caption
 * beneath. A click ends the dialog with that Choice as the result of exec; closing it in any other
 * way gives 0, which is Closed.
 */
#include "gui/input_chooser.h"

#include "gui/picture_pixmaps.h"
#include "texts/language_table.h"

#include <QLabel>
#include <QPushButton>

namespace {

QString MenuText(std::string_view key) { return QString::fromStdString(LangText("Menu", key)); }

constexpr int kButtonPicture = 48;

}  // namespace

InputChooser::InputChooser(QWidget* parent) : QDialog(parent) {
  setWindowTitle(MenuText("Select Input Files"));
  setFixedSize(270, 160);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  // Each choice takes a 120-pixel column starting at x, with the 80-pixel button centred at x + 20
  // and the caption below it at 120; x 10 gives a button from 30 to 110.
  const auto addChoice = [this](Choice choice, std::string_view picture, std::string_view caption, int x) {
    auto* button = new QPushButton(this);
    button->setGeometry(x + 20, 30, 80, 80);
    button->setIcon(IconOf(PictureSet::Buttons, picture));
    button->setIconSize(QSize(kButtonPicture, kButtonPicture));
    button->setAccessibleName(MenuText(caption));
    button->setToolTip(MenuText(caption));
    connect(button, &QPushButton::clicked, this, [this, choice] { done(choice); });
    auto* label = new QLabel(MenuText(caption), this);
    label->setGeometry(x, 120, 120, 30);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setWordWrap(true);
    return button;
  };
  QPushButton* files = addChoice(Files, "InFiles", "Select Input File", 10);
  addChoice(Folder, "InFolder", "Select Input Folder", 140);
  files->setFocus();
}
