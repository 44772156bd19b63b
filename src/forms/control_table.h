#pragma once

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "pictures/tool.h"

// No Qt here: the tables are read by the layout file's generator too. The widget classes are
// only named, for the typed rows.
class QWidget;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QComboBox;
class QCheckBox;
class QRadioButton;
class QGroupBox;
class QPushButton;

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

// The field of an editor's sheet a control holds: a text (text boxes, combo boxes), a 0/1 value
// (check boxes) or, for an option button, the number it stands for when it is chosen.
struct Field {
    const std::type_info* sheet = nullptr;  // nullptr: the control holds nothing
    std::string* (*text)(void* sheet) = nullptr;
    int* (*number)(void* sheet) = nullptr;
    int option = 0;

    explicit operator bool() const { return sheet != nullptr; }
};

namespace detail {

template <class Member>
struct MemberOf;
template <class Class, class Type>
struct MemberOf<Type Class::*> {
    using Sheet = Class;
};

// A path into a sheet: members and, for arrays of rows, indices.
template <auto... Path>
struct Follow;
template <>
struct Follow<> {
    template <class T>
    static T& at(T& value)
    {
        return value;
    }
};
template <auto Step, auto... Rest>
struct Follow<Step, Rest...> {
    template <class T>
    static auto& at(T& value)
    {
        if constexpr (std::is_member_object_pointer_v<decltype(Step)>)
            return Follow<Rest...>::at(value.*Step);
        else
            return Follow<Rest...>::at(value[Step]);
    }
};

template <auto First, auto... Rest>
struct PathStart {
    using Sheet = typename MemberOf<decltype(First)>::Sheet;
};
template <auto... Path>
using SheetOf = typename PathStart<Path...>::Sheet;

template <class Value, auto... Path>
Value* reach(void* sheet)
{
    auto& value = Follow<Path...>::at(*static_cast<SheetOf<Path...>*>(sheet));
    static_assert(std::is_same_v<std::remove_cvref_t<decltype(value)>, Value>, "the field is of another type");
    return &value;
}

}  // namespace detail

// text<&WeaponSheet::name>(), text<&CreatureSheet::weapons, 2, &CreatureWeapon::damage>()
template <auto... Path>
Field text()
{
    return Field{&typeid(detail::SheetOf<Path...>), &detail::reach<std::string, Path...>, nullptr, 0};
}

// check<&WeaponSheet::isMagic>(): 0 clear, 1 ticked
template <auto... Path>
Field check()
{
    return Field{&typeid(detail::SheetOf<Path...>), nullptr, &detail::reach<int, Path...>, 0};
}

// option<&CreatureSheet::intelligence>(3): chosen when the number is 3; choosing it makes it 3
template <auto... Path>
Field option(int value)
{
    return Field{&typeid(detail::SheetOf<Path...>), nullptr, &detail::reach<int, Path...>, value};
}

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
    std::span<const char* const> items{};  // combo box: its list, each entry's item data its place
    Field holds{};        // the sheet field the control shows and gives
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

enum class Placement {
    Centred,    // the client area centred on the screen when the form is loaded
    Maximized,  // opened maximized
    Manual,     // the client area at FormProperties::left, top (twips) from the screen's top left corner
    System,     // where the window system puts it
};

enum class Border {
    Sizable,      // title bar, minimize and maximize buttons
    FixedDialog,  // title bar and close box only; the size is fixed
    None,         // no title bar at all
};

struct FormProperties {
    const char* name;
    const char* caption;
    int clientWidth;  // twips
    int clientHeight;
    std::optional<pictures::Tool> icon{};
    Placement placement = Placement::Centred;
    Border border = Border::Sizable;
    bool showInTaskbar = true;
    int left = 0;  // Placement::Manual
    int top = 0;
};

// The widget class each kind is built as, for the typed rows.
template <class Widget>
constexpr bool builtAs(Kind kind) = delete;
template <>
constexpr bool builtAs<QWidget>(Kind) { return true; }
template <>
constexpr bool builtAs<QLineEdit>(Kind kind) { return kind == Kind::TextBox; }
template <>
constexpr bool builtAs<QPlainTextEdit>(Kind kind) { return kind == Kind::MultiLineTextBox; }
template <>
constexpr bool builtAs<QComboBox>(Kind kind) { return kind == Kind::ComboBox; }
template <>
constexpr bool builtAs<QCheckBox>(Kind kind) { return kind == Kind::CheckBox; }
template <>
constexpr bool builtAs<QRadioButton>(Kind kind) { return kind == Kind::OptionButton; }
template <>
constexpr bool builtAs<QGroupBox>(Kind kind) { return kind == Kind::Frame; }
template <>
constexpr bool builtAs<QPushButton>(Kind kind) { return kind == Kind::CommandButton || kind == Kind::PictureButton; }
template <>
constexpr bool builtAs<QLabel>(Kind kind) { return kind == Kind::Label || kind == Kind::Image || kind == Kind::PictureBox; }

template <class Widget>
class Row;

// A form's control table declared as a struct: one member a row, named for the control's role, in
// table order; the objectName stays the designer's name. One instance belongs to each form, which
// makes the rows its typed controls once it has built them.
class Declaration {
public:
    Declaration(const Declaration&) = delete;
    Declaration& operator=(const Declaration&) = delete;
    virtual ~Declaration() = default;

    const ControlTable& table() const { return table_; }

    // Each row adds itself, with the place its control goes once built.
    void addRow(const Control& row, QWidget** control)
    {
        table_.push_back(row);
        controls_.push_back(control);
    }
    // The row's control, one for each row of the table.
    const std::vector<QWidget**>& controls() const { return controls_; }

protected:
    Declaration() = default;

    // What the declarations write their rows with.
    using Kind = forms::Kind;
    template <class Widget>
    using Row = forms::Row<Widget>;
    template <auto... Path>
    static Field text()
    {
        return forms::text<Path...>();
    }
    template <auto... Path>
    static Field check()
    {
        return forms::check<Path...>();
    }
    template <auto... Path>
    static Field option(int value)
    {
        return forms::option<Path...>(value);
    }

private:
    ControlTable table_;
    std::vector<QWidget**> controls_;
};

// One row of a declaration; once the form is built, its control, typed.
template <class Widget>
class Row {
public:
    Row(Declaration* owner, const Control& row) : name_(row.name)
    {
        if (!builtAs<Widget>(row.kind))
            throw std::logic_error(std::string("a row of another kind: ") + row.name);
        owner->addRow(row, &control_);
    }
    Row(const Row&) = delete;
    Row& operator=(const Row&) = delete;

    const char* name() const { return name_; }
    // The control (its Qt class must be known where it is used).
    Widget* get() const { return static_cast<Widget*>(control_); }
    Widget* operator->() const { return get(); }
    operator Widget*() const { return get(); }

private:
    const char* name_;
    QWidget* control_ = nullptr;
};

}  // namespace vsk::forms
