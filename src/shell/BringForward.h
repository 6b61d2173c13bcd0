#pragma once

class QWidget;

// Brings an open window to the front and gives it the focus, first asking for it back if it is
// minimised: a minimised window still counts as visible, and the window system leaves raising and
// activating it for when it is back, which without this request is never.
void bringForward(QWidget* window);
