#pragma once

// A message box for text that is laid out already (a help text): Windows only.
#include <string>

namespace vsk::platform {

// The window class of the box, by which a test finds it.
inline constexpr wchar_t textBoxClass[] = L"VskTextBox";

// Shows text (lines ending in CR LF) as laid out: a fixed-pitch face, every line as it is, the
// window as large as the text (scrolled where the screen is smaller), with the icon of an
// information or, for isError, a warning, and an OK button. Returns once the user closes it; false
// at once when no window could be made.
bool showTextBox(const std::wstring& text, const std::wstring& title, bool isError);

}  // namespace vsk::platform
