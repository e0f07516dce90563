#pragma once
// The conversion's progress window: it runs the conversion worker over the input list, shows the file
// being converted and how far the run has got, asks before stopping, and shows the outcome until the
// user closes it.
#include <QString>

class MainWindow;

// `text` cut in its middle to "first k…last k" characters, k = (limit − 3) / 2, when it is longer than
// `limit`; otherwise unchanged.
QString ShortenPath(const QString& text, int limit);

// Returns when the user has closed the window.
void ConversionProgress(MainWindow& window);
