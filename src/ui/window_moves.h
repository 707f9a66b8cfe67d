#pragma once
// Moving between the windows and moving the keyboard focus.

class QWidget;

// Makes a window visible and brings it to the front; it takes the focus
// back on the control that last had it there.
void ShowWindow(QWidget* window);

// Puts the keyboard focus on a control. A disabled or hidden control
// cannot take it: that throws the focus-refused failure, so the handler
// stops here and the focus stays where it was.
void FocusControl(QWidget* control);
