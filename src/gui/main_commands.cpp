/*
 * Holds one constant table that gives each Command its language key, picture name and shortcut
 * text, and builds the menus, the context menu and the toolbar as lists of commands and
 * separators. CommandOf looks rows up by a linear search, so the table's order matters only for
 * reading. The bar lists are function-local statics, built on the first call and kept for the rest
 * of the run. The Edit menu is made from ContextMenuEntries itself, so both always hold the same
 * entries, which the main window relies on when it pairs their actions.
 */
#include "gui/main_commands.h"

#include <array>

namespace {

// There is one row per enumerator, 19 in all. A command without a row would be answered by the
// first row, New.
constexpr std::array kCommands = {
    CommandRow{Command::New, "New", "New", "Ctrl+N"},
    CommandRow{Command::SelectInputFiles, "Select Input Files", "Add", ""},
    CommandRow{Command::SelectOutputFolder, "Select Output Folder", "OutFolder", ""},
    CommandRow{Command::OutputFormatOptions, "Output Format Options", "OutFormat", ""},
    CommandRow{Command::ImportInputFiles, "Import Input Files", "ImportFiles", ""},
    CommandRow{Command::ExportInputFiles, "Export Input Files", "ExportFiles", ""},
    CommandRow{Command::Exit, "Exit", "Exit", "Alt+X"},
    CommandRow{Command::Copy, "Copy", "Copy", "Ctrl+C"},
    CommandRow{Command::Delete, "Delete", "Delete", "Ctrl+Del; Del"},
    CommandRow{Command::SelectAll, "Select All", "SelectAll", "Ctrl+A"},
    CommandRow{Command::Convert, "Convert", "Convert", "F5"},
    // The output format's picture: the preview shows what that format makes of the file.
    CommandRow{Command::ShowPreview, "Show Preview", "OutFormat", "Ctrl+P"},
    CommandRow{Command::CustomConverter, "Custom Converter", "CustomConverter", ""},
    CommandRow{Command::Preferences, "Preferences", "Preferences", ""},
    CommandRow{Command::Manual, "Manual", "Help", "F1"},
    CommandRow{Command::SendFeedback, "Send Feedback", "Email", ""},
    CommandRow{Command::VisitHomepage, "Visit Homepage", "Web", ""},
    CommandRow{Command::CheckForNewVersion, "Check For New Version", "Updates", ""},
    CommandRow{Command::About, "About", "About", ""},
};

// An empty optional marks a separator wherever a BarEntry list is walked.
constexpr BarEntry kSeparator = std::nullopt;

}  // namespace

// Searches the 19 rows in order and returns the first match.
const CommandRow& CommandOf(Command command) {
  for (const CommandRow& row : kCommands)
    if (row.command == command) return row;
  return kCommands.front();  // unreachable: every command has a row
}

std::span<const MenuRow> MainMenus() {
  // Built once on the first call. The Edit row copies ContextMenuEntries, which is itself made on
  // its own first call.
  static const std::array menus = {
      MenuRow{"File",
              {Command::New, kSeparator, Command::SelectInputFiles, Command::SelectOutputFolder, kSeparator,
               Command::ImportInputFiles, Command::ExportInputFiles, kSeparator, Command::Exit}},
      MenuRow{"Edit", ContextMenuEntries()},
      MenuRow{"Converter",
              {Command::Convert, Command::ShowPreview, kSeparator, Command::CustomConverter, kSeparator,
               Command::Preferences}},
      MenuRow{"Help",
              {Command::Manual, kSeparator, Command::SendFeedback, Command::VisitHomepage, Command::CheckForNewVersion,
               kSeparator, Command::About}},
  };
  // The span points into the static array, so it stays valid for the rest of the program.
  return menus;
}

const std::vector<BarEntry>& ContextMenuEntries() {
  // Copy, Delete, a separator, then Select All. These are both the Edit menu and the file list's
  // context menu.
  static const std::vector<BarEntry> entries = {Command::Copy, Command::Delete, kSeparator, Command::SelectAll};
  return entries;
}

const std::vector<BarEntry>& ToolbarEntries() {
  // Twelve entries with three separators leave the nine buttons the header promises.
  static const std::vector<BarEntry> entries = {Command::New,
                                                Command::SelectInputFiles,
                                                Command::SelectOutputFolder,
                                                kSeparator,
                                                Command::Preferences,
                                                kSeparator,
                                                Command::Convert,
                                                kSeparator,
                                                Command::Manual,
                                                Command::SendFeedback,
                                                Command::VisitHomepage,
                                                Command::CheckForNewVersion};
  return entries;
}
