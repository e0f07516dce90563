#pragma once
// Whether window mode can show a window at all. Qt aborts the process when it finds no display, so
// window mode asks first and ends with a clear message instead.

// True when Qt's platform is chosen explicitly (QT_QPA_PLATFORM), or when the Wayland display or
// the X display named by the environment accepts a connection.
bool DisplayAvailable();
