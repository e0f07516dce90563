#include "gui/preferences/browse_buttons.h"

#include "engine/drawing_module.h"
#include "gui/preferences/choosers.h"
#include "gui/preferences/colour_items.h"
#include "gui/preferences/page_builder.h"
#include "gui/preferences/preference_texts.h"
#include "platform/text_trim.h"
#include "texts/language_table.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>

namespace {

// The chooser's style as a sum of these, and the "Font Style" items it can select.
constexpr int kBold = 256, kItalic = 512, kUnderline = 4, kStrikeout = 8;
constexpr std::array<int, 4> kStyleItems = {0, kBold, kItalic, kBold + kItalic};

void ChooseButtonColour(const RowControls& row, const Choosers& choosers) {
  const Colour shown = ShownColour(row);
  const QColor chosen = choosers.colour(ToQColor(shown));
  if (chosen.isValid() && FromQColor(chosen) != shown) ShowColour(row, FromQColor(chosen));
}

void ChooseListColour(const RowControls& row, const Choosers& choosers) {
  QComboBox* list = row.list;
  const QColor chosen = choosers.colour(ToQColor(ItemColour(list, list->currentIndex())));
  if (!chosen.isValid()) return;
  const Colour colour = FromQColor(chosen);
  const SettingRow& offered = *row.row->companion;
  const std::vector<std::string> parts = ListParts(SettingText(offered));
  if (std::none_of(parts.begin(), parts.end(), [&](const std::string& part) { return HexToColour(part) == colour; })) {
    AddColourItem(list, ColourToHex(colour));
    SetSettingText(offered, SettingText(offered) + "," + ColourToHex(colour));
  }
  list->setCurrentIndex(FindColourItem(list, colour));
}

int StyleOf(const QFont& font) {
  return (font.bold() ? kBold : 0) + (font.italic() ? kItalic : 0) + (font.underline() ? kUnderline : 0) +
         (font.strikeOut() ? kStrikeout : 0);
}

// The installed family a font name draws with, as the watermark resolves it; none when it loads none.
std::optional<std::string> DrawnFamily(const QString& name) { return Drawing().fontFamily(name.toStdString(), 12, {}); }

void ChooseFont(const PreferencePages& pages, const Choosers& choosers) {
  const RowControls& fontRow = *pages.RowFor(&settings.watermark.text.font);
  QLineEdit* sizeField = pages.RowFor(&settings.watermark.text.fontSize)->field;
  QComboBox* styleList = pages.RowFor(&settings.watermark.text.style)->list;
  const QString current = fontRow.list->currentText();
  // The chooser lists installed families only: a name that loads through an alias (Arial) opens
  // on the family it draws with, not on the chooser's default.
  const std::optional<std::string> currentFamily = DrawnFamily(current);
  QFont preselected(currentFamily ? QString::fromStdString(*currentFamily) : current);
  if (const int points = sizeField->text().toInt(); points > 0) preselected.setPointSize(points);
  const std::optional<QFont> chosen = choosers.font(preselected);
  if (!chosen) return;

  QString name = chosen->family();
  name.remove(',');  // a comma would split the name in "Fonts"
  // The same face under another name keeps the name the user gave it.
  if (currentFamily && DrawnFamily(name) == currentFamily) name = current;
  const int points =
      chosen->pointSize() > 0 ? chosen->pointSize() : static_cast<int>(std::lround(chosen->pointSizeF()));
  const SettingRow& offered = *fontRow.row->companion;
  const std::vector<std::string> parts = ListParts(SettingText(offered));
  if (std::find(parts.begin(), parts.end(), name.toStdString()) == parts.end()) {
    fontRow.list->addItem(name);
    SetSettingText(offered, SettingText(offered) + "," + name.toStdString());
  }
  if (const int item = fontRow.list->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive); item >= 0)
    fontRow.list->setCurrentIndex(item);
  sizeField->setText(QString::number(points));
  // Underline and strikeout are effects of their own: with either, no style item matches.
  const auto style = std::find(kStyleItems.begin(), kStyleItems.end(), StyleOf(*chosen));
  if (style != kStyleItems.end()) styleList->setCurrentIndex(static_cast<int>(style - kStyleItems.begin()));
}

QStringList WatermarkImageFilters() {
  const QString jpeg = "*.jpg *.jpeg *.jpe *.jif", png = "*.png", bitmap = "*.bmp *.rle *.dib";
  const auto text = [](const char* key) { return QString::fromStdString(LangText("Dialog", key)); };
  return {text("All Supported Files") + " (" + jpeg + " " + png + " " + bitmap + ")", "JPEG File (" + jpeg + ")",
          "Portable Network Graphics (" + png + ")", "Windows or OS/2 Bitmap (" + bitmap + ")",
          // Every file, also one without a dot in its name.
          text("All Files") + " (*)"};
}

void ChooseWatermarkImage(const RowControls& row, const Choosers& choosers) {
  const QString preset = QString::fromStdString(std::string(TrimSpaces(row.field->text().toStdString())));
  const QString chosen = choosers.openFile(QString::fromStdString(LangText("Dialog", "Select Watermark Image")), preset,
                                           WatermarkImageFilters());
  if (!chosen.isEmpty()) row.field->setText(chosen);
}

}  // namespace

void ConnectBrowseButtons(const PreferencePages& pages, const Choosers& choosers) {
  for (const RowControls& row : pages.rows) {
    if (row.swatch)
      QObject::connect(row.swatch, &QPushButton::clicked, row.swatch,
                       [&row, &choosers] { ChooseButtonColour(row, choosers); });
    if (!row.browse) continue;
    const auto chooser = [&pages, &row, &choosers] {
      switch (row.row->rule) {
        case ValueRule::ColourList: return ChooseListColour(row, choosers);
        case ValueRule::FontList: return ChooseFont(pages, choosers);
        default: return ChooseWatermarkImage(row, choosers);
      }
    };
    QObject::connect(row.browse, &QToolButton::clicked, row.browse, chooser);
  }
}
