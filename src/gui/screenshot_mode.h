#pragma once
// "-T": the main window shown with sample entries, captured with its frame, marked with the maker's
// web address and saved with a thumbnail, for the program's web page. The configuration file is
// neither read nor written.
#include <QImage>
#include <QSize>

#include <string>

// The folder the screenshots go to, ending in "/": `given`, or the program's folder when `given`
// is empty. Empty when that is not an existing folder.
std::string ScreenshotFolder(const std::string& given);

// 180 pixels wide and as high as the capture's proportions ask, rounded to the nearest pixel.
QSize ThumbnailSize(QSize capture);

// Draws the maker's web address in black at the lower right: its right end 35 pixels and its top 26
// pixels from the picture's right and bottom edges.
void MarkWithWebAddress(QImage& capture);

// Writes "vantorel1.jpg" and its thumbnail "vantorel1x.jpg" into `folder` (ending in "/"), both at
// JPEG quality 90. False when either could not be written.
bool SaveScreenshots(const QImage& capture, const std::string& folder);

// The whole mode: the process's exit status (1 when nothing could be written).
int RunScreenshotMode(int& argc, char** argv, const std::string& given);
