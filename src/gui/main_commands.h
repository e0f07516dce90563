#pragma once
// The main window's commands: what each is called in the language table (group "Menu"), its picture,
// its shortcut, and where it appears in the menus and on the toolbar.
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

enum class Command {
  New,
  SelectInputFiles,
  SelectOutputFolder,
  OutputFormatOptions,
  ImportInputFiles,
  ExportInputFiles,
  Exit,
  Copy,
  Delete,
  SelectAll,
  Convert,
  ShowPreview,
  CustomConverter,
  Preferences,
  Manual,
  SendFeedback,
  VisitHomepage,
  CheckForNewVersion,
  About,
};
constexpr size_t kCommandCount = static_cast<size_t>(Command::About) + 1;

struct CommandRow {
  Command command;
  std::string_view key;       // caption and tooltip, group "Menu"
  std::string_view picture;   // picture name in the icon sets
  std::string_view shortcut;  // in Qt's portable form, several separated by "; " (the menu shows the
                              // first), "" for none
};

const CommandRow& CommandOf(Command command);

// A menu or bar entry: a command, or a separator (no value).
using BarEntry = std::optional<Command>;

struct MenuRow {
  std::string_view key;  // the menu's caption, group "Menu"
  std::vector<BarEntry> entries;
};

// File, Edit, Converter, Help.
std::span<const MenuRow> MainMenus();
// The file list's context menu: the Edit menu's entries.
const std::vector<BarEntry>& ContextMenuEntries();
// The nine toolbar buttons, left to right.
const std::vector<BarEntry>& ToolbarEntries();
