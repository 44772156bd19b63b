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

// Direct mode: the report file itself, emptied at open and written as the lines come. While it
// is open no other running copy of the program writes into that file.
class DirectFile {
public:
    virtual ~DirectFile() = default;  // closes without a word: the file keeps what reached it
    virtual void append(std::string_view bytes) = 0;
    // Everything appended so far is a whole block: a later failure goes back to here.
    virtual void endBlock() = 0;
    // After a failed append: cuts the file back to the end of the last whole block. False when
    // even that failed, and the file may end in a cut line.
    virtual bool takeBack() noexcept = 0;
    virtual void close() = 0;
    // heldKeyOf for the file that is open, whatever name it was found under.
    virtual std::string heldKey() const = 0;
};

// Replace mode: the whole new report is put in place at commit, or nothing changes.
class ReplacementFile {
public:
    virtual ~ReplacementFile() = default;  // uncommitted: the earlier report stays, nothing is left behind
    virtual void commit(std::string_view bytes) = 0;
};

// Both throw FileFailure. A name that leads to anything but a plain file is refused before
// it could block or be harmed; a link is followed to the file it names, existing or not. A file
// that another running copy of the program holds open for its report is refused with
// heldElsewhereReason(), and nothing is written into it.
std::unique_ptr<DirectFile> openDirectFile(const std::string& name);
std::unique_ptr<ReplacementFile> openReplacementFile(const std::string& name);

// The file a name leads to after every link (the name itself when it is no link).
std::string linkTarget(const std::string& name);

// The key under which the channels know the file a target names: the file itself, so every
// spelling of it ("a.txt", "./a.txt", "A.TXT" on a folder that ignores case, a link) gives the
// same key. A file not made yet is known by its folder and its name there.
std::string heldKeyOf(const std::string& target);

// The reason given when another report holds the file, in this program or in another copy of it.
std::string heldElsewhereReason();
// The reason given when a program other than this one holds the file without sharing it (a text
// editor, a virus scanner: Windows calls that a sharing violation, the C runtime a denied access).
std::string heldByProgramReason();
// The file at name exists and cannot be opened for reading only because another program holds it
// so. Never on POSIX, where a lock does not keep a reader out.
bool isHeldByAnotherProgram(const std::string& name);
// Added to the reason when a failed block could not be taken back.
std::string mayBeCutReason();

// Signals a failing write would raise must not end the program: the failure is reported instead.
void ignoreWriteSignals();

// Why nothing but a plain file is taken, for the kind of thing found under the name.
enum class FileKind { Folder, Fifo, Socket, CharacterDevice, BlockDevice, Other };
std::string notAFileReason(FileKind kind);

}  // namespace vsk::detail
