#pragma once
// The files a conversion could not write, each with its reason, as text the user can select and copy.
#include "batch/batch_progress.h"

#include <QString>

#include <vector>

class QWidget;

// One line per file: "path: reason".
QString FailedFilesText(const std::vector<FailedFile>& failed);

// Shows the list until the user closes it.
void ShowFailedFiles(QWidget* parent, const std::vector<FailedFile>& failed);
