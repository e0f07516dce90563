#pragma once
// The filters of the file dialogs, built from the format tables.
#include <QString>
#include <QStringList>

#include <vector>

struct FileFilter {
  QString name;
  QStringList patterns;  // "*.bmp", …
};

// "All Supported Files" with every accepted input pattern, then one entry per description of the
// known extensions (its patterns, the newest first), then "All Files".
std::vector<FileFilter> InputFileFilters();
// "Text Files" (*.txt, *.lst), then "All Files".
std::vector<FileFilter> ListFileFilters();
// The entries in Qt's form, "Name (*.a *.b);;…".
QString QtFilterText(const std::vector<FileFilter>& filters);
