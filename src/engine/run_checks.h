#pragma once
// The checks a run must pass before it starts. They are made here, once, for both front ends; each
// front end runs the ones it makes, in its own order, and words a refusal in its own way (the
// console as an "Error: ..." line and an exit status, the window as a message box and a status).
#include "settings/settings.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

// One value per check, named after what it refuses.
enum class RunProblem {
  NoInputFiles,           // the input list holds no file
  InputFileMissing,       // the input file is missing or empty
  InputFolderAbove,       // the input folder begins with ".."
  InputFolderMissing,     // the input folder is not a folder
  NoOutputFolder,         // no output folder is named
  OutputFolderAbove,      // the output folder begins with ".."
  OutputFolderMissing,    // the output folder is not a folder
  UnknownFormat,          // the output extension names no output format
  DepthNotOffered,        // the format's depth setting is neither automatic nor one of its depths
  OptionOutOfRange,       // one of the format's options lies outside its range
  ZeroWidth,              // resizing to a width of 0
  ZeroHeight,             // resizing to a height of 0
  BrightnessOutOfRange,   // colour correction with a brightness outside -100..100
  ContrastOutOfRange,     // colour correction with a contrast outside -100..100
  GammaOutOfRange,        // colour correction with a gamma outside 0.01..9.99
  FontNotLoaded,          // the text watermark's font cannot be loaded
  NoWatermarkImage,       // the picture watermark names no picture
  WatermarkImageMissing,  // the picture watermark's picture is missing or empty
};

// What switches resizing on for the size checks: the console takes any value but 0, as the run
// itself does; the window only the value its check box writes.
enum class ResizeSwitch { AnyButZero, One };

// What the checks look at.
struct RunCheckInput {
  const Settings& settings;
  const JobState& job;         // the output folder and the output extension
  std::string_view inputPath;  // the input file or folder the input checks look at
  size_t inputFiles = 0;       // entries in the input list
  ResizeSwitch resizeSwitch = ResizeSwitch::AnyButZero;
};

// A refused check and what its message names: the folder, the option ("jpg-quality"), the font or
// the picture; empty when the message names nothing.
struct RunRefusal {
  RunProblem problem;
  std::string subject;
};

// Runs one check. The font check loads the watermark font for the whole run when it passes; the
// caller releases it (WatermarkFontRelease) however the run ends.
std::optional<RunRefusal> CheckRun(RunProblem check, const RunCheckInput& input);

// Runs the checks in the order given and stops at the first refusal.
std::optional<RunRefusal> FirstRefusal(std::span<const RunProblem> checks, const RunCheckInput& input);
