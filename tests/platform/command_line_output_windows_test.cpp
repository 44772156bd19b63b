#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <string>

#include "platform/command_line_output.h"
#include "temp_folder.h"

namespace fs = std::filesystem;
using vsk::platform::showCommandLineText;
using namespace vsk::test;

namespace {

// One of the standard handles put somewhere else for as long as the object lives.
class StandardHandle {
public:
    StandardHandle(DWORD which, HANDLE to) : which_(which), previous_(GetStdHandle(which)) { SetStdHandle(which, to); }
    StandardHandle(const StandardHandle&) = delete;
    StandardHandle& operator=(const StandardHandle&) = delete;
    ~StandardHandle() { SetStdHandle(which_, previous_); }

private:
    DWORD which_;
    HANDLE previous_;
};

HANDLE createFile(const fs::path& file)
{
    return CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
}

// What a console program of this machine writes into a file for "Größe €": the console's code page
// when there is a console, else the ANSI one; either has the three characters.
std::string expectedBytes()
{
    const UINT codePage = GetConsoleOutputCP() != 0 ? GetConsoleOutputCP() : GetACP();
    const std::wstring text = L"Gr\u00F6\u00DFe \u20AC\r\nzwei\r\n";
    std::string bytes(64, '\0');
    bytes.resize(static_cast<std::size_t>(WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()),
                                                              bytes.data(), static_cast<int>(bytes.size()), nullptr,
                                                              nullptr)));
    return bytes;
}

}  // namespace

TEST(CommandLineOutputOnWindows, ARedirectedAnswerIsTextInTheCodePageWithCrLfOnItsOwnHandle)
{
    for (const bool isError : {false, true}) {
        SCOPED_TRACE(isError ? "error" : "output");
        TempFolder folder;
        const HANDLE output = createFile(folder.path() / L"out.txt");
        const HANDLE errors = createFile(folder.path() / L"err.txt");
        ASSERT_NE(output, INVALID_HANDLE_VALUE);
        ASSERT_NE(errors, INVALID_HANDLE_VALUE);
        {
            StandardHandle out(STD_OUTPUT_HANDLE, output);
            StandardHandle err(STD_ERROR_HANDLE, errors);
            EXPECT_TRUE(showCommandLineText("Größe €\nzwei\n", isError, "Titel"));
        }
        CloseHandle(output);
        CloseHandle(errors);
        EXPECT_EQ(readBytes(folder.path() / (isError ? L"err.txt" : L"out.txt")), expectedBytes());
        EXPECT_EQ(readBytes(folder.path() / (isError ? L"out.txt" : L"err.txt")), "");
        EXPECT_EQ(expectedBytes().find("Gr\xC3\xB6"), std::string::npos);  // not UTF-8
    }
}

// A pipe whose reader has gone: the answer never arrived, which is no success.
TEST(CommandLineOutputOnWindows, AnAnswerThatCannotBeWrittenIsSaid)
{
    HANDLE reader = nullptr;
    HANDLE writer = nullptr;
    ASSERT_TRUE(CreatePipe(&reader, &writer, nullptr, 0));
    CloseHandle(reader);
    {
        StandardHandle out(STD_OUTPUT_HANDLE, writer);
        EXPECT_FALSE(showCommandLineText("Brannholt's VSK-Utilities 1.1.0\n", false, "Titel"));
    }
    CloseHandle(writer);
}
