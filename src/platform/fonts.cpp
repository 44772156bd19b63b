#include "platform/fonts.h"

namespace vsk::platform {

namespace {

// The decorative face is rare; a free blackletter face stands in where it is missing.
const std::pair<std::string, std::vector<std::string>> blackletter{"Nosferatu", {"Blankenburg_UNZ1A", "Blankenburg"}};

}  // namespace

#ifdef _WIN32

const FaceRules& faceRules()
{
    // "MS Sans Serif" is a bitmap face made for a few sizes; taken at the nearest one its captions
    // overflow their boxes. Its outline counterpart stands in, or Tahoma, which every Windows has
    // (Wine too). Both run wider than the bitmap face the layouts were drawn for: narrowed to 85 %,
    // every caption fits in Tahoma, the wider of the two.
    static const FaceRules rules{
        {blackletter, {"MS Sans Serif", {"Microsoft Sans Serif", "Tahoma"}}, {"Arial", {"Tahoma"}}},
        true,
        85,
    };
    return rules;
}

std::vector<std::string> bundledFontFiles(const std::string& programFolder)
{
    return {programFolder + "/Blankenburg_UNZ1A.ttf"};
}

#else

const FaceRules& faceRules()
{
    // The stand-in faces run wider than the bitmap face the layouts were drawn for; narrowed a
    // little, the captions fit the boxes the tables give them.
    static const std::vector<std::string> sans{"Liberation Sans", "DejaVu Sans"};
    static const FaceRules rules{{blackletter, {"MS Sans Serif", sans}, {"Arial", sans}}, false, 90};
    return rules;
}

// Debian's package installs the face for the whole system.
std::vector<std::string> bundledFontFiles(const std::string&)
{
    return {};
}

#endif

}  // namespace vsk::platform
