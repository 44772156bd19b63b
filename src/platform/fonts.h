#pragma once

#include <string>
#include <utility>
#include <vector>

namespace vsk::platform {

// How the faces the forms name become faces this system has (fonts_posix.cpp, fonts_windows.cpp).
struct FaceRules {
    // A face the forms name, and the faces that stand in for it, in order, where it is missing.
    std::vector<std::pair<std::string, std::vector<std::string>>> standIns;
    // The decorative face: it stands in for itself only, never for ordinary text.
    std::string decorative;
    // The system's default sans faces, in order, after the one the system itself names: ordinary
    // text takes the first of them the system has where none of the faces a form asks for exists.
    std::vector<std::string> defaultSans;
    // The faces of the forms' standard text, in order: the first the system has.
    std::vector<std::string> standardFaces;
    // Outline faces only: where a named face is a bitmap face made for a few sizes, its stand-in
    // is taken rather than the bitmap of the nearest size, whose captions would not fit.
    bool outlineOnly = false;
    // The size of the forms' standard text in points. The layouts were drawn for a bitmap face
    // of 8.25 points; the stand-ins run wider, and a size smaller fits their boxes whole, where
    // a face narrowed by stretching loses its hinting and with it strokes.
    double standardPoints = 8.25;
};
const FaceRules& faceRules();

// The Qt platform the program asks for where the user names none (QT_QPA_PLATFORM), or nullptr
// for Qt's own choice.
const char* defaultQtPlatform();

// The font files the program brings along, to be loaded before the first window: on Windows
// the blackletter face beside the program file, where Debian's package does not put it.
std::vector<std::string> bundledFontFiles(const std::string& programFolder);

}  // namespace vsk::platform
