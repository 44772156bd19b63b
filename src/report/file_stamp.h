#pragma once

// What an editor last read from or wrote to its report file, so that it can tell a change made
// behind its back (a text editor, a second copy of the program) before it replaces the file.

#include <cstdint>
#include <string>
#include <string_view>

namespace vsk {

class FileStamp {
public:
    // Remembers nothing: no file is its file, and nothing has changed.
    FileStamp() = default;
    // The file at name as it stands now, holding bytes, which were just read from it or written to it.
    static FileStamp of(const std::string& name, std::string_view bytes);

    bool isEmpty() const { return key_.empty(); }
    // name leads to the stamped file's name: any spelling of it, a link to it, the name in other
    // case where the file system ignores case, also after a program saved it by putting a new file
    // in its place.
    bool isFileOf(const std::string& name) const;
    // The file at name no longer holds the stamped bytes. A missing file has not changed (nothing
    // there can be lost), one that cannot be read has. False for a file that is not the stamped one.
    bool changedAt(const std::string& name) const;

private:
    std::string key_;   // the file itself, as the channels know it
    std::string path_;  // the name it was found under, after every link, absolute
    std::uintmax_t size_ = 0;
    std::int64_t time_ = 0;  // modification time, in the file clock's ticks
    std::uint64_t hash_ = 0;
    // The time was far enough in the past when stamped that any later write shows in it: a write
    // within the file system's time granularity of the stamp could keep both time and size.
    bool timeTells_ = false;
};

// FNV-1a over the bytes: enough to tell a changed file, not meant against a forger.
std::uint64_t hashOfBytes(std::string_view bytes);

}  // namespace vsk
