#pragma once
// The export of the file list to a list file: the UTF-8 byte-order mark, then one path a line, every
// line (the last one too) ended by CR LF.
#include "batch/batch_progress.h"

#include <cstdint>
#include <string>
#include <vector>

// False for a name that the list format cannot give back as it is: a line break (CR or LF) would split
// it into two lines, a NUL byte spoils its line, and reading drops an empty line and trims spaces
// at both ends of each.
bool ListCanHold(const std::string& name);

// Writes `rows` to `path` through a temporary file beside it, renamed onto `path` only once every row
// is written: a failed or stopped export leaves an existing list as it was. Rows the format cannot
// hold are left out, never written in part. Checks the running flag between rows and sets the
// current index to the row being written (from 1). The total grows by the number of rows of the file
// written and `leftOut` becomes the number left out of it, both 0 when none was written.
void ListExportTask(BatchProgress& progress, const std::vector<std::string>& rows, const std::string& path,
                    int32_t& leftOut);
