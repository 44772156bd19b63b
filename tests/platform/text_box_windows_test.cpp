#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "platform/text_box_windows.h"

// The box the answer to --help comes up in when the program has no console (started from
// Explorer or a shortcut). It needs a display: the Windows run starts it on an X server of its own.
namespace {

// What the text box shows, read when it comes up (a hook on this thread, so nothing waits for
// it); then its OK button is pressed.
struct ShownBox {
    bool seen = false;
    std::wstring title;
    std::wstring text;
    int lineCount = 0;
    bool fixedPitch = false;
    bool iconShown = false;
    LONG clientWidth = 0;
    LONG clientHeight = 0;
    // Where each line's last character ends and where its bottom is.
    std::vector<LONG> lineEnds;
    std::vector<LONG> lineBottoms;
    // Where "diese Hilfe" and "Name und Version" begin in the option lines.
    std::vector<LONG> descriptionLefts;
};

ShownBox shown;
HHOOK hook = nullptr;

LONG rightOf(HWND edit, int index, HDC dc, wchar_t c)
{
    const LRESULT position = SendMessageW(edit, EM_POSFROMCHAR, static_cast<WPARAM>(index), 0);
    SIZE size{};
    GetTextExtentPoint32W(dc, &c, 1, &size);
    return static_cast<short>(LOWORD(position)) + size.cx;
}

void readBox(HWND window)
{
    shown.seen = true;
    wchar_t title[256] = {};
    GetWindowTextW(window, title, 256);
    shown.title = title;
    const HWND edit = FindWindowExW(window, nullptr, L"Edit", nullptr);
    const HWND icon = FindWindowExW(window, nullptr, L"Static", nullptr);
    shown.iconShown = icon && SendMessageW(icon, STM_GETICON, 0, 0) != 0;
    if (!edit)
        return;
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(edit)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(edit, text.data(), static_cast<int>(text.size()))));
    shown.text = text;
    shown.lineCount = static_cast<int>(SendMessageW(edit, EM_GETLINECOUNT, 0, 0));
    RECT client{};
    GetClientRect(edit, &client);
    shown.clientWidth = client.right;
    shown.clientHeight = client.bottom;
    const HDC dc = GetDC(edit);
    const HGDIOBJ before = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(edit, WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SIZE narrow{};
    SIZE wide{};
    GetTextExtentPoint32W(dc, L"iiii", 4, &narrow);
    GetTextExtentPoint32W(dc, L"WWWW", 4, &wide);
    // TMPF_FIXED_PITCH set means a proportional face.
    shown.fixedPitch = (metrics.tmPitchAndFamily & TMPF_FIXED_PITCH) == 0 && narrow.cx == wide.cx;
    for (int line = 0; line < shown.lineCount; ++line) {
        const int start = static_cast<int>(SendMessageW(edit, EM_LINEINDEX, static_cast<WPARAM>(line), 0));
        const int length = static_cast<int>(SendMessageW(edit, EM_LINELENGTH, static_cast<WPARAM>(start), 0));
        shown.lineEnds.push_back(length > 0 ? rightOf(edit, start + length - 1, dc, text[static_cast<std::size_t>(start + length - 1)]) : 0);
        const LRESULT position = SendMessageW(edit, EM_POSFROMCHAR, static_cast<WPARAM>(start), 0);
        shown.lineBottoms.push_back(static_cast<short>(HIWORD(position)) + metrics.tmHeight);
    }
    for (const wchar_t* description : {L"diese Hilfe", L"Name und Version"}) {
        const std::size_t at = text.find(description);
        if (at == std::wstring::npos)
            continue;
        const LRESULT position = SendMessageW(edit, EM_POSFROMCHAR, static_cast<WPARAM>(at), 0);
        shown.descriptionLefts.push_back(static_cast<short>(LOWORD(position)));
    }
    SelectObject(dc, before);
    ReleaseDC(edit, dc);
}

LRESULT CALLBACK onActivate(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_ACTIVATE && !shown.seen) {
        const HWND window = reinterpret_cast<HWND>(wParam);
        wchar_t type[64] = {};
        GetClassNameW(window, type, 64);
        if (std::wstring(type) == vsk::platform::textBoxClass) {
            readBox(window);
            PostMessageW(FindWindowExW(window, nullptr, L"Button", nullptr), BM_CLICK, 0, 0);
        }
    }
    return CallNextHookEx(hook, code, wParam, lParam);
}

}  // namespace

// Started from Explorer, the program has no console: the help comes up in a box that keeps its
// layout, the lines unwrapped and the option column aligned, in a fixed-pitch face.
TEST(CommandLineOutputOnWindows, TheBoxShowsTheTextAsLaidOut)
{
    const std::wstring text =
        L"Aufruf: vsk-utilities [Option] [BERICHT.txt \u2026]\r\n"
        L"\r\n"
        L"Jeder Editor speichert seinen Bericht unter dem eingegebenen Namen mit der\r\n"
        L"Optionen:\r\n"
        L"  -h, --help       diese Hilfe zeigen und beenden\r\n"
        L"  -v, --version    Name und Version zeigen und beenden\r\n";
    for (const bool isError : {false, true}) {
        SCOPED_TRACE(isError ? "error" : "help");
        shown = ShownBox{};
        hook = SetWindowsHookExW(WH_CBT, onActivate, nullptr, GetCurrentThreadId());
        ASSERT_NE(hook, nullptr);
        EXPECT_TRUE(vsk::platform::showTextBox(text, L"Brannholt's VSK-Utilities", isError));
        UnhookWindowsHookEx(hook);

        ASSERT_TRUE(shown.seen);
        EXPECT_EQ(shown.title, L"Brannholt's VSK-Utilities");
        EXPECT_TRUE(shown.iconShown);
        EXPECT_EQ(shown.text, text);
        EXPECT_TRUE(shown.fixedPitch);
        // Six lines and the empty one after the last line end: none of them wrapped.
        ASSERT_EQ(shown.lineCount, 7);
        for (int line = 0; line < shown.lineCount; ++line) {
            SCOPED_TRACE(line);
            EXPECT_LE(shown.lineEnds[static_cast<std::size_t>(line)], shown.clientWidth);
            EXPECT_LE(shown.lineBottoms[static_cast<std::size_t>(line)], shown.clientHeight);
        }
        // The descriptions of the two options start where the same column does.
        ASSERT_EQ(shown.descriptionLefts.size(), 2u);
        EXPECT_EQ(shown.descriptionLefts[0], shown.descriptionLefts[1]);
    }
}
