/*
 * Runs a scripted desktop session against the program's window and gathers what it left behind.
 * RunReadSession adds a closing step, runs it through RunDesktopSession, copies the log, exit
 * status, opened addresses, saved config and accessible tree into a Session, and then parses the
 * log. Each "values:" line starts a new group, and each later "value|…" line is added to the
 * newest group. Find and Names search the tree in dump order.
 */
#include "window_session.h"

#include <sstream>

namespace {

// "value|ROLE|NAME|DESCRIPTION|VALUE|FLAGS" as read_window.py prints it.
bool ReadControl(const std::string& line, Control& control) {
  // The flags field is read to the end of the line, so it may hold several words; each flag below
  // is set by a substring search.
  std::istringstream fields(line);
  std::string tag, flags;
  if (!std::getline(fields, tag, '|') || tag != "value" || !std::getline(fields, control.role, '|') ||
      !std::getline(fields, control.name, '|') || !std::getline(fields, control.description, '|') ||
      !std::getline(fields, control.value, '|') || !std::getline(fields, flags))
    return false;
  control.checked = flags.find("checked") != std::string::npos;
  control.showing = flags.find("showing") != std::string::npos;
  control.enabled = flags.find("enabled") != std::string::npos;
  return true;
}

}  // namespace

Session RunReadSession(const std::string& steps, const std::string& config, const std::string& folder) {
  DesktopRun run;
  run.firstWindow = "^Tarnwick 2\\.5$";
  run.config = config;
  run.folder = folder;
  // Without a window manager the window takes the keyboard only when given the focus.
  run.steps = steps + "\nprogram_ended || keys_to '^Tarnwick 2\\.5$' alt+x\n";
  const DesktopSession desktop = RunDesktopSession(run);

  Session session;
  session.log = desktop.log;
  session.exit = desktop.exit;
  session.opened = desktop.opened;
  session.savedConfig = desktop.config;
  session.nodes = desktop.nodes;
  std::istringstream lines(session.log);
  for (std::string line; std::getline(lines, line);) {
    if (line == "values:") session.controls.emplace_back();
    Control control;
    // A value line that comes before any "values:" header has no group to join and is dropped.
    if (ReadControl(line, control) && !session.controls.empty()) session.controls.back().push_back(control);
  }
  return session;
}

const Node* Find(const Session& session, const std::string& role, const std::string& name) {
  for (const Node& node : session.nodes)
    if (node.role == role && (name.empty() || node.name == name)) return &node;
  return nullptr;
}

std::vector<std::string> Names(const Session& session, const std::string& role) {
  std::vector<std::string> names;
  for (const Node& node : session.nodes)
    if (node.role == role) names.push_back(node.name);
  return names;
}
