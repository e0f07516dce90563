/*
 * Builds the file-dialog filters from the accepted input extensions and the format table's
 * descriptions, and joins a list of filters into Qt's filter string.
 */
#include "gui/file_filters.h"

#include "settings/input_formats.h"
#include "texts/language_table.h"

namespace {

QString DialogText(std::string_view key) { return QString::fromStdString(LangText("Dialog", key)); }

// On this platform "*.*" would leave out files without a point in their names.
FileFilter AllFiles() { return {DialogText("All Files"), {"*"}}; }

}  // namespace

std::vector<FileFilter> InputFileFilters() {
  FileFilter supported{DialogText("All Supported Files"), {}};
  std::vector<FileFilter> described;
  for (const std::string& extension : AcceptedInputExtensions()) {
    const QString pattern = "*." + QString::fromStdString(extension);
    supported.patterns.append(pattern);
    const InputFormat* known = FindKnownExtension(extension);
    // An extension the table does not know still goes into the supported filter, but gets no entry
    // of its own.
    if (!known) continue;
    const QString description = QString::fromUtf8(known->description);
    // Extensions that share a description share one entry, found by a linear search on its name.
    auto same =
        std::find_if(described.begin(), described.end(), [&](const FileFilter& f) { return f.name == description; });
    if (same == described.end()) same = described.insert(described.end(), {description, {}});
    // Prepending puts the later extension first: for a and b with one description, the entry reads
    // *.b *.a.
    same->patterns.prepend(pattern);
  }
  std::vector<FileFilter> filters{supported};
  filters.insert(filters.end(), described.begin(), described.end());
  filters.push_back(AllFiles());
  return filters;
}

std::vector<FileFilter> ListFileFilters() { return {{DialogText("Text Files"), {"*.txt", "*.lst"}}, AllFiles()}; }

QString QtFilterText(const std::vector<FileFilter>& filters) {
  QStringList entries;
  // For example {"Text Files", {"*.txt", "*.lst"}} becomes "Text Files (*.txt *.lst)".
  for (const FileFilter& filter : filters) entries.append(filter.name + " (" + filter.patterns.join(' ') + ")");
  return entries.join(";;");
}
