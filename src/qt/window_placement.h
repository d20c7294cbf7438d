#pragma once
// Where the Qt window opens, and the place it keeps for the next start: the size and place it
// had when it closed, on the screen nearest to it, inside what that screen leaves free.

class QWidget;

namespace velgarin {

// The window where it was when it last closed, else at the layout's first place and size,
// moved and cut down onto the free area of the screen nearest to it; it can be made no
// smaller than the layout, or than that area where the area is smaller. Called as the window
// is first shown, when its frame is known.
void place_on_screen(QWidget& window);

// The window's place and size (as it is when neither maximized nor full screen) kept in the
// settings for the next start.
void remember_place(const QWidget& window);

}  // namespace velgarin
