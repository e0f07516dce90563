#pragma once
// The conversion of every entry of the input list, in the order the entries were added.
#include "batch/batch_progress.h"

// Body of the worker's task. Converts as many files at once as the job's thread count asks (one per
// available core for 0), and gives exactly the outputs of converting them one at a time: for each
// entry, in input order, while running, the output subfolder when subfolders are kept, the pipeline
// and the rename onto the target; after a success a new random number, the next sequence number and
// the modification time "File Timestamp" asks for. In a console run with the keyword "DEBUG" every
// file prints "Processing: ", "Saving As: " and "OK" or "Not OK: " with the reason, in input order.
// Failed files are listed in the progress with their reasons. The total is the number of files
// converted.
void ConversionWorker(BatchProgress& progress);

// The most files converted at once, whatever the job asks: beyond the cores, more threads only cost
// memory and descriptors.
constexpr int kMostThreads = 256;
