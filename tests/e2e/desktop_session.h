#pragma once
// One run of the built program on an X server of the test's own, with a private accessibility bus
// (so that read_window.py can read and press its controls) and a desktop opener on PATH that records
// what it is asked to open.
#include <string>
#include <vector>

struct DesktopRun {
  std::string arguments;    // shell words after the program's path
  std::string firstWindow;  // xdotool's --name pattern of the window to wait for; empty: wait for none
  // Shell lines run once that window is shown, with $read (the reader script), $pid (the program),
  // $window (the window's id), $opened (the file where the opener records each address) and the
  // waits of session_prelude.sh. They must end the program; whatever still runs when the waits'
  // limit has passed after them is killed. A wait that gives up fails the test.
  std::string steps;
  std::string folder;       // the program's current folder; empty: the test's
  std::string config;       // config.ini to start with; empty: none
  std::string environment;  // further NAME=value words for the program
  std::string launcher;     // a command that starts the program (taskset -c 0, say); empty: none
};

struct AccessibleNode {
  std::string role;
  std::string name;
  int x = 0, y = 0, width = 0, height = 0;
};

struct DesktopSession {
  std::string log;     // everything the steps and the shell printed
  std::string opened;  // one line per address handed to the desktop's opener
  int exit = -1;       // the program's exit status
  bool configExists = false;
  std::string config;                 // config.ini afterwards
  std::vector<AccessibleNode> nodes;  // every "role|name|x,y,w,h" line the steps printed (read_window.py dump)

  const AccessibleNode* Find(const std::string& role, const std::string& name) const;
};

DesktopSession RunDesktopSession(const DesktopRun& run);
