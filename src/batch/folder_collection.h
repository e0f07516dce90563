#pragma once
// Every accepted file of a folder and of all its subfolders into the input list.
#include "batch/batch_progress.h"

#include <string>

// Entries added from `folder` (ending in "/") and every folder below it, each folder's entries in
// byte order of their names. A folder reached through two links is collected under both paths, and
// only a link back into a folder above it is not followed. A folder that cannot be read, and a path
// longer than the system takes, are left out with a warning line on standard error that names them.
int ScanFolder(const std::string& folder);

// Collects from the job's input root (ending in "/"), checking the running flag between top-level
// entries; a subfolder being scanned is finished first. Adds the number of entries to the total.
void FolderCollectionTask(BatchProgress& progress);

// How many folders and paths the collections of this process have left out so far.
int SkippedPaths();
