#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <QLineEdit>
#include <QObject>
#include <QPushButton>

#include "forms/entry_list.h"
#include "forms/entry_strip.h"
#include "forms/form.h"
#include "forms/widgets.h"

namespace vsk::forms {

// A box filled by the code shows the start of its text, as a typed one does once the focus leaves.
inline void fillBox(QLineEdit* box, const std::string& text)
{
    box->setText(QString::fromStdString(text));
    box->setCursorPosition(0);
}

// One box of a list page and the entry's field it holds.
template <class Entry>
struct EntryField {
    QLineEdit* box;
    std::string Entry::*field;
};

// A list page's boxes over the entries of an opened report: the boxes show one entry, what the
// user types there changes it at once, and the strip under the page steps, removes and tells the
// place. A page that holds no stored entry gets no strip and looks as a fresh page does; its add
// button still collects the entries the page will write.
template <class Entry>
class EntryEditor {
public:
    EntryEditor(Form& page, EntryWords words, std::vector<EntryField<Entry>> fields, std::vector<Entry> stored,
                Stored kind = Stored::Editable)
        : fields_(std::move(fields)), list_(std::move(stored), kind)
    {
        if (list_.size() > 0) {
            strip_ = new EntryStrip(std::move(words), page.properties().clientWidth);
            page.addBelowClientArea(strip_);
            QObject::connect(strip_, &EntryStrip::previousClicked, &page, [this] { step(-1); });
            QObject::connect(strip_, &EntryStrip::nextClicked, &page, [this] { step(1); });
            QObject::connect(strip_, &EntryStrip::removeClicked, &page, [this] { removeShown(); });
        }
        for (const EntryField<Entry>& f : fields_)
            QObject::connect(f.box, &QLineEdit::textChanged, &page, [this] { takeBoxes(); });
        // A continued report goes on after what it holds; an opened one starts at its first entry.
        if (list_.written())
            list_.step(static_cast<long>(list_.size()));
        showCurrent();
    }
    EntryEditor(const EntryEditor&) = delete;
    EntryEditor& operator=(const EntryEditor&) = delete;

    // Called when the user changes the entries: an entry typed into, one removed, one added.
    void onEdit(std::function<void()> edited) { edited_ = std::move(edited); }

    const EntryList<Entry>& list() const { return list_; }
    const std::vector<Entry>& entries() const { return list_.entries(); }
    EntryStrip* strip() const { return strip_; }

    // What the boxes hold, as an entry.
    Entry boxes() const
    {
        Entry entry{};
        for (const EntryField<Entry>& f : fields_)
            entry.*f.field = textOf(f.box);
        return entry;
    }

    // The page's add button: what the boxes hold becomes a new last entry; the boxes keep it.
    // (A report being continued has written it already.)
    Entry add()
    {
        Entry entry = boxes();
        list_.add(entry);
        showCurrent();
        tellEdited();
        return entry;
    }

    void step(long by)
    {
        if (list_.step(by))
            showCurrent();
    }

    void removeShown()
    {
        if (list_.removeShown()) {
            showCurrent();
            tellEdited();
        }
    }

private:
    void takeBoxes()
    {
        if (!filling_ && list_.replaceShown(boxes()))
            tellEdited();
    }

    void tellEdited()
    {
        if (edited_)
            edited_();
    }

    void showCurrent()
    {
        filling_ = true;
        const Entry& shown = list_.shown();
        for (const EntryField<Entry>& f : fields_) {
            fillBox(f.box, shown.*f.field);
            f.box->setReadOnly(list_.isFixed());
        }
        filling_ = false;
        showPlace();
    }

    void showPlace()
    {
        if (strip_)
            strip_->showPlace(list_.current(), list_.size(), list_.isFixed());
    }

    std::vector<EntryField<Entry>> fields_;
    EntryList<Entry> list_;
    EntryStrip* strip_ = nullptr;
    bool filling_ = false;
    std::function<void()> edited_;
};

}  // namespace vsk::forms
