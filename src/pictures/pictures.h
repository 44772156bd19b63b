#pragma once

#include <QIcon>
#include <QPixmap>

namespace vsk::pictures {

// The application's picture and the four tools' pictures, 32x32 and 16x16, 16 colours.
enum class Tool { Factory, Weapon, Creature, City, House };

// Makes the bundled pictures available (the resources live in a static library).
void initialise();
// Both sizes, for window icons and buttons.
QIcon icon(Tool tool);
// One size (16 or 32), drawn from the XPM of that size.
QPixmap pixmap(Tool tool, int size);

}  // namespace vsk::pictures
