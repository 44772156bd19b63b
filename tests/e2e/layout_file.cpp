// Writes the layout file: every form's window and controls as the program's own tables hold them,
// for the end-to-end driver, which reads this file and no table of its own. Linked against the
// tables only (no Qt), so a cross build runs the one built for the build machine.
//   vsk-layout-file OUTPUT.json

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/window_tables.h"
#include "city/city_page_controls.h"
#include "creature/creatures_controls.h"
#include "forms/entry_strip_table.h"
#include "house/house_page_controls.h"
#include "weapon/armory_controls.h"

namespace {

using namespace vsk;
using vsk::forms::Control;
using vsk::forms::ControlTable;
using vsk::forms::FormProperties;
using vsk::forms::Kind;
using vsk::forms::px;

const char* kindName(Kind kind)
{
    switch (kind) {
    case Kind::Label: return "Label";
    case Kind::TextBox: return "TextBox";
    case Kind::MultiLineTextBox: return "MultiLineTextBox";
    case Kind::ComboBox: return "ComboBox";
    case Kind::CheckBox: return "CheckBox";
    case Kind::OptionButton: return "OptionButton";
    case Kind::Frame: return "Frame";
    case Kind::CommandButton: return "CommandButton";
    case Kind::PictureButton: return "PictureButton";
    case Kind::Image: return "Image";
    case Kind::PictureBox: return "PictureBox";
    case Kind::Rectangle: return "Rectangle";
    case Kind::Line: return "Line";
    }
    return "?";
}

std::string quoted(const char* text)
{
    std::string out = "\"";
    for (const char* p = text ? text : ""; *p; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// One form: its window and its controls, each with its place in the client area in pixels, each
// container rounded on its own as the forms place them.
std::string controlsEntry(const ControlTable& table, int below)
{
    std::map<std::string, const Control*> byName;
    for (const Control& c : table)
        byName[c.name] = &c;
    std::ostringstream out;
    out << "[";
    const char* separator = "\n    ";
    for (const Control& c : table) {
        int x = px(c.left);
        int y = below + px(c.top);
        for (const char* in = c.in; in && *in;) {
            const Control* container = byName.at(in);
            x += px(container->left);
            y += px(container->top);
            in = container->in;
        }
        out << separator << "{\"name\": " << quoted(c.name) << ", \"kind\": \"" << kindName(c.kind) << "\", \"in\": " << quoted(c.in)
            << ", \"caption\": " << quoted(c.caption) << ", \"left\": " << c.left << ", \"top\": " << c.top << ", \"width\": " << c.width
            << ", \"height\": " << c.height << ", \"tab\": " << c.tabIndex << ", \"x\": " << x << ", \"y\": " << y
            << ", \"w\": " << px(c.width) << ", \"h\": " << px(c.height) << ", \"font\": " << quoted(c.other.font.family)
            << ", \"autoSize\": " << (c.other.autoSize ? "true" : "false") << "}";
        separator = ",\n    ";
    }
    out << "]";
    return out.str();
}

// A list page of an opened report has the strip under its client area, and is taller by it.
std::string stripEntry(const FormProperties& window)
{
    const forms::EntryStripPlaces strip(window.clientWidth);
    std::ostringstream out;
    out << ", \"openedSize\": [" << px(window.clientWidth) << ", " << px(window.clientHeight) + px(strip.height)
        << "], \"strip\": " << controlsEntry(strip.buttons(), px(window.clientHeight));
    return out.str();
}

std::string formEntry(const FormProperties& window, const ControlTable& table, bool listPage = false)
{
    std::ostringstream out;
    out << quoted(window.name) << ": {\"caption\": " << quoted(window.caption) << ", \"width\": " << window.clientWidth
        << ", \"height\": " << window.clientHeight << ", \"size\": [" << px(window.clientWidth) << ", " << px(window.clientHeight)
        << "], \"controls\": " << controlsEntry(table, 0) << (listPage ? stripEntry(window) : "") << "}";
    return out.str();
}

template <class Controls>
std::string declared(const FormProperties& window, bool listPage = false)
{
    const Controls controls;
    return formEntry(window, controls.table(), listPage);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.json\n", argv[0]);
        return 2;
    }
    std::vector<std::string> forms = {
        formEntry(managerWindow, managerTable),
        formEntry(infosWindow(), infosTable),
        declared<ArmoryControls>(armoryWindow),
        declared<CreaturesControls>(creaturesWindow),
        declared<CityControls>(cityWindow),
        declared<City2Controls>(city2Window, true),
        declared<City3Controls>(city3Window, true),
        declared<City4Controls>(city4Window),
        declared<HouseControls>(houseWindow),
        declared<House2Controls>(house2Window),
        declared<House3Controls>(house3Window),
        declared<House4Controls>(house4Window, true),
    };
    for (const TitleScreenLook& look : titleScreenLooks)
        forms.push_back(formEntry(titleScreenWindow(look), titleScreenTable(look)));
    std::ofstream file(argv[1], std::ios::binary);
    file << "{\n";
    for (std::size_t i = 0; i < forms.size(); ++i)
        file << (i ? ",\n" : "") << forms[i];
    file << "\n}\n";
    file.close();
    if (!file) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
