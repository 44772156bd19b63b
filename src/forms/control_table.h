#pragma once

#include <optional>
#include <vector>

#include "pictures/pictures.h"

namespace vsk::forms {

// Device-independent pixels of a length in twips (15 twips a pixel at 96 DPI).
constexpr int px(int twips)
{
    return twips >= 0 ? (twips + 7) / 15 : -((-twips + 7) / 15);
}

enum class Kind {
    Label,
    TextBox,
    MultiLineTextBox,  // with a vertical scroll bar; Tab moves on
    ComboBox,          // editable drop-down; the form fills the list
    CheckBox,
    OptionButton,      // one group per container
    Frame,             // a container: its rows name it in their "in" column
    CommandButton,
    PictureButton,     // graphical style, the picture and no caption
    Image,
    PictureBox,
    Rectangle,         // outline only
    Line,              // left, top, width, height hold x1, y1, x2, y2
};

enum class Align { Left, Right, Center };

struct Font {
    const char* family = nullptr;  // nullptr: the form's standard font
    double points = 0;
    bool bold = false;
    bool underline = false;
};

// The "Other" column of a control table.
struct Other {
    Font font{};
    Align align = Align::Left;
    bool autoSize = false;
    bool wordWrap = true;  // labels wrap inside their box unless they size themselves
    std::optional<pictures::Tool> picture{};
    bool stretch = false;
    const char* buddy = nullptr;           // on a label: the box it names
    const char* accessibleName = nullptr;  // where no caption or label names the control
    bool disabled = false;
    unsigned rgb = 0x000000;  // lines and rectangles
    int lineWidth = 1;
    bool sorted = false;  // combo box: the list keeps itself in alphabetical order
};

// One row: name, kind, container ("" = the client area), caption, Left, Top, Width, Height (twips), TabIndex.
struct Control {
    const char* name;
    Kind kind;
    const char* in;
    const char* caption;
    int left;
    int top;
    int width;
    int height;
    int tabIndex = -1;
    Other other = {};
};

using ControlTable = std::vector<Control>;

}  // namespace vsk::forms
