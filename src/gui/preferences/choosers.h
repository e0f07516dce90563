#pragma once
// The desktop's colour, font and open-file choosers, reached through one seam so that tests can
// answer them in place of a user.
#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

struct Choosers {
  // The chosen colour; an invalid colour when cancelled.
  std::function<QColor(const QColor& preselected)> colour;
  // The chosen font; none when cancelled.
  std::function<std::optional<QFont>(const QFont& preselected)> font;
  // The chosen file's full path; empty when cancelled. Filters are in "Name (*.a *.b)" form, the
  // first preselected.
  std::function<QString(const QString& title, const QString& preset, const QStringList& filters)> openFile;
};

// Qt's dialogs, modal to `parent`.
Choosers SystemChoosers(QWidget* parent);
