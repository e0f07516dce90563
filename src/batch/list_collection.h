#pragma once
// Every path named in a list file into an input list.
#include "batch/batch_progress.h"
#include "batch/input_list.h"

// Reads the list file at `listPath` as a stream, one path per line with spaces trimmed at both ends,
// so that it costs memory for the entries it makes, not for the lines it reads. Blank lines, lines
// naming nothing that exists and lines that are not text are skipped; a folder is collected with all
// its subfolders, a file is added; the entries of a list have no subfolder. A relative path is taken against the
// current folder. Checks the running flag between lines and within folders, and adds the number of entries to the
// total. A list that another program changes while it is read is used no further, with a warning line on standard
// error.
void ListCollectionTask(InputList& list, const std::string& listPath, BatchProgress& progress);
