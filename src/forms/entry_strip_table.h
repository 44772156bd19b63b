#pragma once

#include "forms/control_table.h"

namespace vsk::forms {

// The strip under a list page that steps through a report's stored entries, in twips from the
// strip's top left corner, for a page widthTwips wide: "<" at the left, "Entfernen" at the right,
// ">" before it, the place between. No Qt: the layout file's generator reads it too.
struct EntryStripPlaces {
    static constexpr int height = 420;
    static constexpr int top = 60;
    static constexpr int buttonHeight = 315;
    static constexpr int stepWidth = 450;
    static constexpr int removeWidth = 900;
    static constexpr int gap = 60;

    int removeLeft;
    int nextLeft;
    int placeLeft;

    explicit constexpr EntryStripPlaces(int widthTwips)
        : removeLeft(widthTwips - removeWidth), nextLeft(widthTwips - removeWidth - gap - stepWidth), placeLeft(stepWidth + gap)
    {
    }

    // The strip's buttons as rows of a table.
    ControlTable buttons() const
    {
        return {
            {"EntryPrevious", Kind::CommandButton, "", "<", 0, top, stepWidth, buttonHeight, 0},
            {"EntryNext", Kind::CommandButton, "", ">", nextLeft, top, stepWidth, buttonHeight, 1},
            {"EntryRemove", Kind::CommandButton, "", "Entfernen", removeLeft, top, removeWidth, buttonHeight, 2},
        };
    }
};

}  // namespace vsk::forms
