#include "platform/command_line_output.h"

#include <algorithm>

#include <windows.h>

#include "platform/text_box_windows.h"
#include "platform/windows_text.h"

namespace vsk::platform {

namespace {

std::wstring wide(const std::string& utf8)
{
    return wideFrom(CP_UTF8, utf8);
}

std::wstring withCrLf(const std::wstring& text)
{
    std::wstring out;
    out.reserve(text.size() + text.size() / 16);
    for (const wchar_t c : text) {
        if (c == L'\n')
            out += L'\r';
        out += c;
    }
    return out;
}

bool writeToConsole(HANDLE console, const std::wstring& text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        DWORD written = 0;
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(text.size() - done, 8192));
        if (!WriteConsoleW(console, text.data() + done, chunk, &written, nullptr) || written == 0)
            return false;
        done += written;
    }
    return true;
}

bool writeToFile(HANDLE file, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        DWORD written = 0;
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 64 * 1024));
        if (!WriteFile(file, bytes.data() + done, chunk, &written, nullptr) || written == 0)
            return false;
        done += written;
    }
    return true;
}

// A program built for the windows gets no console; the one it was started from is borrowed once.
bool hasConsole()
{
    static const bool attached = AttachConsole(ATTACH_PARENT_PROCESS) || GetLastError() == ERROR_ACCESS_DENIED;
    return attached;
}

}  // namespace

bool showCommandLineText(const std::string& utf8Text, bool isError, const std::string& utf8Title)
{
    if (utf8Text.empty())
        return true;
    const std::wstring text = wide(utf8Text);
    const bool console = hasConsole();
    const HANDLE handle = GetStdHandle(isError ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    if (handle != nullptr && handle != INVALID_HANDLE_VALUE) {
        DWORD mode = 0;
        if (GetConsoleMode(handle, &mode))
            return writeToConsole(handle, text);
        // Redirected to a file or a pipe: bytes, as a console program would write them there.
        return writeToFile(handle, narrowIn(console ? GetConsoleOutputCP() : GetACP(), withCrLf(text)));
    }
    if (console) {
        const HANDLE screen = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                          nullptr, OPEN_EXISTING, 0, nullptr);
        if (screen != INVALID_HANDLE_VALUE) {
            const bool written = writeToConsole(screen, text);
            CloseHandle(screen);
            return written;
        }
    }
    // Started from the desktop: nowhere to print, so the text is shown, as it is laid out; in a
    // plain message box if that box cannot be made.
    const std::wstring shown = withCrLf(text);
    const std::wstring title = wide(utf8Title);
    if (showTextBox(shown, title, isError))
        return true;
    return MessageBoxW(nullptr, shown.c_str(), title.c_str(),
                       MB_OK | MB_SETFOREGROUND | (isError ? MB_ICONWARNING : MB_ICONINFORMATION))
           != 0;
}

}  // namespace vsk::platform
