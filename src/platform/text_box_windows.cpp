#include "platform/text_box_windows.h"

#include <windows.h>

#include <algorithm>

namespace vsk::platform {

namespace {

LRESULT CALLBACK boxProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        DestroyWindow(window);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

bool registerBoxClass()
{
    WNDCLASSEXW type{};
    type.cbSize = sizeof type;
    type.lpfnWndProc = boxProcedure;
    type.hInstance = GetModuleHandleW(nullptr);
    type.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    type.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    type.lpszClassName = textBoxClass;
    return RegisterClassExW(&type) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

int CALLBACK noteFace(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found)
{
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

// The first of the fixed-pitch faces Windows and Wine have; else any the system maps to.
HFONT fixedPitchFont(HDC screen, int dpi)
{
    LOGFONTW face{};
    face.lfHeight = -MulDiv(10, dpi, 72);
    face.lfCharSet = DEFAULT_CHARSET;
    face.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
    for (const wchar_t* name : {L"Consolas", L"Courier New", L"Liberation Mono", L"DejaVu Sans Mono"}) {
        LOGFONTW wanted{};
        wanted.lfCharSet = DEFAULT_CHARSET;
        lstrcpynW(wanted.lfFaceName, name, LF_FACESIZE);
        bool found = false;
        EnumFontFamiliesExW(screen, &wanted, noteFace, reinterpret_cast<LPARAM>(&found), 0);
        if (found) {
            lstrcpynW(face.lfFaceName, name, LF_FACESIZE);
            break;
        }
    }
    return CreateFontIndirectW(&face);
}

HFONT messageFont()
{
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
        return nullptr;
    return CreateFontIndirectW(&metrics.lfMessageFont);
}

// The text's extent in font: its widest line and all its lines.
SIZE extentOf(HDC dc, HFONT font, const std::wstring& text)
{
    const HGDIOBJ before = SelectObject(dc, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SIZE extent{0, 0};
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(L'\n', start);
        if (end == std::wstring::npos)
            end = text.size();
        std::size_t length = end - start;
        if (length > 0 && text[start + length - 1] == L'\r')
            --length;
        SIZE line{0, 0};
        GetTextExtentPoint32W(dc, text.data() + start, static_cast<int>(length), &line);
        extent.cx = std::max(extent.cx, line.cx);
        extent.cy += metrics.tmHeight;
        start = end + 1;
    }
    SelectObject(dc, before);
    return extent;
}

}  // namespace

bool showTextBox(const std::wstring& text, const std::wstring& title, bool isError)
{
    if (!registerBoxClass())
        return false;
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    const auto px = [dpi](int pixels) { return MulDiv(pixels, dpi, 96); };
    const HFONT textFont = fixedPitchFont(screen, dpi);
    const HFONT buttonFont = messageFont();
    SIZE textSize = extentOf(screen, textFont, text);
    ReleaseDC(nullptr, screen);

    // The edit control's own margins and caret, and room for scroll bars where the screen is smaller.
    textSize.cx += px(8);
    textSize.cy += px(4);
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const int iconSize = GetSystemMetrics(SM_CXICON);
    const int margin = px(12);
    const SIZE button{px(88), px(26)};
    const LONG widest = (work.right - work.left) - iconSize - 4 * margin - px(40);
    const LONG tallest = (work.bottom - work.top) - button.cy - 3 * margin - px(80);
    DWORD scroll = 0;
    if (textSize.cx > widest) {
        textSize.cx = widest;
        scroll |= WS_HSCROLL;
    }
    if (textSize.cy > tallest) {
        textSize.cy = tallest;
        scroll |= WS_VSCROLL;
    }
    if (scroll & WS_VSCROLL)
        textSize.cx += GetSystemMetrics(SM_CXVSCROLL);
    if (scroll & WS_HSCROLL)
        textSize.cy += GetSystemMetrics(SM_CYHSCROLL);

    const LONG clientWidth = margin + iconSize + margin + textSize.cx + margin;
    const LONG clientHeight = margin + std::max<LONG>(iconSize, textSize.cy) + margin + button.cy + margin;
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    const DWORD extended = WS_EX_DLGMODALFRAME | WS_EX_TOPMOST;
    RECT frame{0, 0, clientWidth, clientHeight};
    AdjustWindowRectEx(&frame, style, FALSE, extended);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    const HWND window = CreateWindowExW(extended, textBoxClass, title.c_str(), style,
                                        work.left + std::max<LONG>(0, (work.right - work.left - width) / 2),
                                        work.top + std::max<LONG>(0, (work.bottom - work.top - height) / 2), width,
                                        height, nullptr, nullptr, instance, nullptr);
    if (!window) {
        DeleteObject(textFont);
        if (buttonFont)
            DeleteObject(buttonFont);
        return false;
    }
    const HWND icon = CreateWindowExW(0, L"Static", nullptr, WS_CHILD | WS_VISIBLE | SS_ICON, margin, margin, iconSize,
                                      iconSize, window, nullptr, instance, nullptr);
    SendMessageW(icon, STM_SETICON,
                 reinterpret_cast<WPARAM>(LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(isError ? IDI_WARNING : IDI_INFORMATION))), 0);
    // Read-only and not wrapped: the lines stay as they were laid out, and can be selected and copied.
    const HWND edit = CreateWindowExW(0, L"Edit", nullptr,
                                      WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_MULTILINE | ES_READONLY | ES_AUTOHSCROLL
                                          | ES_AUTOVSCROLL | scroll,
                                      margin + iconSize + margin, margin, textSize.cx, textSize.cy, window, nullptr,
                                      instance, nullptr);
    SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(textFont), FALSE);
    SetWindowTextW(edit, text.c_str());
    const HWND ok = CreateWindowExW(0, L"Button", L"OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                                    clientWidth - margin - button.cx, clientHeight - margin - button.cy, button.cx,
                                    button.cy, window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDOK)), instance,
                                    nullptr);
    if (buttonFont)
        SendMessageW(ok, WM_SETFONT, reinterpret_cast<WPARAM>(buttonFont), FALSE);

    MessageBeep(isError ? MB_ICONWARNING : MB_ICONINFORMATION);
    ShowWindow(window, SW_SHOWNORMAL);
    SetForegroundWindow(window);
    SetFocus(ok);
    // Enter and Escape close it, Tab moves between the text and the button, as in a message box.
    MSG message;
    while (IsWindow(window) && GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (!IsDialogMessageW(window, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    DeleteObject(textFont);
    if (buttonFont)
        DeleteObject(buttonFont);
    return true;
}

}  // namespace vsk::platform
