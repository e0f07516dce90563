#pragma once
// The conversion's progress window: it runs the conversion worker over the input list, shows the file
// being converted and how far the run has got, asks before stopping, and shows the outcome until the
// user closes it: the files converted, the sizes read and written, the failed files with their reasons
// and the output folder, opened in the file manager on request.
#include "engine/run_options.h"

#include <QFontMetrics>
#include <QString>

class InputList;
class QLabel;
class QMainWindow;

// `text` cut in its middle to "first k…last k" characters, k = (limit − 3) / 2, when it is longer than
// `limit`; otherwise unchanged.
QString ShortenPath(const QString& text, int limit);

// `path` as ShortenPath keeps it with the largest limit whose text is at most `width` pixels wide
// in `metrics`, which is the font of the label that shows it: a character count taken from Latin
// letters overruns the label with wider ones (Cyrillic, CJK).
QString FittedPath(const QString& path, const QFontMetrics& metrics, int width);

// Converts the input list as `run` describes, over `window`, whose `status` field tells the outcome.
// Returns when the user has closed the window.
void ConversionProgress(QMainWindow& window, QLabel& status, const InputList& inputs, const RunOptions& run);
