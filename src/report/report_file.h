#pragma once

// The file-system side of a report channel: one implementation per platform, behind the
// same small interface, so the channel itself stays the same everywhere.

#include <memory>
#include <string>
#include <string_view>

namespace vsk::detail {

// A file operation failed; reason is the German sentence shown to the user.
struct FileFailure {
    std::string reason;
};

// Direct mode: the report file itself, emptied at open and written as the lines come.
class DirectFile {
public:
    virtual ~DirectFile() = default;  // closes without a word: the file keeps what reached it
    virtual void append(std::string_view bytes) = 0;
    virtual void close() = 0;
};

// Replace mode: the whole new report is put in place at commit, or nothing changes.
class ReplacementFile {
public:
    virtual ~ReplacementFile() = default;  // uncommitted: the earlier report stays, nothing is left behind
    virtual void commit(std::string_view bytes) = 0;
};

// Both throw FileFailure. A name that leads to anything but a plain file is refused before
// it could block or be harmed; a link is followed to the file it names, existing or not.
std::unique_ptr<DirectFile> openDirectFile(const std::string& name);
std::unique_ptr<ReplacementFile> openReplacementFile(const std::string& name);

// The file a name leads to after every link (the name itself when it is no link).
std::string linkTarget(const std::string& name);

// The key under which the channels know the file a target names, the same for every spelling of
// it ("a.txt", "./a.txt"); on Windows without regard to case, as its file system compares names.
std::string heldKeyOf(const std::string& target);

// Signals a failing write would raise must not end the program: the failure is reported instead.
void ignoreWriteSignals();

// Why nothing but a plain file is taken, for the kind of thing found under the name.
enum class FileKind { Folder, Fifo, Socket, CharacterDevice, BlockDevice, Other };
std::string notAFileReason(FileKind kind);

}  // namespace vsk::detail
