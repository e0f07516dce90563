#pragma once
// Colours as the dialog shows them: a swatch on the colour buttons, a swatch and a caption on the
// items of the colour lists.
#include "settings/colour.h"

#include <QColor>
#include <QPixmap>

#include <string_view>

class QComboBox;
struct RowControls;

QColor ToQColor(Colour colour);
Colour FromQColor(const QColor& colour);

// A picture filled with the colour: 34 × 12 on a colour button, 16 × 16 on a list item.
QPixmap ColourSwatch(Colour colour, int width, int height);

// The button's swatch and the hex field of a colour-button row show `colour`.
void ShowColour(const RowControls& controls, Colour colour);
// The colour a colour-button row holds: its hex field's text read as a colour.
Colour ShownColour(const RowControls& controls);

// Appends an item for a colour-list entry: its swatch, its caption and the colour as item data.
void AddColourItem(QComboBox* list, std::string_view hex);
// The colour an item holds; black for none.
Colour ItemColour(const QComboBox* list, int index);
// The first item holding `colour`, −1 when none does.
int FindColourItem(const QComboBox* list, Colour colour);
