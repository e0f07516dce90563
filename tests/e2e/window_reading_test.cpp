// The built program's window read as a screen reader reads it (AT-SPI over a private D-Bus session,
// on an X server of the test's own), and used through its accessible names and the keyboard.
#include "support/test_files.h"
#include "window_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

TEST(WindowReading, EveryControlIsFoundByItsNameAndPlacedByTheLayoutRule) {
  const Session session = RunReadSession("/usr/bin/python3 \"$read\" dump");
  EXPECT_EQ(session.exit, 0) << session.log;

  const std::vector<std::string> menuItems = Names(session, "menu item");
  const std::vector<std::string> expectedMenuItems = {"File",
                                                      "New",
                                                      "Add Input Files...",
                                                      "Select Output Folder...",
                                                      "Import Files...",
                                                      "Export Files...",
                                                      "Exit",
                                                      "Edit",
                                                      "Copy",
                                                      "Delete",
                                                      "Select All",
                                                      "Converter",
                                                      "Convert",
                                                      "Show Preview...",
                                                      "Find a File Converter...",
                                                      "Preferences...",
                                                      "Help",
                                                      "User Manual...",
                                                      "Send Feedback",
                                                      "Visit the Program's Homepage",
                                                      "Check For a New Version",
                                                      "About..."};
  EXPECT_EQ(menuItems, expectedMenuItems) << session.log;

  std::vector<std::string> buttons = Names(session, "push button");
  const std::vector<std::string> expectedButtons = {"New",
                                                    "Add Input Files...",
                                                    "Select Output Folder...",
                                                    "Preferences...",
                                                    "Convert",
                                                    "User Manual...",
                                                    "Send Feedback",
                                                    "Visit the Program's Homepage",
                                                    "Check For a New Version",
                                                    "Convert",
                                                    "Select Output Folder...",
                                                    "Options..."};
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
  // The opener runs as its own process: wait until it has recorded both addresses.
  const Session session = RunReadSession(
      "/usr/bin/python3 \"$read\" press 'Send Feedback' 'Visit the Program'\"'\"'s Homepage'\n"
      "wait_lines \"$opened\" 2\n");
  EXPECT_EQ(session.exit, 0) << session.log;
  EXPECT_NE(session.opened.find("mailto:support@tarnwick.example?subject=Tarnwick%202.5%20Feedback"), std::string::npos)
      << session.opened;
  EXPECT_NE(session.opened.find("https://tarnwick.example/vantorel/"), std::string::npos) << session.opened;
}

TEST(WindowReading, AUserAddsFilesThroughTheChooserAndConvertsThem) {
  ScratchFolder work;
  RunCommand("mkdir -p " + Quote(work.File("in")) + " " + Quote(work.File("out")));
  for (const char* name : {"a", "b"})
    ASSERT_EQ(RunCommand("convert -size 64x48 gradient:red-blue BMP3:" +
                         Quote(work.File(std::string("in/") + name + ".bmp"))),
              0);
  const std::string config = "[File]\r\nRecent Out Folders = " + work.File("out/") + "\r\n[Output]\r\nFormat = gif\r\n";
  // The chooser from the toolbar, its files button, the names typed into the file dialog, then F5.
  // Each step waits for what the one before it opens, so that a busy machine only makes it slower.
  const Session session = RunReadSession(
      "/usr/bin/python3 \"$read\" press 'Add Input Files...' &\n"
      "/usr/bin/python3 \"$read\" wait dialog 'Add Input Files...'\n"
      "/usr/bin/python3 \"$read\" press 'Add Input File...' &\n"
      "/usr/bin/python3 \"$read\" wait label 'File name:'\n"
      "focus_window '^Select Input Files$' && { xdotool type --delay 10 '\"in/a.bmp\" \"in/b.bmp\"'; xdotool key "
      "Return; }\n"
      "/usr/bin/python3 \"$read\" wait '' " +
          Quote(work.File("in/b.bmp")) +
          "\n"
          "wait_closed '^Select Input Files$'\n"
          "keys_to '^Tarnwick 2\\.5$' F5\n"
          "/usr/bin/python3 \"$read\" wait dialog 'Conversion complete (2/2)'\n"
          "/usr/bin/python3 \"$read\" dump | grep '^dialog\\|^label'\n"
          // OK has the focus once the conversion ends: Enter closes the window, as a user would.
          "keys_to '^Conversion complete' Return\n"
          "wait_closed '^Conversion complete'\n",
      config, work.Path());
  EXPECT_EQ(session.exit, 0) << session.log;
  EXPECT_NE(session.log.find("dialog|Conversion complete (2/2)"), std::string::npos) << session.log;
  EXPECT_NE(session.log.find("label|Files converted: 2 of 2"), std::string::npos) << session.log;
  // The first file chose its own folder for the outputs, and the window remembered it.
  EXPECT_EQ(IdentifySize(work.File("in/a.gif")), "64x48");
  EXPECT_EQ(IdentifySize(work.File("in/b.gif")), "64x48");
  EXPECT_NE(session.savedConfig.find("Recent Out Folders = " + work.File("in/") + "\t" + work.File("out/")),
            std::string::npos)
      << session.savedConfig;
}
