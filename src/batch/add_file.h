#pragma once
// One source file into the input list, if it is a non-empty file with an accepted extension.
#include <functional>
#include <string>

class InputList;

// Hears of each entry made, on the thread that made it: a collection can be stopped or its input
// changed at a chosen moment, which is how the tests reach the middle of a walk.
using AddedFileListener = std::function<void(const std::string& path)>;
void SetAddedFileListener(AddedFileListener listener);

// True when a new entry was made. A missing path is not refused here (a file named on the command
// line is taken as given, and fails when it is converted); an empty file is. The entry's subfolder is
// taken against `root`, the folder the entries are collected from (empty for none).
bool AddFile(InputList& list, const std::string& path, const std::string& root);

// The folder part of `path` below `root`, when `path` starts with `root`; otherwise, or when either is
// empty, the empty text. "/in/" and "/in/a/b/x.bmp" give "a/b/"; "/in/" and "/in/b/in/x.bmp" give
// "b/in/".
std::string RelativeSubfolder(const std::string& path, const std::string& root);
