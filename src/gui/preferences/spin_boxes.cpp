#include "gui/preferences/spin_boxes.h"

#include "settings/config_numbers.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QSlider>

#include <algorithm>
#include <cmath>

namespace {

bool HasDigits(const QString& text) {
  return std::any_of(text.begin(), text.end(), [](QChar c) { return c >= '0' && c <= '9'; });
}

// Leading blanks, a sign, digits, and a point or comma with more digits: "1.236" → 1.236.
double ReadFraction(const QString& text) {
  QString number = text.trimmed();
  number.replace(',', '.');
  bool ok = false;
  const double value = number.toDouble(&ok);
  return ok && std::isfinite(value) ? value : 0.0;
}

int DecimalsTyped(const QString& text) {
  const qsizetype point = std::max(text.indexOf('.'), text.indexOf(','));
  return point < 0 ? 0 : static_cast<int>(text.size() - point - 1);
}

}  // namespace

IntegerSpinBox::IntegerSpinBox(int low, int high, QWidget* parent) : QSpinBox(parent) {
  setRange(low, high);
  connect(lineEdit(), &QLineEdit::textEdited, this, &IntegerSpinBox::KeepTypedInRange);
  // Leaving the box shows the value it holds, also after a text without digits.
  connect(this, &QAbstractSpinBox::editingFinished, this, [this] { lineEdit()->setText(textFromValue(value())); });
}

QValidator::State IntegerSpinBox::validate(QString& text, int&) const {
  static const QRegularExpression typed("^[ \\t]*[+-]?[0-9]*$");
  return typed.match(text).hasMatch() ? QValidator::Acceptable : QValidator::Invalid;
}

int IntegerSpinBox::valueFromText(const QString& text) const {
  return std::clamp(ReadConfigInteger(text.toStdString()), minimum(), maximum());
}

void IntegerSpinBox::KeepTypedInRange(const QString& text) {
  if (!HasDigits(text)) return;
  // The box itself takes the kept value from valueFromText(); only the text needs putting right.
  const int32_t typed = ReadConfigInteger(text.toStdString());
  const int kept = std::clamp(typed, minimum(), maximum());
  if (typed != kept) lineEdit()->setText(textFromValue(kept));
}

int GammaHundredths(double gamma) {
  const double hundredths = std::round(gamma * 100);
  if (hundredths >= GammaSpinBox::kHighest) return GammaSpinBox::kHighest;
  if (hundredths >= GammaSpinBox::kLowest) return static_cast<int>(hundredths);
  return GammaSpinBox::kLowest;  // also for not-a-number, which compares false
}

GammaSpinBox::GammaSpinBox(QWidget* parent) : QDoubleSpinBox(parent) {
  setLocale(QLocale::c());  // always a decimal point, whatever the desktop's language
  setDecimals(2);
  setRange(kLowest / 100.0, kHighest / 100.0);
  setSingleStep(0.01);
  connect(lineEdit(), &QLineEdit::textEdited, this, &GammaSpinBox::RewriteWhenFinal);
  connect(this, &QAbstractSpinBox::editingFinished, this, &GammaSpinBox::ShowValue);
}

int GammaSpinBox::Hundredths() const { return GammaHundredths(value()); }

void GammaSpinBox::SetHundredths(int hundredths) {
  setValue(std::clamp(hundredths, kLowest, kHighest) / 100.0);
  ShowValue();
}

QValidator::State GammaSpinBox::validate(QString& text, int&) const {
  static const QRegularExpression typed("^[ \\t]*[+-]?[0-9]*[.,]?[0-9]*$");
  return typed.match(text).hasMatch() ? QValidator::Acceptable : QValidator::Invalid;
}

double GammaSpinBox::valueFromText(const QString& text) const { return GammaHundredths(ReadFraction(text)) / 100.0; }

void GammaSpinBox::stepBy(int steps) {
  QDoubleSpinBox::stepBy(steps);
  ShowValue();
}

// No more typing can bring a number above the range back into it, nor take back a third decimal.
void GammaSpinBox::RewriteWhenFinal(const QString& text) {
  if (HasDigits(text) && (ReadFraction(text) * 100 > kHighest || DecimalsTyped(text) > 2))
    lineEdit()->setText(textFromValue(valueFromText(text)));
}

void GammaSpinBox::ShowValue() { lineEdit()->setText(textFromValue(value())); }

void PairSlider(QSlider* slider, IntegerSpinBox* spin, int offset) {
  slider->setRange(spin->minimum() + offset, spin->maximum() + offset);
  slider->setValue(spin->value() + offset);
  // Setting a spin box rewrites its text even to the same value, which would undo what is being typed.
  QObject::connect(slider, &QSlider::valueChanged, spin, [spin, offset](int value) {
    if (value - offset != spin->value()) spin->setValue(value - offset);
  });
  QObject::connect(spin, &QSpinBox::valueChanged, slider,
                   [slider, offset](int value) { slider->setValue(value + offset); });
}

void PairSlider(QSlider* slider, GammaSpinBox* spin) {
  slider->setRange(GammaSpinBox::kLowest, GammaSpinBox::kHighest);
  slider->setValue(spin->Hundredths());
  QObject::connect(slider, &QSlider::valueChanged, spin, [spin](int value) {
    if (value != spin->Hundredths()) spin->SetHundredths(value);
  });
  QObject::connect(spin, &QDoubleSpinBox::valueChanged, slider,
                   [slider, spin] { slider->setValue(spin->Hundredths()); });
}
