#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vsk::test {

// A fresh folder that is the current directory while the object lives; removed afterwards.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Every entry of the folder, names only, sorted (temporary files would show here).
    std::vector<std::string> entries() const;

private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};

// The report channel's temporary files anywhere below folder; a finished save leaves none.
std::vector<std::string> leftovers(const std::filesystem::path& folder);

// A path from a UTF-8 name and a path's name in UTF-8. On Windows the narrow conversions of
// std::filesystem go through the ANSI code page, which lacks most characters.
std::filesystem::path utf8Path(const std::string& name);
std::string utf8Name(const std::filesystem::path& path);

std::string readBytes(const std::filesystem::path& file);
void writeBytes(const std::filesystem::path& file, const std::string& bytes);
// What splitLines adds after a last line that lacks its CR LF.
inline const std::string missingLineEnd = "<no CR LF at the end>";
// The lines of a report file split at CR LF; a missing final CR LF shows as an extra last line,
// missingLineEnd. A bare CR or LF stays inside its line.
std::vector<std::string> splitLines(const std::string& bytes);
// Windows-1252 bytes of a UTF-8 literal, for expectations written readably: from a table of the
// code page's own, not from the program's encoder, so a fault there cannot cancel out; a
// character the code page lacks becomes one "?".
std::string cp1252(const std::string& utf8);

}  // namespace vsk::test
