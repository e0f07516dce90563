#pragma once
// The export of the file list to a list file: the UTF-8 byte-order mark, then one path a line, every
// line (the last one too) ended by CR LF.
#include "batch/batch_progress.h"

#include <string>
#include <vector>

// Writes `rows` to `path` through a temporary file beside it, renamed onto `path` only once every row
// is written: a failed or stopped export leaves an existing list as it was. Checks the running flag
// between rows and sets the current index to the row being written (from 1). The total grows by the
// number of rows of the file written, 0 when none was.
void ListExportTask(BatchProgress& progress, const std::vector<std::string>& rows, const std::string& path);
