#pragma once

#include <string>
#include <utility>
#include <vector>

namespace vsk::platform {

// How the faces the forms name become faces this system has.
struct FaceRules {
    // A face the forms name, and the faces that stand in for it, in order, where it is missing.
    std::vector<std::pair<std::string, std::vector<std::string>>> standIns;
    // Outline faces only: where a named face is a bitmap face made for a few sizes, its stand-in
    // is taken rather than the bitmap of the nearest size, whose captions would not fit.
    bool outlineOnly = false;
    // The width the standard face is drawn at, in percent of its own.
    int standardStretch = 100;
};
const FaceRules& faceRules();

// The font files the program brings along, to be loaded before the first window: on Windows
// the blackletter face beside the program file, where Debian's package does not put it.
std::vector<std::string> bundledFontFiles(const std::string& programFolder);

}  // namespace vsk::platform
