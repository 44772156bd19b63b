#pragma once

#include <QIcon>
#include <QPixmap>

#include "pictures/tool.h"

namespace vsk::pictures {

// Every picture comes 32x32 and 16x16, in 16 colours.
// Makes the bundled pictures available (the resources live in a static library).
void initialise();
// Both sizes, for window icons and buttons.
QIcon icon(Tool tool);
// One size (16 or 32), drawn from the XPM of that size.
QPixmap pixmap(Tool tool, int size);

}  // namespace vsk::pictures
