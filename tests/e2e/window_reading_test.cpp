// The built program's window read as a screen reader reads it (AT-SPI over a private D-Bus session,
// on an X server of the test's own), and used through its accessible names and the keyboard.
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Node {
  std::string role;
  std::string name;
  int x = 0, y = 0, width = 0, height = 0;
};

struct Session {
  std::vector<Node> nodes;  // in tree order
  std::string opened;       // what the desktop's opener was asked to open, one line each
  std::string log;
  int exit = -1;
};

// `steps` runs while the window is up, with $read (the reader script) and $pid (the program) set;
// the session then closes the window with Alt+X unless a step ended the program already.
Session RunReadSession(const std::string& steps) {
  ScratchFolder scratch;
  const std::string bin = scratch.File("bin");
  RunCommand("mkdir -p " + Quote(bin));
  // The desktop's opener, as the program finds it on PATH: records what it was asked to open.
  for (const char* opener : {"xdg-open", "xdg-email"}) {
    const std::string script = "#!/bin/sh\necho \"$1\" >> " + Quote(scratch.File("opened")) + "\n";
    WriteBytes(bin + "/" + opener, {script.begin(), script.end()});
    RunCommand("chmod +x " + Quote(bin + "/" + opener));
  }
  const std::string inner =
      "/usr/libexec/at-spi-bus-launcher --launch-immediately &\n"
      "QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 " + Quote(VANTOREL_EXE) + " & pid=$!\n"
      "timeout 60 xdotool search --sync --onlyvisible --name '^Tarnwick 2\\.5$' > /dev/null\n"
      "read=" + Quote(std::string(TESTS_SOURCE_DIR) + "/e2e/read_window.py") + "\n" +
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
    Node node;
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
  if (FileExists(scratch.File("opened"))) {
    const std::vector<uint8_t> bytes = ReadBytes(scratch.File("opened"));
    session.opened.assign(bytes.begin(), bytes.end());
  }
  return session;
}

const Node* Find(const Session& session, const std::string& role, const std::string& name = "") {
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

}  // namespace

TEST(WindowReading, EveryControlIsFoundByItsNameAndPlacedByTheLayoutRule) {
  const Session session = RunReadSession("/usr/bin/python3 \"$read\" dump");
  EXPECT_EQ(session.exit, 0) << session.log;

  const std::vector<std::string> menuItems = Names(session, "menu item");
  const std::vector<std::string> expectedMenuItems = {
      "File", "New", "Add Input Files...", "Select Output Folder...", "Import Files...", "Export Files...", "Exit",
      "Edit", "Copy", "Delete", "Select All",
      "Converter", "Convert", "Find a File Converter...", "Preferences...",
      "Help", "User Manual...", "Send Feedback", "Visit the Program's Homepage", "Check For a New Version", "About..."};
  EXPECT_EQ(menuItems, expectedMenuItems) << session.log;

  std::vector<std::string> buttons = Names(session, "push button");
  const std::vector<std::string> expectedButtons = {
      "New", "Add Input Files...", "Select Output Folder...", "Preferences...", "Convert", "User Manual...",
      "Send Feedback", "Visit the Program's Homepage", "Check For a New Version",
      "Convert", "Select Output Folder...", "Options..."};
  EXPECT_EQ(buttons, expectedButtons) << session.log;

  const Node* frame = Find(session, "frame", "Tarnwick 2.5");
  const Node* toolbar = Find(session, "tool bar");
  const Node* statusBar = Find(session, "status bar");
  const Node* list = Find(session, "tree", "Filename");
  const Node* folderBox = Find(session, "combo box", "Output Folder:");
  const Node* formatBox = Find(session, "combo box", "Output Format:");
  ASSERT_TRUE(frame && toolbar && statusBar && list && folderBox && formatBox) << session.log;
  EXPECT_EQ(frame->width, 510);
  EXPECT_EQ(frame->height, 330);
  // The content area starts below the toolbar and ends at the status bar.
  const int left = frame->x, top = toolbar->y + toolbar->height, W = frame->width, U = statusBar->y - top;
  EXPECT_EQ(std::vector<int>({list->x, list->y, list->width, list->height}),
            std::vector<int>({left + 10, top + 10, W - 130, U - 109}));
  EXPECT_EQ(std::vector<int>({folderBox->x, folderBox->y, folderBox->width, folderBox->height}),
            std::vector<int>({left + 10, top + U - 79, W - 130, 21}));
  EXPECT_EQ(std::vector<int>({formatBox->x, formatBox->y, formatBox->width, formatBox->height}),
            std::vector<int>({left + 10, top + U - 39, W - 130, 21}));
  // The toolbar's Convert comes first in the tree, then the large button.
  const Node& convert = *std::find_if(session.nodes.begin(), session.nodes.end(), [&](const Node& n) {
    return n.role == "push button" && n.name == "Convert" && n.y > top;
  });
  EXPECT_EQ(std::vector<int>({convert.x, convert.y, convert.width, convert.height}),
            std::vector<int>({left + W - 110, top + 10, 100, 100}));
  EXPECT_NE(Find(session, "label", "Ready"), nullptr);
}

TEST(WindowReading, HelpCommandsReachTheDesktopsOpenerAndAltXEnds) {
  const Session session = RunReadSession("/usr/bin/python3 \"$read\" press 'Send Feedback' 'Visit the Program'\"'\"'s Homepage'\nsleep 1");
  EXPECT_EQ(session.exit, 0) << session.log;
  EXPECT_NE(session.opened.find("mailto:support@tarnwick.example?subject=Tarnwick%202.5%20Feedback"), std::string::npos)
      << session.opened;
  EXPECT_NE(session.opened.find("https://tarnwick.example/vantorel/"), std::string::npos) << session.opened;
}
