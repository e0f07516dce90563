// The preferences dialog of the built program, used as a user with a screen reader uses it: opened
// both ways, read, typed into, and left by OK, Defaults and Escape; config.ini read afterwards.
#include "window_session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The dialog's window, given the keyboard as a window manager would.
const std::string kFocusDialog = "focus_window '^Preferences\\.\\.\\.$'\n";
// Waits until the dialog has closed.
const std::string kDialogClosed = "/usr/bin/python3 \"$read\" gone dialog 'Preferences...'\n";

std::string Read(const std::string& command) { return "/usr/bin/python3 \"$read\" " + command + "\n"; }
// Types `text` over the spin box's number and waits until the box shows `shown`, which tells that
// the last key has gone in (the boxes keep a typed number in range as it is typed).
std::string Type(const std::string& spinBox, const std::string& text, const std::string& shown) {
  return Read("focus 'spin button' '" + spinBox + "'") + "xdotool key ctrl+a type '" + text + "'\n" +
         Read("wait 'spin button' '" + spinBox + "' 'value=" + shown + "'");
}

// A shown control of the preferences dialog (the main window has boxes of the same names).
const Control* Find(const std::vector<Control>& controls, const std::string& role, const std::string& name) {
  bool inDialog = false;
  for (const Control& control : controls) {
    inDialog = inDialog || (control.role == "dialog" && control.name == "Preferences...");
    if (inDialog && control.role == role && control.name == name && control.showing) return &control;
  }
  return nullptr;
}

std::string Value(const std::vector<Control>& controls, const std::string& role, const std::string& name) {
  const Control* control = Find(controls, role, name);
  return control ? control->value : "<not shown>";
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

TEST(PreferencesWindow, OddStoredValuesFillTheDialogAndTypedNumbersAreKeptInRange) {
  const std::string config =
      "[General]\r\nCFG = 17\r\nLanguage = de\r\n[Output]\r\nFormat = jpg\r\nJPG BPP = 7\r\nJPG Quality = 150\r\n"
      "[Transform]\r\nImage Rotation Back Color = 12345\r\n[Adjustment]\r\nImage Gamma = 0\r\n"
      "[Watermark]\r\nFont = Comic Sans\r\nFont Color = 123456\r\n";
  const std::string steps = Read("press 'Options...'") + kFocusDialog + Read("values") +
                            Type("Image Quality:", "0", "1") + Read("press Adjustment") +
                            Type("Gamma Correction:", "12", "9.99") + Read("values") +
                            Type("Gamma Correction:", "1.236", "1.24") + Type("Image Contrast:", "150", "100") +
                            Read("values") + Read("press OK") + kDialogClosed;
  const Session session = RunReadSession(steps, config);
  EXPECT_EQ(session.exit, 0) << session.log;
  ASSERT_EQ(session.controls.size(), 3u) << session.log;

  const std::vector<Control>& opened = session.controls[0];
  // The page list with its nine pages, the Output page shown with the jpg panel.
  std::vector<std::string> pages;
  for (const Control& control : opened)
    if (control.role == "table cell") pages.push_back(control.name);
  EXPECT_EQ(pages, (std::vector<std::string>{"General", "Interface", "Input", "Output", "Transform", "Adjustment",
                                             "Frame", "Watermark", "Advanced"}));
  EXPECT_NE(Find(opened, "label", "Output"), nullptr);
  EXPECT_EQ(Value(opened, "combo box", "Output Format:"), "JPG");
  EXPECT_EQ(Value(opened, "combo box", "Bits Per Pixel:"), "");  // 7 is no depth of jpg
  EXPECT_EQ(Value(opened, "spin button", "Image Quality:"), "100");
  EXPECT_EQ(Value(opened, "slider", "Image Quality:"), "100");
  EXPECT_EQ(Value(opened, "combo box", "Save As:"), "Baseline Standard");
  EXPECT_EQ(Find(opened, "label", "Compression:"), nullptr);  // the bmp panel is hidden

  EXPECT_EQ(Value(session.controls[1], "spin button", "Gamma Correction:"), "9.99");
  EXPECT_EQ(Value(session.controls[1], "slider", "Gamma Correction:"), "999");
  EXPECT_EQ(Value(session.controls[2], "spin button", "Gamma Correction:"), "1.24");
  EXPECT_EQ(Value(session.controls[2], "spin button", "Image Contrast:"), "100");
  EXPECT_EQ(Value(session.controls[2], "slider", "Image Contrast:"), "200");

  for (const char* line : {"Language = en\r\n", "JPG BPP = 0\r\n", "JPG Quality = 1\r\n", "Image Gamma = 1.240000\r\n",
                           "Image Contrast = 100\r\n", "Do Image Color Correction = 1\r\n",
                           "Image Rotation Back Color = 000000\r\n", "Font = Arial\r\n", "Font Color = 000000\r\n"})
    EXPECT_TRUE(Has(session.savedConfig, line)) << line << session.savedConfig;
}

TEST(PreferencesWindow, IconSizeAndThemeChangeTheWindowAndDefaultsAsksFirst) {
  const std::string open = Read("press 'Preferences...'") + kFocusDialog;
  // Pressing Defaults returns only once its question is answered, so it runs beside the answer,
  // which waits for the question to show; the question is gone when its No is.
  const std::string askDefaults = "/usr/bin/python3 \"$read\" press Defaults &\n";
  const auto answer = [](const std::string& button) {
    return Read("wait 'push button' " + button + " showing") + Read("press " + button);
  };
  const std::string answered = Read("gone 'push button' No");
  const std::string steps = Read("dump") + open + Read("press Interface") + Read("focus 'combo box' 'Icon Size:'") +
                            "xdotool key Down Down\n" + Read("wait 'combo box' 'Icon Size:' value=Huge") +
                            Read("focus 'combo box' 'Theme:'") + "xdotool key Down\n" +
                            Read("wait 'combo box' 'Theme:' 'value=Outline (high contrast)'") + Read("values") +
                            Read("press OK") + kDialogClosed + Read("dump") +
                            // Defaults answered No keeps the dialog open; Escape then closes it.
                            open + askDefaults + answer("No") + answered + Read("values") + kFocusDialog +
                            "xdotool key Escape\n" + kDialogClosed + Read("values") +
                            // Defaults answered Yes resets, saves and closes.
                            open + askDefaults + answer("Yes") + kDialogClosed + Read("dump");
  const Session session = RunReadSession(steps);
  EXPECT_EQ(session.exit, 0) << session.log;
  ASSERT_EQ(session.controls.size(), 3u) << session.log;
  EXPECT_EQ(Value(session.controls[0], "combo box", "Icon Size:"), "Huge");
  EXPECT_EQ(Value(session.controls[0], "combo box", "Theme:"), "Outline (high contrast)");
  EXPECT_NE(Find(session.controls[1], "dialog", "Preferences..."), nullptr);
  EXPECT_EQ(Find(session.controls[2], "dialog", "Preferences..."), nullptr);

  std::vector<int> toolbarHeights;
  for (const Node& node : session.nodes)
    if (node.role == "tool bar") toolbarHeights.push_back(node.height);
  ASSERT_EQ(toolbarHeights.size(), 3u) << session.log;
  EXPECT_GE(toolbarHeights[1], toolbarHeights[0] + 32);  // 32-pixel icons became 64-pixel ones
  EXPECT_EQ(toolbarHeights[2], toolbarHeights[0]);       // and the defaults brought them back
  EXPECT_TRUE(Has(session.savedConfig, "UI Theme = handdrawn\r\nUI Size = 2\r\n")) << session.savedConfig;
}
