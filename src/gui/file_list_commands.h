#pragma once
// The file list and its Edit commands: copy the selected paths, delete the selected rows, select all,
// from the Edit menu, the keys and the list's context menu. A double click on a row shows its
// preview; elsewhere on the list, it adds files.
#include "gui/command_slots.h"
#include "gui/file_list_model.h"

#include <QObject>

class InputList;
class QMenu;
class QTreeView;

class FileListCommands : public QObject {
public:
  // The list is made in `parent`, showing `entries`; `commands` runs the double click's command.
  FileListCommands(QWidget* parent, InputList& entries, const CommandSlots& commands);

  // Copy, Delete and Select All, which act only while the list has the focus.
  void ConnectTo(CommandSlots& commands);
  // The context menu, shown over selected rows; the window builds it with the Edit menu.
  void SetContextMenu(QMenu* menu) { contextMenu_ = menu; }

  QTreeView* View() const { return view_; }
  FileListModel& Model() { return model_; }

  void CopyRows();
  void DeleteRows();
  void SelectAllRows();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void ShowContextMenu(const QPoint& position) const;
  // The list commands act only on the list the user is working in: with the focus elsewhere (the
  // format box, say) their shortcuts do nothing.
  void WhenFocused(void (FileListCommands::*command)());

  const CommandSlots& slots_;
  FileListModel model_;
  QTreeView* view_ = nullptr;
  QMenu* contextMenu_ = nullptr;
};
