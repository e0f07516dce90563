#pragma once
// The conversion of a run's entries, in the order they were added.
#include "batch/batch_progress.h"
#include "batch/input_list.h"
#include "engine/run_options.h"

#include <vector>

// Body of the worker's task. Converts `wholeInput` as `run` describes, as many files at once as its
// thread count asks (one per available core for 0), and gives exactly the outputs of converting them
// one at a time: for each
// entry, in input order, while running, the output subfolder when subfolders are kept, the pipeline
// and the rename onto the target; after a success a new random number, the next sequence number and
// the modification time the run asks for. With debug lines every file prints "Processing: ",
// "Saving As: " and "OK" or "Not OK: " with the reason, in input order. The progress's summary
// counts the files converted with the sizes of their sources and outputs, and lists the failed files
// with their reasons. The total is the number of files converted; `next` gets the
// numbers the run after this one starts from. A sharded run converts only its shard's stretch of
// `wholeInput`, numbering each file by its place in it.
void ConversionWorker(const RunOptions& run, const std::vector<InputEntry>& wholeInput, NamingNumbers& next,
                      BatchProgress& progress);

// The most files converted at once, whatever the job asks: beyond the cores, more threads only cost
// memory and descriptors.
constexpr int kMostThreads = 256;
