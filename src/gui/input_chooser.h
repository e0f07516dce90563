#pragma once
// The small window that asks whether to add files or a folder.
#include <QDialog>

class InputChooser : public QDialog {
public:
  enum Choice { Closed = 0, Files = 1, Folder = 2 };

  // 270 × 160 over `parent`, the files button focused; exec() gives the Choice.
  explicit InputChooser(QWidget* parent);
};
