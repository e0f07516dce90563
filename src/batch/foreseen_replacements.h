#pragma once
// What a run would replace, foreseen before it starts, so that the window can ask first: its own
// sources (the default output folder and name make every bmp target its own source), and files that
// are already in the output folders.
#include "batch/input_list.h"
#include "engine/run_options.h"
#include "platform/file_status.h"

#include <cstddef>
#include <set>
#include <vector>

// Which files the entries name, by identity: another spelling of a path is the same file.
std::set<FileIdentity> InputIdentities(const std::vector<InputEntry>& entries);

struct ForeseenReplacements {
  size_t sources = 0;   // entries whose output would replace their own source
  size_t existing = 0;  // other files, each counted once, that the outputs would replace
};

// Counted from the names the outputs would get if every file converted. A name built with
// "%width%", "%height%" or "%bpp%" takes them from the source's header; stages that change them are
// not foreseen, which is why the worker also refuses a replacement the run spares.
ForeseenReplacements ForeseeReplacements(const std::vector<InputEntry>& entries, const RunOptions& run);
