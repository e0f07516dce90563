#pragma once
// Names of the output file of a run's source: the name expanded from the filename mask,
// the target path under the output folder, and the temporary name the writer fills before the
// rename onto the target.
#include "engine/file_state.h"
#include "engine/run_options.h"

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

// The filename mask in lower case ("%filename%.%ext%" when empty) with every token expanded. Token
// values keep their own case; nothing is checked and no extension is added.
std::string OutputFileName(const FileState& file, const OutputOptions& output);

// Output folder, then the relative subfolder when subfolders are kept, then the output file name.
std::string TargetPath(const FileState& file, const OutputOptions& output);

// True when the mask names the output after the image's size or depth ("%width%", "%height%",
// "%bpp%"), which only the stages tell.
bool NameDependsOnImage(const OutputOptions& output);

// `target` with " (n)" before the extension of its name: "out/a (2).png"; a name without an
// extension, or whose only dot starts it, ends in " (n)".
std::string NumberedPath(const std::string& target, uint64_t n);

// ".vantorel-", a letter per decimal digit of `seconds` ("a" for 0 to "j" for 9), five random
// letters, "." and `extension`: hidden, and of the one form every temporary file of the program has.
std::string TemporaryName(std::time_t seconds, std::string_view extension);
