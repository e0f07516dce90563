#pragma once
// Spin boxes that take any number typed into them and keep it in range at once: 150 typed into a
// 1-to-100 box becomes 100 as the last digit goes in, and the slider beside it follows. Letters and
// pasted text with anything but a sign and digits are refused.
#include <QDoubleSpinBox>
#include <QSpinBox>

class QSlider;

class IntegerSpinBox : public QSpinBox {
public:
  IntegerSpinBox(int low, int high, QWidget* parent);

protected:
  QValidator::State validate(QString& text, int& position) const override;
  int valueFromText(const QString& text) const override;

private:
  // A typed number beyond the range is replaced by the nearest end of it; a text without digits
  // ("", "-") is left to grow until editing ends.
  void KeepTypedInRange(const QString& text);
};

// The gamma in hundredths, shown with two decimals: 1.236 typed becomes 1.24, 12 becomes 9.99. A
// number below 0.01 is put right when editing ends rather than at once, since "0" is how "0.5"
// begins.
class GammaSpinBox : public QDoubleSpinBox {
public:
  static constexpr int kLowest = 1, kHighest = 999;

  explicit GammaSpinBox(QWidget* parent);
  int Hundredths() const;
  void SetHundredths(int hundredths);

protected:
  QValidator::State validate(QString& text, int& position) const override;
  double valueFromText(const QString& text) const override;
  void stepBy(int steps) override;

private:
  void RewriteWhenFinal(const QString& text);
  void ShowValue();
};

// The hundredths a gamma value shows: rounded, kept within 1 to 999; not-a-number gives 1.
int GammaHundredths(double gamma);

// Keeps a slider and its spin box in step both ways; the slider holds the spin box's value plus
// `offset` (100 for brightness and contrast, whose slider runs from 0 to 200).
void PairSlider(QSlider* slider, IntegerSpinBox* spin, int offset);
void PairSlider(QSlider* slider, GammaSpinBox* spin);
