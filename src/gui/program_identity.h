#pragma once
// How the program shows itself to the desktop. Its windows carry its own icon, and its window class
// (X11) and application id (Wayland) are the name of its desktop entry, so that task bars and docks
// put its windows under that entry, with the entry's name and icon, however it was started.
inline constexpr char kDesktopEntryName[] = "vantorel";

// Called once the application object exists and before its first window is shown.
void ShowProgramIdentity();
