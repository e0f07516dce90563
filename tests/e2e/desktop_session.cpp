/*
 * Builds two shell scripts in a fresh scratch folder and runs them. The outer one starts a display
 * and a private D-Bus session. The inner one starts the accessibility bus, launches the program,
 * runs the caller's steps and then waits for the program to end, killing it if needed, before
 * printing "exit=" with its status. The captured log is then parsed for that status and for node
 * lines, and the opener's record and config.ini are read back.
 */
#include "e2e/desktop_session.h"

#include "support/session_prelude.h"
#include "support/test_files.h"

#include <sstream>

namespace {

constexpr const char* kConfigFolder = "config/Tarnwick/vantorel";

std::string Text(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// Splits each log line at its first two '|' into role and name and keeps the rest as extents;
// lines with fewer fields or empty extents are skipped. For example, "push button|OK|10,20,80,30"
// gives x=10, y=20, width=80 and height=30. A line whose four numbers don't parse is dropped.
void ReadNodes(DesktopSession& session) {
  std::istringstream lines(session.log);
  for (std::string line; std::getline(lines, line);) {
    AccessibleNode node;
    std::istringstream fields(line);
    std::string extents;
    if (!std::getline(fields, node.role, '|') || !std::getline(fields, node.name, '|') ||
        !std::getline(fields, extents) || extents.empty())
      continue;
    char comma;
    std::istringstream numbers(extents);
    if (numbers >> node.x >> comma >> node.y >> comma >> node.width >> comma >> node.height)
      session.nodes.push_back(node);
  }
}

}  // namespace

// Returns the first node matching both role and name, or null if none does. The pointer refers
// into `nodes`, so it is valid only while that vector is left unchanged.
const AccessibleNode* DesktopSession::Find(const std::string& role, const std::string& name) const {
  for (const AccessibleNode& node : nodes)
    if (node.role == role && node.name == name) return &node;
  return nullptr;
}

DesktopSession RunDesktopSession(const DesktopRun& run) {
  ScratchFolder scratch;
  const std::string bin = scratch.File("bin");
  RunCommand("mkdir -p " + Quote(bin) + " " + Quote(scratch.File(kConfigFolder)));
  for (const char* opener : {"xdg-open", "xdg-email"}) {
    const std::string script = "#!/bin/sh\necho \"$1\" >> " + Quote(scratch.File("opened")) + "\n";
    WriteBytes(bin + "/" + opener, {script.begin(), script.end()});
    RunCommand("chmod +x " + Quote(bin + "/" + opener));
  }
  const std::string configPath = scratch.File(std::string(kConfigFolder) + "/config.ini");
  // With no config file written, `configExists` afterwards shows whether the program created one
  // itself.
  if (!run.config.empty()) WriteBytes(configPath, {run.config.begin(), run.config.end()});

  std::string inner = SourcePrelude(TESTS_SOURCE_DIR);
  if (!run.folder.empty()) inner += "cd " + Quote(run.folder) + "\n";
  inner +=
      "/usr/libexec/at-spi-bus-launcher --launch-immediately &\n"
      "read=" +
      Quote(std::string(TESTS_SOURCE_DIR) + "/e2e/read_window.py") +
      "\n"
      "opened=" +
      Quote(scratch.File("opened")) +
      "\n"
      "QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 " +
      run.environment + " " + run.launcher + " " + Quote(VANTOREL_EXE) + " " + run.arguments + " & pid=$!\n";
  // Without the window the steps would only wait in vain, each for the whole limit.
  if (!run.firstWindow.empty())
    inner += "if window=$(wait_window " + Quote(run.firstWindow) + "); then :\n" + run.steps + "\nfi\n";
  else inner += run.steps + "\n";
  inner +=  // What the windows show then tells why the program did not end.
      "wait_until program_ended || { echo 'still running after the steps'; /usr/bin/python3 \"$read\" dump; "
      "kill -KILL $pid; }\n"
      "wait $pid; echo \"exit=$?\"\n";
  // The inner script runs under dbus-run-session, so the accessibility bus and the program share
  // that private bus.
  WriteBytes(scratch.File("inner.sh"), {inner.begin(), inner.end()});
  const std::string outer = SourcePrelude(TESTS_SOURCE_DIR) +
                            "unset QT_QPA_PLATFORM\n"
                            "export PATH=" +
                            Quote(bin) + ":$PATH XDG_CONFIG_HOME=" + Quote(scratch.File("config")) +
                            " XDG_RUNTIME_DIR=" + Quote(scratch.Path()) + "\n" +
                            "start_display 1280x1024\n"
                            "dbus-run-session -- bash " +
                            Quote(scratch.File("inner.sh")) +
                            " 2>/dev/null\n"
                            "kill $server; wait $server\n";
  WriteBytes(scratch.File("outer.sh"), {outer.begin(), outer.end()});

  DesktopSession session;
  RunCommand("bash " + Quote(scratch.File("outer.sh")), &session.log);
  // The last "exit=" is used, and the five characters of "exit=" are skipped before the number is
  // read. If the marker is missing, `exit` stays -1.
  const size_t exit = session.log.rfind("exit=");
  if (exit != std::string::npos) session.exit = std::atoi(session.log.c_str() + exit + 5);
  ReportVainWaits(session.log);
  ReadNodes(session);
  if (FileExists(scratch.File("opened"))) session.opened = Text(ReadBytes(scratch.File("opened")));
  session.configExists = FileExists(configPath);
  if (session.configExists) session.config = Text(ReadBytes(configPath));
  return session;
}
