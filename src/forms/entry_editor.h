#pragma once

#include <cstddef>
#include <functional>
#include <stdexcept>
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
        for (const EntryField<Entry>& f : fields_)
            boxes_.push_back(f.box);
        begin(page, std::move(words));
    }
    // The boxes are the page's declared rows that hold the entry's fields: the page shows and
    // reads an entry as it does any sheet of its own.
    EntryEditor(Form& page, EntryWords words, std::vector<Entry> stored, Stored kind = Stored::Editable)
        : page_(&page), list_(std::move(stored), kind)
    {
        for (QWidget* control : page.holdersOf<Entry>()) {
            auto* box = qobject_cast<QLineEdit*>(control);
            if (!box)
                throw std::logic_error("a list page holds an entry's field in a control other than a text box: " +
                                       control->objectName().toStdString());
            boxes_.push_back(box);
        }
        begin(page, std::move(words));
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
        if (page_)
            return page_->sheetOf<Entry>();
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
    void begin(Form& page, EntryWords words)
    {
        if (list_.size() > 0) {
            strip_ = new EntryStrip(std::move(words), page.properties().clientWidth);
            page.addBelowClientArea(strip_);
            QObject::connect(strip_, &EntryStrip::previousClicked, &page, [this] { step(-1); });
            QObject::connect(strip_, &EntryStrip::nextClicked, &page, [this] { step(1); });
            QObject::connect(strip_, &EntryStrip::removeClicked, &page, [this] { removeShown(); });
        }
        for (QLineEdit* box : boxes_)
            QObject::connect(box, &QLineEdit::textChanged, &page, [this] { takeBoxes(); });
        // A continued report goes on after what it holds; an opened one starts at its first entry.
        if (list_.written())
            list_.step(static_cast<long>(list_.size()));
        showCurrent();
    }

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
        if (page_)
            page_->showSheet(shown);
        for (const EntryField<Entry>& f : fields_)
            fillBox(f.box, shown.*f.field);
        for (QLineEdit* box : boxes_)
            box->setReadOnly(list_.isFixed());
        filling_ = false;
        showPlace();
    }

    void showPlace()
    {
        if (strip_)
            strip_->showPlace(list_.current(), list_.size(), list_.isFixed());
    }

    Form* page_ = nullptr;  // the page's declared rows hold the fields (else fields_ names them)
    std::vector<EntryField<Entry>> fields_;
    std::vector<QLineEdit*> boxes_;
    EntryList<Entry> list_;
    EntryStrip* strip_ = nullptr;
    bool filling_ = false;
    std::function<void()> edited_;
};

}  // namespace vsk::forms
