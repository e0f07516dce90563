#pragma once
// Where the main window's controls go for a window of inner width W and content height U (the inner
// height less the menu bar, toolbar and status bar). Positions are inside the content area, which
// starts at the left edge just below the toolbar.
#include <QRect>

struct MainLayout {
  QRect contentArea;  // relative to the space between the toolbar and the status bar
  QRect fileList;
  int filenameColumnWidth = 0;
  QRect outputFolderLabel;
  QRect outputFolderBox;
  QRect outputFolderButton;
  QRect outputFormatLabel;
  QRect outputFormatBox;
  QRect outputFormatButton;
  QRect convertButton;
};

MainLayout LayoutFor(int W, int U);
