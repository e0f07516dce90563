#pragma once
// Keeping windows where the user can see them. A stored position may come from another screen
// layout, another scale factor or a hand-edited config.ini; a window placed from it must still open
// whole on a screen, at a size the screen can show.
#include <QPoint>
#include <QRect>
#include <QSize>

// Before a window is first shown its frame is not known: room is kept for borders of 10 pixels and
// a title bar of 30, about what window managers draw.
inline constexpr QSize kUsualDecoration{20, 40};

// The window at `position` (its frame's left top) with `size` moved and shrunk so that its frame,
// `decoration` larger than the window, lies in `available`: the size between `minimum` and what the
// area leaves (the minimum wins over a smaller area), then the position, the left top corner with
// the title bar first. Any int is taken, as config.ini may hold any.
QRect InsideArea(QPoint position, QSize size, QSize minimum, QSize decoration, const QRect& available);

// The area free of panels of the screen that holds the middle of the window at `position` with
// `size`, else of the primary screen; an empty rectangle when there is no screen.
QRect AvailableAreaFor(QPoint position, QSize size);
