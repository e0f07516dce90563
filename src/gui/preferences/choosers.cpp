/*
 * Fills a Choosers with lambdas that open Qt's static colour, font and open-file dialogs modal to
 * `parent`; a cancelled font dialog becomes no value.
 */
#include "gui/preferences/choosers.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>

Choosers SystemChoosers(QWidget* parent) {
  Choosers choosers;
  choosers.colour = [parent](const QColor& preselected) { return QColorDialog::getColor(preselected, parent); };
  choosers.font = [parent](const QFont& preselected) -> std::optional<QFont> {
    bool chosen = false;
    const QFont font = QFontDialog::getFont(&chosen, preselected, parent);
    return chosen ? std::optional<QFont>(font) : std::nullopt;
  };
  choosers.openFile = [parent](const QString& title, const QString& preset, const QStringList& filters) {
    // The first filter starts selected, and the filters are joined with ";;" as QFileDialog
    // expects.
    QString selected = filters.value(0);
    return QFileDialog::getOpenFileName(parent, title, preset, filters.join(";;"), &selected);
  };
  return choosers;
}
