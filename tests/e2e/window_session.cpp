#include "window_session.h"

#include "support/test_files.h"

#include <sstream>

namespace {

std::string ConfigFile(const ScratchFolder& scratch) { return scratch.File("config") + "/Tarnwick/vantorel/config.ini"; }

// "value|ROLE|NAME|DESCRIPTION|VALUE|FLAGS" as read_window.py prints it.
bool ReadControl(const std::string& line, Control& control) {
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

bool ReadNode(const std::string& line, Node& node) {
  std::istringstream fields(line);
  std::string extents;
  if (!std::getline(fields, node.role, '|') || !std::getline(fields, node.name, '|') ||
      !std::getline(fields, extents) || extents.empty())
    return false;
  char comma;
  std::istringstream numbers(extents);
  return static_cast<bool>(numbers >> node.x >> comma >> node.y >> comma >> node.width >> comma >> node.height);
}

}  // namespace

Session RunReadSession(const std::string& steps, const std::string& config, const std::string& folder) {
  ScratchFolder scratch;
  const std::string bin = scratch.File("bin");
  RunCommand("mkdir -p " + Quote(bin));
  // The desktop's opener, as the program finds it on PATH: records what it was asked to open.
  for (const char* opener : {"xdg-open", "xdg-email"}) {
    const std::string script = "#!/bin/sh\necho \"$1\" >> " + Quote(scratch.File("opened")) + "\n";
    WriteBytes(bin + "/" + opener, {script.begin(), script.end()});
    RunCommand("chmod +x " + Quote(bin + "/" + opener));
  }
  if (!config.empty()) {
    RunCommand("mkdir -p " + Quote(scratch.File("config") + "/Tarnwick/vantorel"));
    WriteBytes(ConfigFile(scratch), {config.begin(), config.end()});
  }
  const std::string inner =
      "cd " + Quote(folder) + "\n"
      "/usr/libexec/at-spi-bus-launcher --launch-immediately &\n"
      "QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 " + Quote(VANTOREL_EXE) + " & pid=$!\n"
      "timeout 60 xdotool search --sync --onlyvisible --name '^Tarnwick 2\\.5$' > /dev/null\n"
      "read=" + Quote(std::string(TESTS_SOURCE_DIR) + "/e2e/read_window.py") + "\n" +
      "opened=" + Quote(scratch.File("opened")) + "\n" +
      steps +
      // Without a window manager the window takes the keyboard only when given the focus.
      "\nkill -0 $pid 2>/dev/null && xdotool search --onlyvisible --name '^Tarnwick 2\\.5$' windowfocus %1 sleep 0.3 key alt+x\n"
      "for i in $(seq 100); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done\n"
      "kill -0 $pid 2>/dev/null && { kill -KILL $pid; echo 'still running after Alt+X'; }\n"
      "wait $pid; echo \"exit=$?\"\n";
  WriteBytes(scratch.File("inner.sh"), {inner.begin(), inner.end()});
  const std::string outer =
      "unset QT_QPA_PLATFORM\n"
      "export PATH=" + Quote(bin) + ":$PATH XDG_CONFIG_HOME=" + Quote(scratch.File("config")) +
      " XDG_RUNTIME_DIR=" + Quote(scratch.Path()) + "\n" +
      "mkfifo \"$XDG_RUNTIME_DIR/display\"\n"
      "Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>\"$XDG_RUNTIME_DIR/display\" & server=$!\n"
      "read display < \"$XDG_RUNTIME_DIR/display\"\n"
      "export DISPLAY=\":$display\"\n"
      "dbus-run-session -- bash " + Quote(scratch.File("inner.sh")) + " 2>/dev/null\n"
      "kill $server; wait $server\n";
  WriteBytes(scratch.File("outer.sh"), {outer.begin(), outer.end()});

  Session session;
  RunCommand("bash " + Quote(scratch.File("outer.sh")), &session.log);
  std::istringstream lines(session.log);
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("exit=")) session.exit = std::stoi(line.substr(5));
    if (line == "values:") session.controls.emplace_back();
    Node node;
    Control control;
    if (ReadControl(line, control) && !session.controls.empty())
      session.controls.back().push_back(control);
    else if (ReadNode(line, node))
      session.nodes.push_back(node);
  }
  for (const auto& [file, text] : {std::pair{scratch.File("opened"), &session.opened}, {ConfigFile(scratch), &session.savedConfig}}) {
    if (!FileExists(file)) continue;
    const std::vector<uint8_t> bytes = ReadBytes(file);
    text->assign(bytes.begin(), bytes.end());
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
