#pragma once
// The main window's file list read and driven as the tests need it: its rows as texts, selecting
// rows as a user's clicks would, and entries listed straight into the input list it shows.
#include "gui/main_window.h"

#include <QStringList>

#include <string>
#include <vector>

class QTreeView;

QStringList RowTexts(const QTreeView* list);
int RowCount(const QTreeView* list);
// Adds row `row` to the selection.
void SelectRow(QTreeView* list, int row);
int SelectedRowCount(const QTreeView* list);
QString CurrentRowText(const QTreeView* list);

// Entries for `paths` in the input list, shown as rows.
void ListPaths(MainWindow& window, const std::vector<std::string>& paths);
