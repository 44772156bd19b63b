#include "platform/fonts.h"

namespace vsk::platform {

const FaceRules& faceRules()
{
    // "MS Sans Serif" is a bitmap face made for a few sizes; taken at the nearest one its captions
    // overflow their boxes. Arial, which every Windows has, stands in at 7.5 points (10 px at
    // 96 DPI), where every caption fits whole. Wine has no Arial: its metric twin Liberation Sans,
    // which a Wine prefix sees among the host's faces, stands in there, with the same widths.
    // Tahoma is left out: Wine's own draws 10 px and 11 px text without smoothing with strokes lost.
    static const std::vector<std::string> sans{"Arial", "Liberation Sans"};
    static const FaceRules rules{
        // The decorative face is rare; the program brings a free blackletter face along.
        {{"Nosferatu", {"Blankenburg_UNZ1A", "Blankenburg"}}, {"MS Sans Serif", sans}, {"Arial", {"Liberation Sans"}}},
        "Blankenburg_UNZ1A",
        // Windows' own faces for its dialogs; a Wine prefix without them has the host's faces.
        {"Segoe UI", "Tahoma", "Microsoft Sans Serif", "Liberation Sans", "DejaVu Sans"},
        sans,
        true,
        7.5,
    };
    return rules;
}

// Windows' own text drawing (GDI) honours each face's table of sizes to draw unsmoothed, and
// unsmoothed at 10 px Liberation Sans (Wine's Arial) runs its letters together ("w", "ck", "ls"):
// Qt's FreeType engine draws them smoothed and hinted as on Linux, whatever the system's
// smoothing setting.
const char* defaultQtPlatform()
{
    return "windows:fontengine=freetype";
}

std::vector<std::string> bundledFontFiles(const std::string& programFolder)
{
    return {programFolder + "/Blankenburg_UNZ1A.ttf"};
}

}  // namespace vsk::platform
