#pragma once

namespace vsk::pictures {

// The application's picture and the four tools' pictures.
enum class Tool { Factory, Weapon, Creature, City, House };

}  // namespace vsk::pictures
