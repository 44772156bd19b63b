#include "report/file_stamp.h"

#include <algorithm>
#include <chrono>
#include <cwctype>
#include <filesystem>
#include <system_error>

#include "platform/files.h"
#include "report/report_file.h"
#include "report/report_reading.h"

namespace fs = std::filesystem;

namespace vsk {

namespace {

// FAT keeps times to two seconds; a little more covers a clock that is read late.
constexpr auto kTimeGranularity = std::chrono::seconds(3);

fs::path pathOf(const std::string& name)
{
    return platform::pathFromUtf8(name);
}

std::string nameOf(const fs::path& path)
{
    return platform::utf8FromPath(path);
}

struct Found {
    std::string key;
    std::string path;
};

Found find(const std::string& name)
{
    try {
        const std::string target = detail::linkTarget(name);
        std::error_code ec;
        fs::path path = fs::weakly_canonical(pathOf(target), ec);
        if (ec)
            path = pathOf(target).lexically_normal();
        return {detail::heldKeyOf(target), nameOf(path)};
    } catch (const detail::FileFailure&) {
        return {};
    } catch (const std::exception&) {
        return {};  // a name that is no UTF-8
    }
}

bool sameIgnoringCase(const std::string& a, const std::string& b)
{
    const fs::path pa = pathOf(a);
    const fs::path pb = pathOf(b);
    const std::wstring wa = pa.wstring();
    const std::wstring wb = pb.wstring();
    return wa.size() == wb.size()
           && std::equal(wa.begin(), wa.end(), wb.begin(), [](wchar_t x, wchar_t y) { return std::towupper(x) == std::towupper(y); });
}

}  // namespace

std::uint64_t hashOfBytes(std::string_view bytes)
{
    std::uint64_t hash = 0xcbf29ce484222325u;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3u;
    }
    return hash;
}

FileStamp FileStamp::of(const std::string& name, std::string_view bytes)
{
    FileStamp stamp;
    const Found found = find(name);
    if (found.key.empty())
        return stamp;
    stamp.key_ = found.key;
    stamp.path_ = found.path;
    stamp.size_ = bytes.size();
    stamp.hash_ = hashOfBytes(bytes);
    std::error_code ec;
    const fs::file_time_type time = fs::last_write_time(pathOf(found.path), ec);
    const std::uintmax_t size = fs::file_size(pathOf(found.path), ec);
    if (!ec && size == bytes.size()) {
        stamp.time_ = time.time_since_epoch().count();
        stamp.timeTells_ = fs::file_time_type::clock::now() - time > kTimeGranularity;
    }
    return stamp;
}

bool FileStamp::isFileOf(const std::string& name) const
{
    if (isEmpty())
        return false;
    // The name decides, not the file's number alone, which a deleted file hands on to a new one;
    // a spelling in other case is the same name where the file system says it is the same file.
    const Found found = find(name);
    return !found.key.empty() && (found.path == path_ || (found.key == key_ && sameIgnoringCase(found.path, path_)));
}

bool FileStamp::changedAt(const std::string& name) const
{
    if (!isFileOf(name))
        return false;
    const fs::path path = pathOf(find(name).path);
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (!fs::exists(status))
        return false;
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec)
        return true;
    if (size != size_)
        return true;
    const fs::file_time_type time = fs::last_write_time(path, ec);
    if (!ec && timeTells_ && time.time_since_epoch().count() == time_ && find(name).key == key_)
        return false;
    try {
        return hashOfBytes(readReportFile(nameOf(path))) != hash_;
    } catch (const ReportFormatError&) {
        return true;
    }
}

}  // namespace vsk
