#pragma once

// Who commits which report: the operation that writes a report's last line commits it (close)
// before it returns, so a confirmation shown after it stands for a complete file.
//
//   caller                   writes through                         commits
//   -----------------------  -------------------------------------  ---------------------------------
//   Armory, save button      writeWeaponReport                      the writer, after its last line
//   Creatures, save button   writeCreatureReport                    the writer, after its last line
//   City pages 1 to 4        CityReport begin, add*, end*, finish   CityReport::finish
//   House pages 1 to 4       HouseReport begin, write*, addRoom,    HouseReport::finish
//                            finish
//   a wizard page closed     CityReport/HouseReport::abandon        abandon(): Direct keeps what it
//                                                                   holds, Replace drops the new one
//   the program's end        -                                      closeAll(), every channel of the set
//
// A Replace report reaches its file only at close; a Direct report holds what each flush
// handed over, and its close ends it.

#include <memory>
#include <set>
#include <vector>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "report/file_stamp.h"

namespace vsk {

namespace detail {
class DirectFile;
class ReplacementFile;
}  // namespace detail

// A report file could not be created, written or committed.
class ReportError : public std::runtime_error {
public:
    ReportError(std::string fileName, std::string reason);

    const std::string& fileName() const { return fileName_; }
    // The system's reason, in German.
    const std::string& reason() const { return reason_; }

private:
    std::string fileName_;
    std::string reason_;
};

// The files the editors' channels hold open right now. Two reports interleaved in one file
// would be corrupt, so a channel refuses a file that another channel of the same set holds.
// The set knows its channels too, so that the program's end closes them all.
class ReportChannel;
class HeldFiles {
public:
    bool holds(const std::string& key) const { return keys_.count(key) != 0; }
    void take(const std::string& key) { keys_.insert(key); }
    void release(const std::string& key) { keys_.erase(key); }

    void join(ReportChannel* channel) { channels_.push_back(channel); }
    void leave(ReportChannel* channel) { std::erase(channels_, channel); }
    const std::vector<ReportChannel*>& channels() const { return channels_; }

private:
    std::set<std::string> keys_;
    std::vector<ReportChannel*> channels_;
};

// One editor's report file: base name + ".txt", lines in Windows-1252 ended by CR LF.
class ReportChannel {
public:
    enum class Mode {
        // One-click editors: the whole report is put in place at close, or nothing changes,
        // so an earlier report of that name survives a failed save.
        Replace,
        // Wizards: written straight into the target; flush() after each block, so an
        // abandoned or interrupted wizard leaves exactly the lines written so far.
        Direct,
    };

    ReportChannel(Mode mode, HeldFiles& held);
    ~ReportChannel();
    ReportChannel(const ReportChannel&) = delete;
    ReportChannel& operator=(const ReportChannel&) = delete;

    // Creates or truncates baseName + ".txt". Refused while this channel is open, while
    // another channel holds that file, for a name with a control character and for anything
    // but a plain file (or a link to one, which is saved through).
    void open(const std::string& baseName);
    // text is UTF-8; it is written unchanged, one Windows-1252 byte per character.
    void writeLine(const std::string& text);
    // Hands everything written so far to the file system (Direct mode; a Replace report
    // reaches its file only at close).
    void flush();
    // Commits the file. After close returns the report is complete at its target.
    // Closing a closed channel does nothing. The channel is closed afterwards even when
    // close throws.
    void close();
    // Ends the report where the user left it, never throwing a Replace report's failure: a
    // Direct report keeps what was written (close); a Replace report (a wizard's opened report
    // written aside) is dropped, and the earlier file stays as it was.
    void abandon();
    // Closes every channel of this one's set (the program's every report file), each keeping
    // what was written; the first failure is thrown once all are closed.
    void closeAll();

    bool isOpen() const { return direct_ || replacement_; }
    Mode mode() const { return mode_; }
    // The set this channel belongs to: a report written aside on it (a wizard editing an opened
    // report) is refused a file that another channel holds, as this one is.
    HeldFiles& heldFiles() const { return held_; }
    // The file name of the open report ("" when closed).
    const std::string& fileName() const { return fileName_; }

    // The file this channel last committed, or the one its editor last read (remember): what
    // the editor may replace without asking. A wizard's file is remembered once it is closed.
    const FileStamp& lastFile() const { return lastFile_; }
    void remember(FileStamp stamp) { lastFile_ = std::move(stamp); }

private:
    void writeOut();
    [[noreturn]] void fail(const std::string& reason);
    void discard();

    Mode mode_;
    HeldFiles& held_;
    std::unique_ptr<detail::DirectFile> direct_;
    std::unique_ptr<detail::ReplacementFile> replacement_;
    std::string fileName_;  // as the user named it: baseName + ".txt"
    std::string heldKey_;
    std::string buffer_;  // Direct: lines not yet written; Replace: the whole report
    FileStamp lastFile_;
};

// Windows-1252 bytes of a UTF-8 text; a character Windows-1252 lacks becomes one '?'.
std::string toWindows1252(const std::string& utf8);
// The same, appended to out.
void appendWindows1252(std::string& out, std::string_view utf8);

// A German sentence for an errno value, for messages to the user; an unknown value is named
// by its number.
std::string germanReason(int error);

}  // namespace vsk
