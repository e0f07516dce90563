/*
 * Saves the window's state into the settings at exit; only a normally shown window stores its
 * frame, so the last normal size and place outlive maximizing.
 */
#include "app/window_state.h"

#include "settings/settings.h"

void StoreSettingsAtExit(WindowShow show, const WindowFrame& frame) {
  switch (show) {
    case WindowShow::Maximized: settings.window.isMaximized = 1; break;
    case WindowShow::Minimized: break;
    case WindowShow::Normal:
      settings.window.isMaximized = 0;
      settings.window.width = frame.width;
      settings.window.height = frame.height;
      settings.window.x = frame.x;
      settings.window.y = frame.y;
      break;
  }
  if (settings.advanced.outFoldersHistory == 0) settings.file.recentOutFolders.clear();
}
