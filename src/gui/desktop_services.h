#pragma once
// The desktop's side of the message boxes and of ShellOpen: Qt message boxes over the active window,
// and the desktop's opener (xdg-open).

// Installs both for window mode; the returned object removes them again when it ends.
class DesktopServices {
public:
  DesktopServices();
  ~DesktopServices();
  DesktopServices(const DesktopServices&) = delete;
  DesktopServices& operator=(const DesktopServices&) = delete;
};
