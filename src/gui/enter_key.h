#pragma once
// Enter on a focused button presses it, as Linux desktops do. Qt presses a button on Enter only when
// it is a dialog's default; these buttons are not, so that Enter in a field beside them presses none.
class QAbstractButton;
class QWidget;

void PressOnEnter(QAbstractButton& button);
// Every push and tool button inside `window`; check boxes and radio buttons keep Space.
void PressButtonsOnEnter(QWidget& window);
