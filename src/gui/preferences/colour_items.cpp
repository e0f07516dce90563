/*
 * Converts between the settings' Colour and QColor and draws the swatches the preference rows
 * show. List items carry their colour as QColor item data, which ItemColour and FindColourItem
 * read back.
 */
#include "gui/preferences/colour_items.h"

#include "gui/preferences/page_builder.h"
#include "gui/preferences/preference_texts.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

// Only red, green and blue pass, so the QColor is fully opaque.
QColor ToQColor(Colour colour) { return QColor(colour.red, colour.green, colour.blue); }

Colour FromQColor(const QColor& colour) {
  return {static_cast<uint8_t>(colour.red()), static_cast<uint8_t>(colour.green()),
          static_cast<uint8_t>(colour.blue())};
}

QPixmap ColourSwatch(Colour colour, int width, int height) {
  QPixmap swatch(width, height);
  swatch.fill(ToQColor(colour));
  return swatch;
}

void ShowColour(const RowControls& controls, Colour colour) {
  controls.swatch->setIcon(ColourSwatch(colour, 34, 12));
  controls.field->setText(QString::fromStdString(ColourToHex(colour)));
}

Colour ShownColour(const RowControls& controls) { return HexToColour(controls.field->text().toStdString()); }

void AddColourItem(QComboBox* list, std::string_view hex) {
  const Colour colour = HexToColour(hex);
  QPixmap swatch = ColourSwatch(colour, 16, 16);
  // A grey rim keeps a white swatch visible on the list's white.
  QPainter rim(&swatch);
  rim.setPen(QColor(128, 128, 128));
  // With a one-pixel pen, drawRect(0, 0, 15, 15) outlines the outermost ring of the 16 × 16
  // swatch.
  rim.drawRect(0, 0, 15, 15);
  rim.end();
  list->addItem(swatch, QString::fromStdString(ColourCaption(hex)), ToQColor(colour));
}

Colour ItemColour(const QComboBox* list, int index) {
  const QVariant data = list->itemData(index);
  // An item without data, or an index out of range, gives a default-constructed Colour.
  return data.isValid() ? FromQColor(data.value<QColor>()) : Colour{};
}

int FindColourItem(const QComboBox* list, Colour colour) {
  // Linear scan by colour, not caption; the first matching item wins.
  for (int i = 0; i < list->count(); ++i)
    if (ItemColour(list, i) == colour) return i;
  return -1;
}
