#include "platform/fonts.h"

namespace vsk::platform {

const FaceRules& faceRules()
{
    // Liberation Sans has the widths of the outline face a Windows machine draws the forms in:
    // at 7.5 points (10 px at 96 DPI) every caption stands whole in its box, as there.
    static const std::vector<std::string> sans{"Liberation Sans", "DejaVu Sans"};
    static const FaceRules rules{
        // The decorative face is rare; a free blackletter face stands in where it is missing.
        {{"Nosferatu", {"Blankenburg_UNZ1A", "Blankenburg"}}, {"MS Sans Serif", sans}, {"Arial", sans}},
        "Blankenburg_UNZ1A",
        {"DejaVu Sans", "Liberation Sans"},
        sans,
        false,
        7.5,
    };
    return rules;
}

const char* defaultQtPlatform()
{
    return nullptr;
}

// Debian's package installs the face for the whole system.
std::vector<std::string> bundledFontFiles(const std::string&)
{
    return {};
}

}  // namespace vsk::platform
