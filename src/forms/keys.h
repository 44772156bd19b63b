#pragma once

#include <QString>

class QKeyEvent;

namespace vsk::forms {

// The character a key press types as the forms' platform gives it: Delete types none, although
// X gives it 0x7F; Backspace, Enter and Escape keep theirs. Empty for a key that types nothing.
QString typedText(const QKeyEvent& event);

// Rules every window keeps, message boxes included: Alt+F4 that reaches the program (rather than
// the window manager) is the user's close of the window it was pressed in, and nothing more; a
// held Alt+F4 closes that one window, not one after another. Installed once; forms do it themselves.
void installKeyRules();

}  // namespace vsk::forms
