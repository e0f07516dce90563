#pragma once
// Every option of the program, one record per section of the configuration file and one field per
// key, and the per-job state that is never stored. The table in settings_table.h ties each field to
// its section, key, kind and default, and every reader and writer of settings goes through that table.
#include "settings/shard.h"

#include <cstdint>
#include <string>

// [General]
struct GeneralSettings {
  int32_t cfg;
  std::string language;
  int32_t updateRange;
  int32_t updateDate;
  int8_t saveWindowPosition;
};

// [Window]
struct WindowSettings {
  int8_t isMaximized;
  int32_t x;
  int32_t y;
  int32_t width;
  int32_t height;
};

// [Interface]
struct InterfaceSettings {
  std::string theme;
  int32_t size;
};

// [Input]
struct InputSettings {
  std::string format;
  int32_t ddsLoadAs;
  int32_t gifFrameLoading;
  int32_t icoFrameLoading;
  int32_t tiffFrameLoading;
  int32_t rawLoadAs;
  int32_t rawHeaderSize;
  int32_t rawImageWidth;
  int32_t rawImageHeight;
  int32_t rawToneMapping;
};

// [Output]
struct OutputSettings {
  std::string format;
  int32_t bmpBpp;
  int32_t bmpCompression;
  int32_t bmpColorTable;
  int32_t ddsBpp;
  int32_t exrBpp;
  int32_t exrCompression;
  int32_t gifBpp;
  int32_t hdrBpp;
  int32_t icoBpp;
  int32_t j2kBpp;
  int32_t jngBpp;
  int32_t jp2Bpp;
  int32_t jpgBpp;
  int32_t jpgQuality;
  int32_t jpgChroma;
  int32_t jpgSaveAs;
  int32_t jxrBpp;
  int32_t pbmBpp;
  int32_t pcxBpp;
  int32_t pfmBpp;
  int32_t pgmBpp;
  int32_t pngBpp;
  int32_t pngCompression;
  int8_t pngInterlaced;
  int32_t ppmBpp;
  int32_t psdBpp;
  int32_t tgaBpp;
  int32_t tgaCompression;
  int32_t tiffBpp;
  int32_t tiffCompression;
  int32_t tiffColorModel;
  int32_t wbmpBpp;
  int32_t webpBpp;
  int32_t xpmBpp;
};

// [Transform]
struct TransformSettings {
  int8_t rotate;
  int8_t rotationType;
  int32_t rotationAngle;
  std::string rotationBackColor;
  int8_t resize;
  int32_t width;
  int8_t widthUnit;
  int32_t height;
  int8_t heightUnit;
  int8_t keepAspectRatio;
  int8_t resizeType;
  int8_t resizeAlgorithm;
  int8_t flipHorizontal;
  int8_t flipVertical;
};

// [Adjustment]
struct AdjustmentSettings {
  int8_t colorCorrection;
  int32_t brightness;
  int32_t contrast;
  float gamma;
  int8_t invert;
  int8_t greyscale;
  int8_t threshold;
  int32_t thresholdLevel;
};

// [Frame]
struct FrameSettings {
  int8_t kind;
  int32_t left;
  int32_t right;
  int32_t top;
  int32_t bottom;
  std::string leftColor;
  std::string rightColor;
  std::string topColor;
  std::string bottomColor;
  int32_t opacity;
};

// [Watermark], the text watermark's keys
struct TextWatermarkSettings {
  std::string content;
  std::string fonts;
  std::string font;
  int32_t fontSize;
  int32_t leading;
  std::string fontColors;
  std::string fontColor;
  int8_t style;
  int8_t effect;
  int8_t antialiasing;
  int8_t alignment;
  int32_t padding;
  int32_t opacity;
  std::string backColors;
  std::string backColor;
  int32_t backOpacity;
  int8_t boundary;
  int8_t position;
  int32_t xOffset;
  int32_t yOffset;
  int32_t rotation;
  int8_t sizing;
  int32_t scale;
};

// [Watermark], the image watermark's keys
struct ImageWatermarkSettings {
  std::string path;
  int8_t greyscale;
  int32_t opacity;
  int8_t boundary;
  int8_t position;
  int32_t xOffset;
  int32_t yOffset;
  int32_t rotation;
  int8_t sizing;
  int32_t scale;
};

// [Watermark]
struct WatermarkSettings {
  int8_t kind;
  TextWatermarkSettings text;
  ImageWatermarkSettings image;
};

// [Advanced]
struct AdvancedSettings {
  std::string filenameMask;
  int8_t fileTimestamp;
  int32_t customTimestamp;
  int8_t existingFiles;
  int8_t outFoldersHistory;
  int8_t outFoldersNumber;
  int8_t keepSubfolders;
  int32_t memoryBudget;  // megabytes the files being converted may need together; 0 for the automatic share
};

// [File]
struct FileSettings {
  std::string recentOutFolders;
  std::string recentFiles;
};

// [Privacy]
struct PrivacySettings {
  int8_t cleanRecentFiles;
};

struct Settings {
  GeneralSettings general;
  WindowSettings window;
  InterfaceSettings interface;
  InputSettings input;
  OutputSettings output;
  TransformSettings transform;
  AdjustmentSettings adjustment;
  FrameSettings frame;
  WatermarkSettings watermark;
  AdvancedSettings advanced;
  FileSettings file;
  PrivacySettings privacy;
};

// Per-job state; the front ends fill it, the worker moves the numbers on, the pipeline and the naming
// read it.
struct JobState {
  std::string lastListFile;    // the list the window last imported or exported; its dialogs open there
  std::string inputRoot;       // folder the current entries were collected from
  std::string outputFolder;    // ending in "/"
  int32_t randomNumber = 0;    // 1..99999, the "%rnd%" token of the next file written
  int64_t sequenceNumber = 0;  // the "%n%" token of the next file written
  std::string outputExtension;
  int8_t consoleMode = 0;
  std::string runKeyword;  // "DEBUG", "T" or empty
  int32_t threads = 0;     // files converted at once; 0 for one per available core
  Shard shard;             // the part of the input converted; the whole of it unless sharded
};

extern Settings settings;
extern JobState job;

enum class DefaultSet { Window, Console };

// Fills every field with the window default or the console default; they differ only in
// "Keep Aspect Ratio". Does not touch the job.
void ResetSettings(DefaultSet set);

// Empties the job for a new run: a fresh random number, sequence number 1, everything else empty or
// 0, and the accepted input extensions rebuilt. Front ends that own an input list empty it beside
// this call.
void ResetJob();
