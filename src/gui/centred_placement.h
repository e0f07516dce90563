#pragma once
// Placing a dialog in the middle of the window that owns it.
class QWidget;

// Moves the hidden `dialog` so that its frame is centred on the frame of `owner`. The dialog's
// frame is taken to be as thick as the owner's (the window manager draws both alike), so that the
// placement is exact before the dialog has a frame of its own. Near a screen's edge the dialog is
// moved no further than needed to lie whole on the owner's screen.
void CentreOver(QWidget& dialog, const QWidget& owner);
