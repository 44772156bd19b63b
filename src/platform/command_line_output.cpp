#include "platform/command_line_output.h"

#include <algorithm>
#include <cstdio>

#ifdef _WIN32
#include <windows.h>
#endif

namespace vsk::platform {

#ifdef _WIN32

namespace {

std::wstring wide(const std::string& utf8)
{
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring text(static_cast<std::size_t>(length > 0 ? length : 0), L'\0');
    if (length > 0)
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(), length);
    return text;
}

// A character the code page lacks becomes what the system chooses for it, as in any console program.
std::string inCodePage(const std::wstring& text, UINT codePage)
{
    const int length =
        WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    if (length > 0)
        WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), bytes.data(), length, nullptr,
                            nullptr);
    return bytes;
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
        return writeToFile(handle, inCodePage(withCrLf(text), console ? GetConsoleOutputCP() : GetACP()));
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
    // Started from the desktop: nowhere to print, so the text is shown.
    MessageBoxW(nullptr, withCrLf(text).c_str(), wide(utf8Title).c_str(),
                MB_OK | MB_SETFOREGROUND | (isError ? MB_ICONWARNING : MB_ICONINFORMATION));
    return true;
}

#else

bool showCommandLineText(const std::string& utf8Text, bool isError, const std::string&)
{
    std::FILE* stream = isError ? stderr : stdout;
    std::fputs(utf8Text.c_str(), stream);
    // A help text that never reached its reader (a full disk, a closed pipe) is no success.
    return std::fflush(stream) == 0 && !std::ferror(stream);
}

#endif

}  // namespace vsk::platform
