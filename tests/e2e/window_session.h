#pragma once
// The built program's window read as a screen reader reads it (AT-SPI over a private D-Bus session,
// on an X server of the test's own), and used through its accessible names and the keyboard.
#include "e2e/desktop_session.h"

#include <string>
#include <vector>

using Node = AccessibleNode;

// What read_window.py's "values" printed for one object.
struct Control {
  std::string role;
  std::string name;
  std::string description;
  std::string value;  // its text, else its number
  bool checked = false, showing = false, enabled = false;
};

struct Session {
  std::vector<Node> nodes;  // what "dump" printed, in tree order
  // What each "values" printed, in order: one list per call.
  std::vector<std::vector<Control>> controls;
  std::string opened;       // what the desktop's opener was asked to open, one line each
  std::string savedConfig;  // config.ini as the program left it
  std::string log;
  int exit = -1;
};

// `steps` runs while the window is up, with $read (the reader script), $pid (the program), $opened
// (the file where the desktop's opener records each address) and the functions of session_prelude.sh, in
// `folder` (the program's current folder); the session then closes the window with Alt+X unless a
// step ended the program already. A non-empty `config` is the config.ini the program starts with.
Session RunReadSession(const std::string& steps, const std::string& config = "", const std::string& folder = "/");

const Node* Find(const Session& session, const std::string& role, const std::string& name = "");
std::vector<std::string> Names(const Session& session, const std::string& role);
