#pragma once

#include <QString>

namespace vsk {

// Registers the launcher, the four title screens and the about box.
void defineAppForms();

// "Version 1.1.0": major, minor and revision of this build.
QString versionText();

}  // namespace vsk
