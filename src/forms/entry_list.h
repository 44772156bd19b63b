#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace vsk::forms {

// The entries of one list page of a wizard editing a saved report (temples, businesses, rooms),
// in file order, and the one the page's boxes show. The place after the last entry is the new
// entry: what the boxes hold there is a draft that the page's add button appends.
//
// The entries of a report being continued are in its file already, and so is every entry added
// to it: they are shown, never changed or removed.
enum class Stored { Editable, Written };

template <class Entry>
class EntryList {
public:
    explicit EntryList(std::vector<Entry> stored = {}, Stored kind = Stored::Editable)
        : entries_(std::move(stored)), written_(kind == Stored::Written)
    {
    }

    const std::vector<Entry>& entries() const { return entries_; }
    std::size_t size() const { return entries_.size(); }
    // 0 to size(); size() is the new entry.
    std::size_t current() const { return current_; }
    bool atNew() const { return current_ == entries_.size(); }
    bool isFixed() const { return written_ && !atNew(); }
    bool written() const { return written_; }
    // The entry shown: a stored one, or the draft.
    const Entry& shown() const { return atNew() ? draft_ : entries_[current_]; }

    bool canStepBack() const { return current_ > 0; }
    bool canStepOn() const { return current_ < entries_.size(); }
    bool canRemove() const { return !atNew() && !isFixed(); }

    // Moves by `by` places, stopping at the first entry and at the new one; false when it stayed.
    bool step(long by)
    {
        long to = static_cast<long>(current_) + by;
        if (to < 0)
            to = 0;
        if (to > static_cast<long>(entries_.size()))
            to = static_cast<long>(entries_.size());
        if (static_cast<std::size_t>(to) == current_)
            return false;
        current_ = static_cast<std::size_t>(to);
        return true;
    }

    // What the boxes now hold becomes the entry shown (the draft at the new place); a fixed entry
    // stays as it is, and false says so.
    bool replaceShown(Entry entry)
    {
        if (isFixed())
            return false;
        (atNew() ? draft_ : entries_[current_]) = std::move(entry);
        return true;
    }

    // The entry shown goes; the one after it (or the new entry) is shown instead.
    bool removeShown()
    {
        if (!canRemove())
            return false;
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(current_));
        return true;
    }

    // A new entry after the last; the place shown stays, the new entry's place too.
    void add(Entry entry)
    {
        const bool wasAtNew = atNew();
        entries_.push_back(std::move(entry));
        if (wasAtNew)
            current_ = entries_.size();
    }

private:
    std::vector<Entry> entries_;
    bool written_;
    std::size_t current_ = 0;
    Entry draft_{};
};

}  // namespace vsk::forms
