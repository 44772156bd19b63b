#include "platform/file_names.h"

#include <array>
#include <cctype>

namespace vsk::platform {

namespace {

bool isSeparator(char c)
{
    return c == '/' || c == '\\';
}

std::string upperAscii(std::string_view text)
{
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

// The devices every folder holds: the part of a name before its first dot, trailing spaces
// dropped, is compared without regard to case. Windows counts the superscript digits of
// ISO 8859-1 as digits too.
bool isDeviceName(std::string_view stem)
{
    static constexpr std::array<std::string_view, 4> plain = {"CON", "PRN", "AUX", "NUL"};
    const std::string upper = upperAscii(stem);
    for (const std::string_view device : plain)
        if (upper == device)
            return true;
    if (upper.size() < 4 || (upper.compare(0, 3, "COM") != 0 && upper.compare(0, 3, "LPT") != 0))
        return false;
    const std::string_view digit = std::string_view(upper).substr(3);
    if (digit.size() == 1)
        return digit[0] >= '0' && digit[0] <= '9';
    return digit == "\xC2\xB9" || digit == "\xC2\xB2" || digit == "\xC2\xB3";
}

std::string quoted(std::string_view text)
{
    return "„" + std::string(text) + "“";
}

std::optional<std::string> partReason(std::string_view part)
{
    if (part.empty() || part == "." || part == "..")
        return std::nullopt;
    for (const char c : part) {
        switch (c) {
        case '<': case '>': case ':': case '"': case '|': case '?': case '*':
            return "Der Dateiname enthält das Zeichen " + quoted(std::string_view(&c, 1))
                   + "; die Zeichen < > : \" | ? * nimmt Windows in keinem Dateinamen an.";
        default:
            break;
        }
    }
    if (part.back() == '.' || part.back() == ' ')
        return "Der Name " + quoted(part) + " endet mit "
               + (part.back() == '.' ? "einem Punkt, den" : "einem Leerzeichen, das")
               + " Windows stillschweigend wegließe.";
    std::string_view stem = part.substr(0, part.find('.'));
    while (!stem.empty() && stem.back() == ' ')
        stem.remove_suffix(1);
    if (isDeviceName(stem))
        return quoted(stem) + " ist unter Windows der Name eines Geräts, auch mit einer Endung; eine Datei "
               "dieses Namens kann es nicht geben.";
    return std::nullopt;
}

}  // namespace

std::optional<std::string> windowsRefusedNameReason(std::string_view utf8Name)
{
    std::string_view rest = utf8Name;
    // A drive ("C:\Berichte\…") is a folder part, not a colon in a name.
    if (rest.size() >= 3 && std::isalpha(static_cast<unsigned char>(rest[0])) && rest[1] == ':' && isSeparator(rest[2]))
        rest.remove_prefix(3);
    // "\\.\" opens the device namespace, where names are devices, not files.
    else if (rest.size() >= 4 && isSeparator(rest[0]) && isSeparator(rest[1]) && rest[2] == '.' && isSeparator(rest[3]))
        return std::string("Ein Pfad, der mit \\\\.\\ beginnt, führt unter Windows zu einem Gerät, nicht zu "
                           "einer Datei.");
    while (true) {
        std::size_t end = 0;
        while (end < rest.size() && !isSeparator(rest[end]))
            ++end;
        if (auto reason = partReason(rest.substr(0, end)))
            return reason;
        if (end == rest.size())
            return std::nullopt;
        rest.remove_prefix(end + 1);
    }
}

}  // namespace vsk::platform
