/*
 * Places every control at fixed offsets from the right and bottom edges, so only the file list,
 * the two boxes and the filename column grow with the window.
 */
#include "gui/main_layout.h"

// Example with W=600 and U=400: the file list is 470×291 at (10,10), the folder box is at y 321,
// and the format box is at y 361. The folder button spans x 486–510, and the Convert button spans
// x 490–590, 10 from the right edge.
MainLayout LayoutFor(int W, int U) {
  MainLayout layout;
  layout.contentArea = QRect(0, 0, W, U - 10);
  layout.fileList = QRect(10, 10, W - 130, U - 109);
  layout.filenameColumnWidth = W - 160;
  layout.outputFolderLabel = QRect(10, U - 94, 380, 20);
  layout.outputFolderBox = QRect(10, U - 79, W - 130, 21);
  layout.outputFolderButton = QRect(W - 114, U - 80, 24, 24);
  layout.outputFormatLabel = QRect(10, U - 54, 380, 20);
  layout.outputFormatBox = QRect(10, U - 39, W - 130, 21);
  layout.outputFormatButton = QRect(W - 114, U - 40, 24, 24);
  layout.convertButton = QRect(W - 110, 10, 100, 100);
  return layout;
}
