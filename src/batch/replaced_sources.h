#pragma once
// Outputs that would replace the run's own inputs: a window run asks before it writes any, since the
// default output folder and name make every bmp target its own source.
#include "batch/input_list.h"
#include "engine/run_options.h"
#include "platform/file_status.h"

#include <set>
#include <string>
#include <vector>

// Which files the entries name, by identity: another spelling of a path is the same file.
std::set<FileIdentity> InputIdentities(const std::vector<InputEntry>& entries);

// How many of `entries` the run would replace with outputs, counted before it from the names the
// outputs would get if every file converted. A name built with "%width%", "%height%" or "%bpp%"
// takes them from the source's header; stages that change them are not foreseen, which is why the
// worker also refuses such a replacement when the run spares its inputs.
size_t CountReplacedInputs(const std::vector<InputEntry>& entries, const RunOptions& run);
