#include "temp_folder.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#ifdef _WIN32
#include <random>
#endif

#include "platform/files.h"

namespace fs = std::filesystem;

namespace vsk::test {

TempFolder::TempFolder()
{
#ifdef _WIN32
    std::random_device random;
    for (int attempt = 0; path_.empty(); ++attempt) {
        if (attempt == 100)
            throw std::runtime_error("cannot create a temporary folder");
        const fs::path candidate = fs::temp_directory_path() / ("vsk-test-" + std::to_string(random()));
        if (fs::create_directory(candidate))
            path_ = candidate;
    }
#else
    std::string pattern = (fs::temp_directory_path() / "vsk-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    path_ = pattern;
#endif
    previous_ = fs::current_path();
    fs::current_path(path_);
}

TempFolder::~TempFolder()
{
    std::error_code ec;
    fs::current_path(previous_, ec);
    // Restore rights a test took away, so everything can be removed.
    for (auto it = fs::recursive_directory_iterator(path_, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
}

std::vector<std::string> TempFolder::entries() const
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(path_))
        names.push_back(utf8Name(entry.path().filename()));
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> leftovers(const fs::path& folder)
{
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder, fs::directory_options::skip_permission_denied))
        if (entry.path().filename().string().rfind(".vsk-", 0) == 0)
            found.push_back(entry.path().string());
    return found;
}

fs::path utf8Path(const std::string& name)
{
    return platform::pathFromUtf8(name);
}

std::string utf8Name(const fs::path& path)
{
    return platform::utf8FromPath(path);
}

std::string readBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + file.string());
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const fs::path& file, const std::string& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
}

std::vector<std::string> splitLines(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::string::size_type start = 0;
    while (start < bytes.size()) {
        const auto end = bytes.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(bytes.substr(start));
            lines.push_back(missingLineEnd);
            break;
        }
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

namespace {

// Windows-1252 from 0x80 to 0x9F; 0 where the code page has no character.
constexpr char32_t upperControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
};

char32_t nextCodePoint(const std::string& utf8, std::size_t& at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(utf8.at(i)); };
    const unsigned char lead = byte(at);
    int length = 1;
    char32_t point = lead;
    if (lead >= 0xF0) {
        length = 4;
        point = lead & 0x07;
    } else if (lead >= 0xE0) {
        length = 3;
        point = lead & 0x0F;
    } else if (lead >= 0xC0) {
        length = 2;
        point = lead & 0x1F;
    } else if (lead >= 0x80) {
        throw std::invalid_argument("not UTF-8: " + utf8);
    }
    for (int i = 1; i < length; ++i) {
        if (at + i >= utf8.size() || (byte(at + i) & 0xC0) != 0x80)
            throw std::invalid_argument("not UTF-8: " + utf8);
        point = (point << 6) | (byte(at + i) & 0x3F);
    }
    at += length;
    return point;
}

}  // namespace

std::string cp1252(const std::string& utf8)
{
    std::string out;
    for (std::size_t at = 0; at < utf8.size();) {
        const char32_t point = nextCodePoint(utf8, at);
        char byte = '?';
        if (point < 0x80 || (point >= 0xA0 && point <= 0xFF)) {
            byte = static_cast<char>(point);
        } else {
            for (int i = 0; i < 32; ++i)
                if (upperControls[i] == point)
                    byte = static_cast<char>(0x80 + i);
        }
        out += byte;
    }
    return out;
}

}  // namespace vsk::test
