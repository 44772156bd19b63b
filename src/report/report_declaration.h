#pragma once

// A report's lines declared once, as data, in the order they are written; the writer and the
// reader are both made from the declaration, so whatever is read writes the same bytes again.
//
//   Banner{kind}                        the first line of the kind's layout
//   Empty{n}                            n empty lines
//   Fixed{"HEADING:"}                   a line that never changes
//   line("LABEL: ", &S::field)          label + value; more fields with the literal between
//   line("LABEL: ", &S::a, "W+", &S::b, " Einheit")  them, and a unit after the last
//   text("LABEL: ", &S::field)          label + a multi-line text (its lines follow)
//   sentence(&S::check, "Satz.")        written only when the box is ticked (1)
//   choice(&S::value, {{1, …}, …})      the line of the value chosen; none for a value without one
//   note(&S::field)                     the text alone, written only when it is not empty
//   Page<S>(&S::entries, entryLines, okLines)  a wizard page: its entries, any number, then
//                                       the lines its Ok writes
//
// Sentences, choices without a line for 0 and notes that follow one another form a group that
// ends at an empty line; a note is the group's last line. A list entry and what follows the
// list never begin alike.

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "report/report_channel.h"
#include "report/report_lines.h"
#include "report/report_reading.h"

namespace vsk::report {

using detail::inQuotes;
using detail::LineMismatch;
using detail::LineRules;

// Where one text of the record lives.
template <class R>
class TextOf {
public:
    TextOf(std::string R::*member) : get_([member](R& r) -> std::string& { return r.*member; }) {}
    template <class Part>
    TextOf(Part R::*part, std::string Part::*member) : get_([part, member](R& r) -> std::string& { return (r.*part).*member; })
    {
    }
    explicit TextOf(std::function<std::string&(R&)> get) : get_(std::move(get)) {}

    std::string& in(R& r) const { return get_(r); }
    const std::string& in(const R& r) const { return get_(const_cast<R&>(r)); }

private:
    std::function<std::string&(R&)> get_;
};

// A field with the name a reason shows for it ("Vorname") in place of "…".
template <class R>
struct Named {
    TextOf<R> text;
    std::string_view name;
};
template <class R>
Named<R> named(std::string R::*member, std::string_view name)
{
    return {TextOf<R>(member), name};
}

struct Empty {
    int count;
};
struct Fixed {
    std::string_view text;
};
struct Banner {
    ReportKind kind;
};

class ForwardReader;

template <class R>
struct Line {
    enum class Kind { Banner, Empty, Fixed, Labelled, Text, Choice, Note };
    struct Field {
        TextOf<R> text;
        std::string after;  // the literal up to the next field; after the last, the unit
        std::string_view name;
    };

    Line(Banner b) : kind(Kind::Banner), reportKind(b.kind) {}
    Line(Empty e) : kind(Kind::Empty), count(e.count) {}
    Line(Fixed f) : kind(Kind::Fixed), literal(f.text) {}
    explicit Line(Kind k) : kind(k) {}

    Kind kind;
    ReportKind reportKind = ReportKind::Unknown;
    int count = 1;
    std::string literal;  // Fixed: the line; Labelled, Text: the label
    std::vector<Field> fields;
    int R::*choiceField = nullptr;
    std::vector<std::pair<int, Line>> alternatives;  // Choice: each a Fixed or Labelled line
    std::string description;                        // Choice: what a reason says is expected

    // May leave no line at all.
    bool isOptional() const
    {
        if (kind == Kind::Note)
            return true;
        if (kind != Kind::Choice)
            return false;
        for (const auto& alternative : alternatives)
            if (alternative.first == 0)
                return false;
        return true;
    }
    const Line* alternativeFor(int value) const
    {
        for (const auto& alternative : alternatives)
            if (alternative.first == value)
                return &alternative.second;
        return nullptr;
    }
    // What a reason says stands here.
    std::string expected() const
    {
        switch (kind) {
        case Kind::Empty: return "eine Leerzeile";
        case Kind::Fixed: return inQuotes(literal);
        case Kind::Labelled:
        case Kind::Text: {
            std::string shape = literal;
            for (const Field& field : fields)
                shape.append(field.name).append(field.after);
            return inQuotes(shape);
        }
        case Kind::Choice: return description.empty() ? alternatives.back().second.expected() : description;
        default: return "eine eigene Zeile";
        }
    }
    // Sets the texts and choices of this line back to what a fresh record holds.
    void clear(R& record) const
    {
        for (const Field& field : fields)
            field.text.in(record).clear();
        if (choiceField)
            record.*choiceField = 0;
        for (const auto& alternative : alternatives)
            alternative.second.clear(record);
    }
};

template <class T>
struct RecordOf;
template <class R>
struct RecordOf<std::string R::*> {
    using type = R;
};
template <class R>
struct RecordOf<TextOf<R>> {
    using type = R;
};
template <class R>
struct RecordOf<Named<R>> {
    using type = R;
};

namespace parts {

template <class R>
void add(Line<R>&)
{
}
template <class R, class... Rest>
void add(Line<R>& l, const char* literal, Rest... rest);
template <class R, class... Rest>
void add(Line<R>& l, TextOf<R> text, Rest... rest);
template <class R, class... Rest>
void add(Line<R>& l, std::string R::*member, Rest... rest);
template <class R, class... Rest>
void add(Line<R>& l, Named<R> field, Rest... rest);

template <class R, class... Rest>
void add(Line<R>& l, const char* literal, Rest... rest)
{
    l.fields.back().after += literal;
    add(l, rest...);
}
template <class R, class... Rest>
void add(Line<R>& l, TextOf<R> text, Rest... rest)
{
    l.fields.push_back({std::move(text), {}, "…"});
    add(l, rest...);
}
template <class R, class... Rest>
void add(Line<R>& l, std::string R::*member, Rest... rest)
{
    add(l, TextOf<R>(member), rest...);
}
template <class R, class... Rest>
void add(Line<R>& l, Named<R> field, Rest... rest)
{
    l.fields.push_back({std::move(field.text), {}, field.name});
    add(l, rest...);
}

}  // namespace parts

// label + fields, with the literals between them and after the last (a unit).
template <class First, class... Rest>
Line<typename RecordOf<First>::type> line(std::string_view label, First first, Rest... rest)
{
    using R = typename RecordOf<First>::type;
    Line<R> l(Line<R>::Kind::Labelled);
    l.literal = label;
    parts::add(l, first, rest...);
    return l;
}

// A text inside a part of the record: in(&CitySheet::specials, &CitySpecials::location).
template <class R, class Part>
TextOf<R> in(Part R::*part, std::string Part::*member)
{
    return TextOf<R>(part, member);
}

// label + a multi-line text, whose further lines follow as they are.
template <class R>
Line<R> text(std::string_view label, std::string R::*field)
{
    Line<R> l(Line<R>::Kind::Text);
    l.literal = label;
    l.fields.push_back({TextOf<R>(field), {}, "…"});
    return l;
}

template <class R>
Line<R> choice(int R::*field, std::vector<std::pair<int, Line<R>>> alternatives, std::string description = {})
{
    Line<R> l(Line<R>::Kind::Choice);
    l.choiceField = field;
    l.alternatives = std::move(alternatives);
    l.description = std::move(description);
    return l;
}

template <class R>
Line<R> sentence(int R::*check, std::string_view text)
{
    return choice<R>(check, {{1, Fixed{text}}});
}

template <class R>
Line<R> note(std::string R::*field)
{
    Line<R> l(Line<R>::Kind::Note);
    l.fields.push_back({TextOf<R>(field), {}, "…"});
    return l;
}

// The lines of a report, or of one part of it, in the order they are written.
template <class R>
class Lines {
public:
    Lines(std::initializer_list<Line<R>> lines) : lines_(lines)
    {
        for (std::size_t i = 0; i < lines_.size(); ++i)
            if (lines_[i].isOptional() && (i + 1 == lines_.size() || !lines_[i + 1].isOptional()) &&
                (i + 1 == lines_.size() || lines_[i + 1].kind != Line<R>::Kind::Empty))
                throw std::logic_error("optional lines must be followed by an empty line");
    }

    const std::vector<Line<R>>& items() const { return lines_; }
    std::size_t size() const { return lines_.size(); }
    const Line<R>& operator[](std::size_t i) const { return lines_[i]; }

    void clear(R& record) const
    {
        for (const Line<R>& item : lines_)
            item.clear(record);
    }

private:
    std::vector<Line<R>> lines_;
};

// The text of one line as written (a multi-line text makes several lines of the file).
template <class R>
std::string lineText(const Line<R>& item, const R& record)
{
    std::string text = item.literal;
    for (const auto& field : item.fields)
        text.append(field.text.in(record)).append(field.after);
    return text;
}

// Writes the lines of the record, each with one writeLine.
template <class R>
void writeLines(ReportChannel& channel, const Lines<R>& lines, const R& record)
{
    using K = typename Line<R>::Kind;
    for (const Line<R>& item : lines.items()) {
        switch (item.kind) {
        case K::Banner: channel.writeLine(bannerLine(item.reportKind)); break;
        case K::Empty:
            for (int k = 0; k < item.count; ++k)
                channel.writeLine({});
            break;
        case K::Fixed:
        case K::Labelled:
        case K::Text: channel.writeLine(lineText(item, record)); break;
        case K::Choice:
            if (const Line<R>* chosen = item.alternativeFor(record.*item.choiceField))
                channel.writeLine(lineText(*chosen, record));
            break;
        case K::Note:
            if (!item.fields[0].text.in(record).empty())
                channel.writeLine(item.fields[0].text.in(record));
            break;
        }
    }
}

// Reads declared lines from the lines of a file. Every failure is a LineMismatch.
class ForwardReader {
public:
    explicit ForwardReader(const LineRules& rules) : r_(rules) {}
    const LineRules& rules() const { return r_; }

    // Items [from, to), beginning at line i; returns the line after them.
    template <class R>
    std::size_t read(const Lines<R>& lines, std::size_t from, std::size_t to, std::size_t i, R& record) const
    {
        const auto& items = lines.items();
        for (std::size_t k = from; k < to;) {
            if (items[k].isOptional()) {
                std::size_t end = k;
                while (end < to && items[end].isOptional())
                    ++end;
                std::size_t runEnd = i;
                while (runEnd < r_.size() && !r_.isEmpty(runEnd))
                    ++runEnd;
                readGroup(items, k, end, i, runEnd, record);
                i = runEnd;
                k = end;
                continue;
            }
            i = readOne(items[k++], i, record);
        }
        return i;
    }
    template <class R>
    std::size_t read(const Lines<R>& lines, std::size_t i, R& record) const
    {
        return read(lines, 0, lines.size(), i, record);
    }

    // Items [from, to) read from the end up: the last of them ends on the line before end, and
    // none goes above bound. Returns the first line they take. An empty line too few blames
    // the line under them, which stands too early.
    template <class R>
    std::size_t readUp(const Lines<R>& lines, std::size_t from, std::size_t to, std::size_t end, std::size_t bound, R& record) const
    {
        const auto& items = lines.items();
        std::size_t at = end;
        const auto up = [&](const std::string& expected) {
            if (at <= bound)
                r_.mismatch(at == 0 ? 0 : at - 1, expected);
            return --at;
        };
        for (std::size_t k = to; k > from;) {
            const Line<R>& item = items[k - 1];
            if (item.isOptional()) {
                std::size_t start = k - 1;
                while (start > from && items[start - 1].isOptional())
                    --start;
                std::size_t first = at;
                while (first > bound && !r_.isEmpty(first - 1))
                    --first;
                readGroup(items, start, k, first, at, record);
                at = first;
                k = start;
                continue;
            }
            --k;
            switch (item.kind) {
            case Line<R>::Kind::Empty: {
                const std::size_t below = at;
                for (int n = 0; n < item.count; ++n) {
                    if (at <= bound || !r_.isEmpty(at - 1))
                        r_.mismatch(below, "eine Leerzeile");
                    --at;
                }
                break;
            }
            case Line<R>::Kind::Banner:
            case Line<R>::Kind::Text: throw std::logic_error("read from the end: lines of one line each only");
            default: readOne(item, up(item.expected()), record); break;
            }
        }
        return at;
    }

    // The pieces of a labelled line, or nothing when it does not fit.
    template <class R>
    std::optional<std::vector<std::string_view>> pieces(const Line<R>& item, std::size_t i) const
    {
        const auto value = r_.value(i, item.literal, item.fields.back().after);
        if (!value)
            return std::nullopt;
        std::vector<std::string_view> out;
        std::string_view rest = *value;
        try {
            for (std::size_t f = 0; f + 1 < item.fields.size(); ++f) {
                const auto [field, after] = r_.split(i, rest, item.fields[f].after, {});
                out.push_back(field);
                rest = after;
            }
        } catch (const LineMismatch&) {
            return std::nullopt;
        }
        out.push_back(rest);
        return out;
    }

    template <class R>
    bool fits(const Line<R>& item, std::size_t i) const
    {
        switch (item.kind) {
        case Line<R>::Kind::Fixed: return r_.isFixed(i, item.literal);
        case Line<R>::Kind::Labelled: return pieces(item, i).has_value();
        case Line<R>::Kind::Choice:
            for (const auto& alternative : item.alternatives)
                if (fits(alternative.second, i))
                    return true;
            return false;
        default: return false;
        }
    }

    template <class R>
    std::size_t readOne(const Line<R>& item, std::size_t i, R& record) const
    {
        using K = typename Line<R>::Kind;
        switch (item.kind) {
        case K::Banner: return i + 1;  // told apart before the reading began
        case K::Empty:
            r_.expectEmpty(i, static_cast<std::size_t>(item.count));
            return i + static_cast<std::size_t>(item.count);
        case K::Fixed: r_.expectFixed(i, item.literal); return i + 1;
        case K::Labelled: {
            const auto found = pieces(item, i);
            if (!found)
                r_.mismatch(i, item.expected());
            for (std::size_t f = 0; f < item.fields.size(); ++f)
                item.fields[f].text.in(record) = (*found)[f];
            return i + 1;
        }
        case K::Text: item.fields[0].text.in(record) = r_.expectValue(i, item.literal); return i + 1;
        case K::Choice:
            for (const auto& [value, alternative] : item.alternatives)
                if (fits(alternative, i)) {
                    readOne(alternative, i, record);
                    record.*item.choiceField = value;
                    return i + 1;
                }
            r_.mismatch(i, item.expected());
        case K::Note: item.fields[0].text.in(record) = r_.at(i); return i + 1;
        }
        return i;
    }

private:
    // The optional lines [from, to) of lines [i, end), none of them empty: each line is the next
    // of the group that fits it; a note takes only the last line.
    template <class R>
    void readGroup(const std::vector<Line<R>>& items, std::size_t from, std::size_t to, std::size_t i, std::size_t end, R& record) const
    {
        std::size_t next = from;
        for (std::size_t at = i; at < end; ++at) {
            bool taken = false;
            for (; next < to && !taken; ++next) {
                const Line<R>& item = items[next];
                taken = item.kind == Line<R>::Kind::Note ? at + 1 == end : fits(item, at);
                if (taken)
                    readOne(item, at, record);
            }
            if (!taken)
                r_.mismatch(at, groupExpected(items, from, to));
        }
    }

    template <class R>
    static std::string groupExpected(const std::vector<Line<R>>& items, std::size_t from, std::size_t to)
    {
        if (to - from == 1 && items[from].kind == Line<R>::Kind::Choice && !items[from].description.empty())
            return "eine Leerzeile oder " + items[from].description;
        std::string heading;
        for (std::size_t k = from; k-- > 0;)
            if (items[k].kind == Line<R>::Kind::Fixed) {
                heading = items[k].literal;
                break;
            }
        std::string expected = "eine Leerzeile oder einer der Sätze des Abschnitts " + inQuotes(heading) + " in ihrer Reihenfolge";
        if (items[to - 1].kind == Line<R>::Kind::Note)
            expected += ", danach höchstens eine eigene Zeile";
        return expected;
    }

    const LineRules& r_;
};

// A report of one piece (written in one go): read from both ends. The lines before the first
// multi-line text are read from the top, those after the last from the bottom up; the text
// takes what lies between. With two texts, the first ends where the lines between them first
// fit: whatever a later place would give, the same bytes come of it.
template <class R>
R readLines(const Lines<R>& lines, const LineRules& r, const std::vector<std::string_view>& fileLines)
{
    using K = typename Line<R>::Kind;
    const auto& items = lines.items();
    std::vector<std::size_t> texts;
    for (std::size_t k = 0; k < items.size(); ++k)
        if (items[k].kind == K::Text)
            texts.push_back(k);
    if (texts.empty() || texts.size() > 2)
        throw std::logic_error("a report read from both ends holds one or two multi-line texts");
    const ForwardReader reader(r);
    R record{};
    const std::size_t t0 = texts.front();
    const std::size_t t1 = texts.back();
    const std::size_t first = reader.read(lines, 0, t0, 0, record);
    const std::string_view firstText = r.expectValue(first, items[t0].literal);
    std::size_t last = first;
    std::string_view lastText = firstText;
    std::size_t firstEnd = first + 1;
    if (t1 != t0) {
        // Where the lines between the texts begin: the first of them that is not empty, so many
        // lines down.
        std::size_t lead = 0;
        std::size_t anchor = t0 + 1;
        while (anchor < t1 && items[anchor].kind == K::Empty)
            lead += static_cast<std::size_t>(items[anchor++].count);
        const R base = record;
        std::optional<LineMismatch> furthest;
        bool found = false;
        for (std::size_t q = first + 1; q + lead < r.size() && !found; ++q) {
            if (anchor < t1 && !reader.fits(items[anchor], q + lead))
                continue;
            R tried = base;
            try {
                const std::size_t at = reader.read(lines, t0 + 1, t1, q, tried);
                lastText = r.expectValue(at, items[t1].literal);
                last = at;
                firstEnd = q;
                record = std::move(tried);
                found = true;
            } catch (const LineMismatch& m) {
                if (!furthest || m.line > furthest->line)
                    furthest = m;
            }
        }
        if (!found) {
            if (furthest)
                throw *furthest;
            // Nowhere the lines between begin: say so where they would begin if the first
            // labelled line among them is still there, else after a one-line text.
            std::size_t offset = lead;
            std::size_t labelled = anchor;
            for (; labelled < t1 && items[labelled].kind != K::Labelled; ++labelled)
                offset += items[labelled].kind == K::Empty ? static_cast<std::size_t>(items[labelled].count) : 1;
            std::size_t q = first + 1;
            if (labelled < t1)
                for (std::size_t j = first + 1 + offset; j < r.size(); ++j)
                    if (r.startsWithLabel(j, items[labelled].literal)) {
                        q = j - offset;
                        break;
                    }
            R ignored = base;
            reader.read(lines, t0 + 1, t1, q, ignored);
            r.mismatch(q + lead, anchor < t1 ? items[anchor].expected() : items[t1].expected());
        }
    }
    // The lines after the last text, from the last line up; the closing line first, so that a
    // file that ends too soon is named as such.
    const std::size_t bound = last + 1;
    const std::size_t n = r.size();
    std::size_t to = items.size();
    if (to > t1 + 1 && items[to - 1].kind == K::Labelled) {
        const Line<R>& closing = items[to - 1];
        if (n <= bound || !reader.pieces(closing, n - 1)) {
            std::size_t empties = 0;
            while (n - empties > bound && r.isEmpty(n - 1 - empties))
                ++empties;
            if (n <= bound || empties > 0) {
                const Line<R>& before = items[to - 2];
                const std::size_t lead = before.kind == K::Empty ? static_cast<std::size_t>(before.count) : 0;
                r.mismatch(n, empties < lead ? "eine Leerzeile" : closing.expected());
            }
            r.mismatch(n - 1, closing.expected());
        }
    }
    const std::size_t tail = reader.readUp(lines, t1 + 1, to, n, bound, record);
    const std::size_t lastEnd = std::max(tail, bound);
    items[t1].fields[0].text.in(record) = detail::continuedText(lastText, fileLines, last + 1, lastEnd);
    if (t1 != t0)
        items[t0].fields[0].text.in(record) = detail::continuedText(firstText, fileLines, first + 1, firstEnd);
    return record;
}

// One page of a wizard: the entries it adds (none when entries is null), then the block its
// last button writes.
template <class R>
class Page {
public:
    explicit Page(const Lines<R>& block) : block_(&block) {}
    template <class Entry>
    Page(std::vector<Entry> R::*entries, const Lines<Entry>& entry, const Lines<R>& block)
        : block_(&block), list_(std::make_shared<Entries<Entry>>(entries, entry))
    {
    }

    const Lines<R>& block() const { return *block_; }
    bool hasList() const { return list_ != nullptr; }
    void writeEntries(ReportChannel& channel, const R& record) const { list_->write(channel, record); }
    // One entry at line i, added to the record; returns the line after it.
    std::size_t readEntry(const ForwardReader& reader, std::size_t i, R& record) const { return list_->read(reader, i, record); }

private:
    struct List {
        virtual ~List() = default;
        virtual void write(ReportChannel& channel, const R& record) const = 0;
        virtual std::size_t read(const ForwardReader& reader, std::size_t i, R& record) const = 0;
    };
    template <class Entry>
    struct Entries : List {
        Entries(std::vector<Entry> R::*e, const Lines<Entry>& l) : entries(e), lines(l) {}
        void write(ReportChannel& channel, const R& record) const override
        {
            for (const Entry& entry : record.*entries)
                writeLines(channel, lines, entry);
        }
        std::size_t read(const ForwardReader& reader, std::size_t i, R& record) const override
        {
            Entry entry{};
            i = reader.read(lines, i, entry);
            (record.*entries).push_back(std::move(entry));
            return i;
        }
        std::vector<Entry> R::*entries;
        const Lines<Entry>& lines;
    };

    const Lines<R>* block_;
    std::shared_ptr<const List> list_;
};

// What a wizard's sheet holds written, page by page: every page up to record.pagesWritten and
// the entries of the page after it.
template <class R>
void writePages(ReportChannel& channel, const std::vector<Page<R>>& pages, const R& record)
{
    for (std::size_t p = 0; p < pages.size() && p <= static_cast<std::size_t>(record.pagesWritten); ++p) {
        if (pages[p].hasList())
            pages[p].writeEntries(channel, record);
        if (p < static_cast<std::size_t>(record.pagesWritten))
            writeLines(channel, pages[p].block(), record);
    }
}

// A wizard's report from the top: the first page's lines must all be there; after that, a file
// that ends (or holds only empty lines) at a page's end or an entry's end, or within the lines
// of one that were not all written, stopped there. Lines after the last page are refused.
template <class R>
R readPages(const std::vector<Page<R>>& pages, const LineRules& r)
{
    const ForwardReader reader(r);
    R record{};
    const auto restIsBlank = [&r](std::size_t i) {
        for (; i < r.size(); ++i)
            if (!r.isEmpty(i))
                return false;
        return true;
    };
    std::size_t i = reader.read(pages[0].block(), 0, record);
    record.pagesWritten = 1;
    for (std::size_t p = 1; p < pages.size(); ++p) {
        std::optional<LineMismatch> entryMismatch;
        if (pages[p].hasList())
            while (!restIsBlank(i)) {
                try {
                    i = pages[p].readEntry(reader, i, record);
                } catch (const LineMismatch& m) {
                    entryMismatch = m;
                    break;
                }
            }
        if (restIsBlank(i))
            return record;
        try {
            i = reader.read(pages[p].block(), i, record);
            record.pagesWritten = static_cast<int>(p + 1);
        } catch (const LineMismatch& m) {
            LineMismatch named = m;
            if (entryMismatch && entryMismatch->line > m.line)
                named = *entryMismatch;
            else if (entryMismatch && entryMismatch->line == m.line)
                named.expected = entryMismatch->expected + " oder " + m.expected;
            if (named.line < r.size())
                throw named;
            pages[p].block().clear(record);  // a page not written to its end is not written
            return record;
        }
    }
    if (r.lenient() ? !restIsBlank(i) : i < r.size())
        r.mismatch(i, "das Ende der Datei");
    return record;
}

}  // namespace vsk::report
