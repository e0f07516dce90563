#pragma once
// The percent tokens of output names and watermark texts, with their values for the file being
// converted: source name, output extension, the local date and time, depth, size, and the random
// and sequence numbers.
#include "engine/file_state.h"
#include "engine/run_options.h"

#include <cstdint>
#include <string>
#include <string_view>

// Every occurrence of `token`, found without regard to case, replaced by `value`.
std::string ExpandToken(std::string_view text, std::string_view token, std::string_view value);

// Expands each token, in its fixed order, wherever it occurs in `text` (any case), "%ext%" to the
// run's output `extension`. A value that itself holds a later token is expanded again.
std::string ExpandTokens(std::string_view text, const FileState& file, std::string_view extension);

// The source's file name without its last extension: "a.b" for ".../a.b.bmp".
std::string SourceBaseName(std::string_view sourcePath);

// The "%n%" number of a file with `filesBefore` written files before it in a run that began at
// `first`. 64 bits: no session writes enough files to make it wrap.
int64_t SequenceNumberAfter(int64_t first, uint64_t filesBefore);

// Gives `file` the "%n%" and "%rnd%" of a file with `writtenBefore` written files before it in a run
// that begins at `first`, when `drawnBefore` random numbers had been drawn as the run began.
void NumberAsWritten(FileState& file, const NamingNumbers& first, uint64_t writtenBefore, uint64_t drawnBefore);
