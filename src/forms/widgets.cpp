#include "forms/widgets.h"

#include <algorithm>
#include <limits>
#include <memory>

#include <QItemDelegate>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTextCursor>
#include <QTextDocument>
#include <QValidator>
#include <QWheelEvent>

namespace vsk::forms {

namespace {

// Unicode's control characters (Cc): U+0000 to U+001F and U+007F to U+009F.
bool isControl(QChar c)
{
    const char16_t u = c.unicode();
    return u < 0x20 || (u >= 0x7f && u <= 0x9f);
}

// A line break or a control character other than TAB, which a single-line box never keeps.
bool foreign(QChar c)
{
    return (isControl(c) && c != QLatin1Char('\t')) || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// The validator is the one hook every change of a line edit passes, the code's setText included.
class SingleLineRule : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override
    {
        // Runs on every keystroke: a box of 100 KB must not be copied each time.
        if (std::none_of(input.cbegin(), input.cend(), foreign))
            return Acceptable;
        pos = static_cast<int>(singleLine(input.left(pos)).size());
        input = singleLine(input);
        return Acceptable;
    }
};

// The platform's edit boxes draw their glyphs side by side, without kerning or ligatures; Qt
// would shape the whole line anew on every key, which for a pasted 100 KB line is most of the
// time a key takes.
void drawPlain(QWidget* edit)
{
    if (edit->font().styleStrategy() & QFont::PreferNoShaping)
        return;
    // A box without a font of its own (a combo's) sets only the strategy, so it still takes
    // every other attribute from its parent.
    QFont font = edit->testAttribute(Qt::WA_SetFont) ? edit->font() : QFont();
    font.setStyleStrategy(QFont::StyleStrategy(edit->font().styleStrategy() | QFont::PreferNoShaping));
    edit->setFont(font);
}

// A form sets a control's font after building it; the box keeps drawing plain.
class PlainGlyphs : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FontChange)
            drawPlain(static_cast<QWidget*>(watched));
        return false;
    }
};

void lift(QLineEdit* edit)
{
    edit->setMaxLength(std::numeric_limits<int>::max());
    edit->setValidator(new SingleLineRule(edit));
    drawPlain(edit);
    edit->installEventFilter(new PlainGlyphs(edit));
}

bool hasContent(const QMimeData* source)
{
    return source && !source->formats().isEmpty();
}

// The list draws a TAB as a gap so wide that the entry gets cut short; it shows as a space.
class ListEntry : public QItemDelegate {
public:
    using QItemDelegate::QItemDelegate;

protected:
    void drawDisplay(QPainter* painter, const QStyleOptionViewItem& option, const QRect& rect,
                     const QString& text) const override
    {
        QItemDelegate::drawDisplay(painter, option, rect, QString(text).replace(QLatin1Char('\t'), QLatin1Char(' ')));
    }
};

// What the style draws for a check box or option button, with a mark no taller than the control.
bool paintFitted(QWidget* button, const QStyleOptionButton& option, QStyle::SubElement markElement,
                 QStyle::PrimitiveElement markPrimitive, QStyle::SubElement contentsElement,
                 QStyle::SubElement focusElement, QStyle::ControlElement labelElement)
{
    QStyle* style = button->style();
    QStyleOptionButton mark = option;
    mark.rect = style->subElementRect(markElement, &option, button);
    if (mark.rect.height() <= button->height() && mark.rect.top() >= 0)
        return false;
    const int side = button->height();
    mark.rect = QRect(mark.rect.left(), 0, side, side);
    QStylePainter painter(button);
    painter.drawPrimitive(markPrimitive, mark);
    QStyleOptionButton label = option;
    label.rect = style->subElementRect(contentsElement, &option, button);
    painter.drawControl(labelElement, label);
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(option);
        focus.rect = style->subElementRect(focusElement, &option, button);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
    return true;
}

// Every line break a text document can hold: typed, a pasted line or paragraph separator, the
// marks of a frame's start and end.
bool isLineBreak(char16_t c)
{
    return c == u'\n' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator || c == 0xFDD0 || c == 0xFDD1;
}

}  // namespace

void CheckBox::paintEvent(QPaintEvent* event)
{
    QStyleOptionButton option;
    initStyleOption(&option);
    if (!paintFitted(this, option, QStyle::SE_CheckBoxIndicator, QStyle::PE_IndicatorCheckBox, QStyle::SE_CheckBoxContents,
                     QStyle::SE_CheckBoxFocusRect, QStyle::CE_CheckBoxLabel))
        QCheckBox::paintEvent(event);
}

void OptionButton::paintEvent(QPaintEvent* event)
{
    QStyleOptionButton option;
    initStyleOption(&option);
    if (!paintFitted(this, option, QStyle::SE_RadioButtonIndicator, QStyle::PE_IndicatorRadioButton,
                     QStyle::SE_RadioButtonContents, QStyle::SE_RadioButtonFocusRect, QStyle::CE_RadioButtonLabel))
        QRadioButton::paintEvent(event);
}

QString singleLine(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\r')) {
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
            out += QLatin1Char(' ');
        } else if (c == QLatin1Char('\n') || c == QChar::LineSeparator || c == QChar::ParagraphSeparator) {
            out += QLatin1Char(' ');
        } else if (!foreign(c)) {
            out += c;
        }
    }
    return out;
}

TextBox::TextBox(const QString& text, QWidget* parent) : QLineEdit(parent)
{
    lift(this);
    setText(text);
}

MultiLineTextBox::MultiLineTextBox(const QString& text, QWidget* parent) : QPlainTextEdit(text, parent) {}

bool MultiLineTextBox::canInsertFromMimeData(const QMimeData* source) const
{
    return hasContent(source) && QPlainTextEdit::canInsertFromMimeData(source);
}

void MultiLineTextBox::insertFromMimeData(const QMimeData* source)
{
    if (!hasContent(source))
        return;
    if (!source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    // Line breaks and TABs come in as they are; other control characters (a NUL among them)
    // would reach the report as bytes no text file holds.
    QString text = source->text();
    text.removeIf([](QChar c) {
        return isControl(c) && c != QLatin1Char('\t') && c != QLatin1Char('\n') && c != QLatin1Char('\r');
    });
    QMimeData cleaned;
    cleaned.setText(text);
    QPlainTextEdit::insertFromMimeData(&cleaned);
}

QMimeData* MultiLineTextBox::createMimeDataFromSelection() const
{
    auto* mime = new QMimeData;
    QString text = textCursor().selectedText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n')).replace(QChar::LineSeparator, QLatin1Char('\n'));
    mime->setText(text);
    return mime;
}

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    lift(lineEdit());
    setItemDelegate(new ListEntry(this));
    connect(this, &QComboBox::currentIndexChanged, this, &ComboBox::showStartOfText);
}

void ComboBox::wheelEvent(QWheelEvent* event)
{
    if (hasFocus())
        QComboBox::wheelEvent(event);
    else
        event->ignore();
}

void ComboBox::showStartOfText()
{
    // An entry with a TAB is shown from its start, not scrolled to the cursor behind the wide gap
    // the TAB makes; it stays selected, as a chosen entry is. Other entries keep Qt's ways.
    const QString text = lineEdit()->text();
    if (!text.contains(QLatin1Char('\t')))
        return;
    const auto length = static_cast<int>(text.size());
    lineEdit()->setSelection(length, -length);
}

void Label::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

void Label::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}

void Frame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QFontMetrics metrics(font());
    const QRect border = rect().adjusted(0, metrics.height() / 2, -1, -1);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(border.adjusted(0, 0, -1, -1));
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(border.adjusted(1, 1, 0, 0));
    if (title().isEmpty())
        return;
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic;
    const QRect caption = metrics.boundingRect(QRect(8, 0, width() - 16, metrics.height()), flags, title())
                              .adjusted(-2, 0, 2, 0);
    painter.fillRect(caption, palette().window());
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(caption.adjusted(2, 0, -2, 0), flags, title());
}

void Frame::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

void Frame::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (rect().contains(event->position().toPoint()))
        emit clicked();
}

Shape::Shape(Form form, QPoint from, QPoint to, QColor colour, int width, QWidget* parent)
    : QWidget(parent), form_(form), from_(from), to_(to), colour_(colour), width_(width)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const int pad = width_;
    setGeometry(QRect(from_, to_).normalized().adjusted(-pad, -pad, pad, pad));
}

void Shape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QPen pen(colour_);
    pen.setWidth(width_);
    painter.setPen(pen);
    const QPoint origin = pos();
    if (form_ == Form::Rectangle)
        // A stroked rectangle covers one pixel more than its size each way: the outline covers
        // exactly the pixels from one corner up to, not including, the other.
        painter.drawRect(QRect(from_ - origin, QSize(to_.x() - from_.x() - 1, to_.y() - from_.y() - 1)));
    else
        painter.drawLine(from_ - origin, to_ - origin);
}

std::string textOf(const QLineEdit* box)
{
    return box->text().toStdString();
}

std::string textOf(const QPlainTextEdit* box)
{
    return multiLineText(box);
}

std::string textOf(const QComboBox* box)
{
    return box->currentText().toStdString();
}

namespace {

// Qt builds a document of many thousand paragraphs slowly (a description of 1 MiB, 15,000
// lines: some 40 ms). In so long a text every 16 lines share one paragraph, split by line
// separators, which show as line breaks and are saved as CR LF like any other.
constexpr qsizetype kManyLines = 1024;
constexpr int kLinesPerParagraph = 16;

// A box's document filled anew piece by piece, as its setPlainText does with one piece: one
// edit, the undo history reset, the cursor at the top at the end.
class DocumentFilling {
public:
    DocumentFilling(QPlainTextEdit* box, qsizetype lineFeeds)
        : box_(box), document_(box->document()), undo_(document_->isUndoRedoEnabled()), cursor_(document_),
          grouped_(lineFeeds > kManyLines)
    {
        document_->setUndoRedoEnabled(false);
        cursor_.beginEditBlock();
        document_->clear();
    }
    ~DocumentFilling()
    {
        cursor_.endEditBlock();
        document_->setUndoRedoEnabled(undo_);
        box_->setTextCursor(QTextCursor(document_));
    }
    DocumentFilling(const DocumentFilling&) = delete;
    DocumentFilling& operator=(const DocumentFilling&) = delete;

    // Each CR dropped, each LF a paragraph's end or, grouped, a line separator: in the piece's
    // own buffer, a second copy of a long text costs more than the pass.
    void add(QString piece)
    {
        char16_t* const begin = reinterpret_cast<char16_t*>(piece.data());
        char16_t* const end = begin + piece.size();
        char16_t* out = begin;
        for (const char16_t* in = begin; in != end; ++in) {
            const char16_t c = *in;
            if (c > u'\r') {
                *out++ = c;
            } else if (c == u'\n' && grouped_ && ++line_ != kLinesPerParagraph) {
                *out++ = QChar::LineSeparator;
            } else if (c != u'\r') {
                if (c == u'\n')
                    line_ = 0;
                *out++ = c;
            }
        }
        piece.truncate(out - begin);
        cursor_.insertText(piece);
    }

private:
    QPlainTextEdit* box_;
    QTextDocument* document_;
    bool undo_;
    QTextCursor cursor_;
    bool grouped_;
    int line_ = 0;
};

}  // namespace

void setMultiLineText(QPlainTextEdit* box, QString text)
{
    DocumentFilling filling(box, std::count(text.cbegin(), text.cend(), QLatin1Char('\n')));
    filling.add(std::move(text));
}

void setMultiLineText(QPlainTextEdit* box, std::string_view utf8)
{
    // Decoded a piece at a time, each ending after a LF (never inside a character): a long
    // text needs no second copy of itself beside the document's.
    constexpr std::size_t kPiece = 64 * 1024;
    DocumentFilling filling(box, std::count(utf8.begin(), utf8.end(), '\n'));
    for (std::size_t from = 0; from < utf8.size();) {
        std::size_t to = utf8.size();
        if (to - from > kPiece)
            if (const std::size_t lf = utf8.find('\n', from + kPiece); lf != std::string_view::npos)
                to = lf + 1;
        filling.add(QString::fromUtf8(utf8.data() + from, static_cast<qsizetype>(to - from)));
        from = to;
    }
}

int checkValueOf(const QCheckBox* box)
{
    return box->isChecked() ? 1 : 0;
}

std::string multiLineText(const QPlainTextEdit* box)
{
    // The raw text, not toPlainText: that one turns a typed no-break space into a plain one.
    QString raw = box->document()->toRawText();
    // Every kind of line break the document holds becomes one LF, then Qt encodes, then each LF
    // becomes CR LF. Built by appending the text piece by piece as a QString instead, a 1 MiB
    // description took 4.5 ms to read out of the form, more than the whole report's writing.
    std::replace_if(raw.begin(), raw.end(), [](QChar c) { return isLineBreak(c.unicode()); }, QLatin1Char('\n'));
    const QByteArray utf8 = raw.toUtf8();
    const std::string_view all(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    std::string text;
    text.reserve(all.size() + static_cast<std::size_t>(raw.count(QLatin1Char('\n'))));
    std::size_t from = 0;
    for (std::size_t lf = all.find('\n'); lf != std::string_view::npos; lf = all.find('\n', from)) {
        text.append(all.substr(from, lf - from)).append("\r\n");
        from = lf + 1;
    }
    text.append(all.substr(from));
    return text;
}

}  // namespace vsk::forms
