#include "forms/form.h"

#include <algorithm>
#include <stdexcept>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include "forms/form_registry.h"
#include "forms/keys.h"
#include "forms/widgets.h"
#include "platform/fonts.h"

namespace vsk::forms {

namespace {

// Position and size are rounded separately, so an edge can land a pixel away from the rounded sum:
// left 8 and width 8 give 1 + 1 = 2, while px(16) is 1.
QRect twipsRect(const Control& c)
{
    return QRect(px(c.left), px(c.top), px(c.width), px(c.height));
}

bool takesFocus(Kind kind)
{
    switch (kind) {
    case Kind::TextBox:
    case Kind::MultiLineTextBox:
    case Kind::ComboBox:
    case Kind::CheckBox:
    case Kind::OptionButton:
    case Kind::CommandButton:
    case Kind::PictureButton:
        return true;
    default:
        return false;
    }
}

Qt::Alignment horizontal(Align align)
{
    switch (align) {
    case Align::Right:
        return Qt::AlignRight;
    case Align::Center:
        return Qt::AlignHCenter;
    case Align::Left:
        break;
    }
    return Qt::AlignLeft;
}

QFont withRules(QFont font)
{
    // Hinted in height only, as fontconfig's own choice on Linux: the letters keep the face's own
    // widths and spacing, which full hinting rounds into touching pairs ("rn", "ll") at 10 px.
    font.setHintingPreference(QFont::PreferVerticalHinting);
    if (platform::faceRules().outlineOnly)
        font.setStyleStrategy(QFont::ForceOutline);
    return font;
}

QFont fontOf(const Font& font)
{
    QFont result = standardFont();
    if (font.family)
        result = withRules(QFont(QString::fromUtf8(font.family)));
    if (font.points > 0)
        result.setPointSizeF(font.points);
    else if (font.family)
        result.setPointSizeF(standardFont().pointSizeF());
    result.setBold(font.bold);
    result.setUnderline(font.underline);
    return result;
}

// When this is false, add() sets no font and the widget goes on inheriting its container's.
bool hasOwnFont(const Font& font)
{
    return font.family || font.points > 0 || font.bold || font.underline;
}

bool isShape(Kind kind)
{
    return kind == Kind::Rectangle || kind == Kind::Line;
}

// One builder for each kind of control: the widget with what its kind and the Other column give it.
// Name, font, geometry, focus and the rest that every kind shares are the form's to add.
using Builder = QWidget* (*)(const Control& c, const QString& caption, QWidget* container);

QWidget* buildLabel(const Control& c, const QString& caption, QWidget* container)
{
    auto* label = new Label(caption, container);
    // A self-sizing label must not wrap, or adjustSize() in add() would fold the text into several
    // lines instead of widening the label.
    label->setWordWrap(c.other.wordWrap && !c.other.autoSize);
    label->setAlignment(horizontal(c.other.align) | Qt::AlignTop);
    // Qt guesses the format by default and would render a text that looks like HTML as markup.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QWidget* buildTextBox(const Control& c, const QString& caption, QWidget* container)
{
    auto* edit = new TextBox(caption, container);
    edit->setAlignment(horizontal(c.other.align) | Qt::AlignVCenter);
    return edit;
}

QWidget* buildMultiLineTextBox(const Control&, const QString& caption, QWidget* container)
{
    auto* edit = new MultiLineTextBox(caption, container);
    edit->setTabChangesFocus(true);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return edit;
}

QWidget* buildComboBox(const Control& c, const QString& caption, QWidget* container)
{
    auto* combo = new ComboBox(container);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    combo->setProperty("vskSorted", c.other.sorted);
    for (std::size_t i = 0; i < c.other.items.size(); ++i)
        combo->addItem(QString::fromUtf8(c.other.items[i]), static_cast<int>(i));
    // The caption is the text shown before anything is chosen.
    combo->setCurrentIndex(-1);
    combo->setEditText(caption);
    return combo;
}

QWidget* buildCheckBox(const Control&, const QString& caption, QWidget* container)
{
    return new CheckBox(caption, container);
}

QWidget* buildOptionButton(const Control&, const QString& caption, QWidget* container)
{
    return new OptionButton(caption, container);
}

QWidget* buildFrame(const Control&, const QString& caption, QWidget* container)
{
    return new Frame(caption, container);
}

// A picture button shows no caption; add() uses the caption as its accessible name instead. A
// command button that has a picture shows both.
QWidget* buildButton(const Control& c, const QString& caption, QWidget* container)
{
    auto* button = new QPushButton(c.kind == Kind::PictureButton ? QString() : caption, container);
    // A focused button takes Enter as well as Space, and no button is the default.
    button->setAutoDefault(true);
    if (c.other.picture) {
        button->setIcon(pictures::icon(*c.other.picture));
        button->setIconSize(QSize(32, 32));
    }
    return button;
}

QWidget* buildImage(const Control& c, const QString&, QWidget* container)
{
    auto* image = new Label(container);
    if (c.other.picture)
        image->setPixmap(pictures::pixmap(*c.other.picture, 32));
    image->setScaledContents(c.other.stretch);
    image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (c.kind == Kind::PictureBox)
        image->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return image;
}

// Takes two corners rather than a size, so right and bottom are rounded once from the sum. add()
// sets no geometry on shapes, so the position has to be passed here.
QWidget* buildRectangle(const Control& c, const QString&, QWidget* container)
{
    return new Shape(Shape::Form::Rectangle, QPoint(px(c.left), px(c.top)), QPoint(px(c.left + c.width), px(c.top + c.height)),
                     QColor::fromRgb(c.other.rgb), c.other.lineWidth, container);
}

QWidget* buildLine(const Control& c, const QString&, QWidget* container)
{
    // The table's left, top, width and height hold the line's two ends.
    return new Shape(Shape::Form::Line, QPoint(px(c.left), px(c.top)), QPoint(px(c.width), px(c.height)),
                     QColor::fromRgb(c.other.rgb), c.other.lineWidth, container);
}

// The switch has no default, so a compiler can warn when a new Kind is left out. The throw catches
// values outside the enumeration.
Builder builderFor(Kind kind)
{
    switch (kind) {
    case Kind::Label:
        return buildLabel;
    case Kind::TextBox:
        return buildTextBox;
    case Kind::MultiLineTextBox:
        return buildMultiLineTextBox;
    case Kind::ComboBox:
        return buildComboBox;
    case Kind::CheckBox:
        return buildCheckBox;
    case Kind::OptionButton:
        return buildOptionButton;
    case Kind::Frame:
        return buildFrame;
    case Kind::CommandButton:
    case Kind::PictureButton:
        return buildButton;
    case Kind::Image:
    case Kind::PictureBox:
        return buildImage;
    case Kind::Rectangle:
        return buildRectangle;
    case Kind::Line:
        return buildLine;
    }
    throw std::logic_error("control of an unknown kind");
}

// Qt::Tool keeps the window off the taskbar. For a fixed dialog, CustomizeWindowHint switches off
// the default decorations, so just the title, system menu and close button named here remain, with
// no minimize or maximize button.
Qt::WindowFlags flagsFor(const FormProperties& properties)
{
    Qt::WindowFlags flags = properties.showInTaskbar ? Qt::Window : Qt::Tool;
    switch (properties.border) {
    case Border::Sizable:
        break;
    case Border::FixedDialog:
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        break;
    case Border::None:
        flags |= Qt::FramelessWindowHint;
        break;
    }
    return flags;
}

}  // namespace

namespace {

// The system has the face itself, not a substitute: what it draws for the name is that face.
// Asked at a size no form uses: Qt keeps what it found for a request, and a form's request
// must be answered anew once the substitutions are in place.
bool hasFace(const QString& face)
{
    QFont font = withRules(QFont(face));
    font.setPixelSize(97);
    return !face.isEmpty() && QFontInfo(font).family().compare(face, Qt::CaseInsensitive) == 0;
}

bool isDecorative(const QString& face)
{
    const QString decorative = QString::fromStdString(platform::faceRules().decorative);
    return face.compare(decorative, Qt::CaseInsensitive) == 0;
}

// The system's default sans face: the one it names for its own texts, or the first of the rules'
// it has; where it has none of them, a face for Latin text that is not the decorative one
// (sorted, so every start takes the same).
QString defaultSans()
{
    QStringList faces{QFontDatabase::systemFont(QFontDatabase::GeneralFont).family()};
    for (const std::string& face : platform::faceRules().defaultSans)
        faces.append(QString::fromStdString(face));
    for (const QString& face : faces)
        if (!isDecorative(face) && hasFace(face))
            return face;
    for (const QString& face : QFontDatabase::families(QFontDatabase::Latin))
        if (!isDecorative(face) && !QFontDatabase::isPrivateFamily(face) && hasFace(face))
            return face;
    return faces.front();
}

}  // namespace

namespace {

// A button's caption is drawn in the button's whole height. Windows' style clips it to the button
// inside its frame, which in the tables' 17 px buttons cuts the descenders ("hinzufügen").
class WholeCaptions : public QProxyStyle {
public:
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const override
    {
        if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option); button && element == CE_PushButtonLabel) {
            QStyleOptionButton whole = *button;
            const int inset = button->rect.top() - (widget ? widget->rect().top() : button->rect.top());
            whole.rect.adjust(0, -inset, 0, inset);
            QProxyStyle::drawControl(element, &whole, painter, widget);
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

}  // namespace

void installFontSubstitutions()
{
    QApplication::setStyle(new WholeCaptions);
    const QString programFolder = QCoreApplication::applicationDirPath();
    for (const std::string& file : platform::bundledFontFiles(programFolder.toStdString()))
        QFontDatabase::addApplicationFont(QString::fromStdString(file));
    const QString fallback = defaultSans();
    for (const auto& [family, standIns] : platform::faceRules().standIns) {
        const QString asked = QString::fromStdString(family);
        QStringList faces;
        for (const std::string& face : standIns)
            faces.append(QString::fromStdString(face));
        // Ordinary text never ends in the decorative face, which may be the only one the system
        // has: the first face of the rules the system has, or its default sans face.
        if (!faces.contains(QString::fromStdString(platform::faceRules().decorative))) {
            const auto found = std::find_if(faces.begin(), faces.end(), hasFace);
            faces = QStringList{found != faces.end() ? *found : fallback};
        }
        QFont::removeSubstitutions(asked);
        QFont::insertSubstitutions(asked, faces);
    }
    // Menus and message boxes take the application's face; where the system names one it lacks,
    // the default sans face.
    QFont application = QApplication::font();
    if (!hasFace(application.family()) || isDecorative(QFontInfo(application).family())) {
        application.setFamily(fallback);
        QApplication::setFont(application);
    }
}

QFont standardFont()
{
    // Looked up once: the faces the system has do not change while the program runs.
    static const QString face = [] {
        for (const std::string& name : platform::faceRules().standardFaces) {
            const QString candidate = QString::fromStdString(name);
            if (hasFace(candidate))
                return candidate;
        }
        return defaultSans();
    }();
    QFont font = withRules(QFont(face));
    font.setPointSizeF(platform::faceRules().standardPoints);
    return font;
}

Form::Form(const FormProperties& properties, const ControlTable& controls, QWidget* parent)
    : QWidget(parent, flagsFor(properties)), name_(QString::fromUtf8(properties.name)), properties_(properties), client_(new QWidget(this))
{
    installKeyRules();
    setObjectName(name_);
    // Qt leaves tool windows (forms kept out of the taskbar) out of the last-window rule;
    // here every form counts, so an open title screen keeps the program running.
    setAttribute(Qt::WA_QuitOnClose, true);
    setWindowTitle(QString::fromUtf8(properties.caption));
    if (properties.icon)
        setWindowIcon(pictures::icon(*properties.icon));
    // Set before build(), because self-sizing labels are measured there with the font they
    // inherit.
    setFont(standardFont());

    // The layout manages just the client area and the menu bar. The controls inside client_ keep
    // the fixed geometry of their rows when the window is resized.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    client_->setObjectName(QStringLiteral("clientArea"));
    // No minimum: a sizable window can be made smaller than its design and then shows less.
    layout->addWidget(client_, 1);

    build(controls);
    resize(px(properties.clientWidth), px(properties.clientHeight));
    if (properties.border == Border::FixedDialog || properties.border == Border::None)
        setFixedSize(px(properties.clientWidth), px(properties.clientHeight));
}

Form::Form(const FormProperties& properties, std::unique_ptr<Declaration> controls, QWidget* parent)
    : Form(properties, controls->table(), parent)
{
    declaration_ = std::move(controls);
    bindRows();
}

Form::~Form() = default;

const Declaration& Form::declaration() const
{
    if (!declaration_)
        throw std::logic_error("form without a declared table: " + name_.toStdString());
    return *declaration_;
}

void Form::bindRows()
{
    const ControlTable& table = declaration_->table();
    for (std::size_t i = 0; i < table.size(); ++i)
        *declaration_->controls()[i] = control(table[i].name);
    for (const Control& c : table) {
        const Field& f = c.other.holds;
        if (!f)
            continue;
        const bool fits = (c.kind == Kind::TextBox || c.kind == Kind::MultiLineTextBox || c.kind == Kind::ComboBox) ? f.text != nullptr
                          : (c.kind == Kind::CheckBox || c.kind == Kind::OptionButton)                                ? f.number != nullptr
                                                                                                                      : false;
        if (!fits)
            throw std::logic_error(std::string("a field the control cannot hold: ") + c.name + " on " + name_.toStdString());
    }
}

std::vector<std::pair<const Control*, QWidget*>> Form::fieldRows(const std::type_info& sheetType) const
{
    std::vector<std::pair<const Control*, QWidget*>> rows;
    for (const Control& c : declaration().table()) {
        if (!c.other.holds)
            continue;
        if (*c.other.holds.sheet != sheetType)
            throw std::logic_error(std::string("a field of another sheet: ") + c.name + " on " + name_.toStdString());
        rows.emplace_back(&c, controls_.at(c.name));
    }
    return rows;
}

std::vector<QWidget*> Form::holders(const std::type_info& sheetType) const
{
    std::vector<QWidget*> controls;
    for (const auto& [c, widget] : fieldRows(sheetType))
        controls.push_back(widget);
    return controls;
}

void Form::giveFields(const std::type_info& sheetType, void* sheet) const
{
    for (const auto& [c, widget] : fieldRows(sheetType)) {
        const Field& f = c->other.holds;
        switch (c->kind) {
        case Kind::TextBox:
            *f.text(sheet) = textOf(static_cast<const QLineEdit*>(widget));
            break;
        case Kind::MultiLineTextBox:
            *f.text(sheet) = textOf(static_cast<const QPlainTextEdit*>(widget));
            break;
        case Kind::ComboBox:
            *f.text(sheet) = textOf(static_cast<const QComboBox*>(widget));
            break;
        case Kind::CheckBox:
            *f.number(sheet) = checkValueOf(static_cast<const QCheckBox*>(widget));
            break;
        case Kind::OptionButton:
            if (static_cast<const QRadioButton*>(widget)->isChecked())
                *f.number(sheet) = f.option;
            break;
        default:
            break;
        }
    }
}

void Form::showFields(const std::type_info& sheetType, const void* sheet)
{
    void* const from = const_cast<void*>(sheet);  // only read
    const auto rows = fieldRows(sheetType);
    // An exclusive group keeps one option once one is chosen; "none" needs the group let go for a moment.
    for (const auto& [c, widget] : rows)
        if (c->kind == Kind::OptionButton)
            static_cast<QRadioButton*>(widget)->setAutoExclusive(false);
    for (const auto& [c, widget] : rows) {
        const Field& f = c->other.holds;
        switch (c->kind) {
        case Kind::TextBox: {
            // A filled box shows the start of its text, as a typed one does once the focus leaves.
            auto* box = static_cast<QLineEdit*>(widget);
            box->setText(QString::fromStdString(*f.text(from)));
            box->setCursorPosition(0);
            break;
        }
        case Kind::MultiLineTextBox:
            setMultiLineText(static_cast<QPlainTextEdit*>(widget), std::string_view(*f.text(from)));
            break;
        case Kind::ComboBox: {
            // A text from the list is chosen as its entry, and shows as a chosen one does (an entry
            // with a TAB from its start); any other is taken as typed.
            auto* combo = static_cast<QComboBox*>(widget);
            const QString text = QString::fromStdString(*f.text(from));
            const int entry = combo->findText(text);
            combo->setCurrentIndex(-1);
            if (entry >= 0)
                combo->setCurrentIndex(entry);
            else
                combo->setEditText(text);
            break;
        }
        case Kind::CheckBox:
            static_cast<QCheckBox*>(widget)->setChecked(*f.number(from) != 0);
            break;
        case Kind::OptionButton:
            static_cast<QRadioButton*>(widget)->setChecked(*f.number(from) == f.option);
            break;
        default:
            break;
        }
    }
    for (const auto& [c, widget] : rows)
        if (c->kind == Kind::OptionButton)
            static_cast<QRadioButton*>(widget)->setAutoExclusive(true);
}

void Form::build(const ControlTable& controls)
{
    // Rows are handled in order and containerOf() looks among those already added, so a frame's
    // row must stand before the rows placed in it; otherwise control() throws std::out_of_range.
    for (const Control& c : controls)
        add(c, builderFor(c.kind)(c, QString::fromUtf8(c.caption ? c.caption : ""), containerOf(c)));
    lowerShapes(controls);
    connectBuddies(controls);
    orderTabs(controls);
}

// A null and an empty container name both mean the client area.
QWidget* Form::containerOf(const Control& c) const
{
    return c.in && *c.in ? control(c.in) : client_;
}

void Form::add(const Control& c, QWidget* widget)
{
    const Other& o = c.other;
    widget->setObjectName(QString::fromUtf8(c.name));
    if (hasOwnFont(o.font))
        widget->setFont(fontOf(o.font));
    if (!isShape(c.kind))
        widget->setGeometry(twipsRect(c));
    if (c.kind == Kind::Label && o.autoSize)
        widget->adjustSize();
    if (o.disabled)
        widget->setEnabled(false);
    if (o.accessibleName) {
        widget->setAccessibleName(QString::fromUtf8(o.accessibleName));
        // A combo box's text is typed into its own line edit, which a screen reader announces alike.
        if (auto* combo = qobject_cast<QComboBox*>(widget); combo && combo->lineEdit())
            combo->lineEdit()->setAccessibleName(QString::fromUtf8(o.accessibleName));
    }
    else if (c.kind == Kind::PictureButton)
        widget->setAccessibleName(QString::fromUtf8(c.caption ? c.caption : ""));
    widget->setFocusPolicy(takesFocus(c.kind) ? Qt::StrongFocus : Qt::NoFocus);
    if (!controls_.emplace(c.name, widget).second)
        throw std::logic_error(std::string("control named twice: ") + c.name);
}

// Each lower() goes beneath everything so far, so of two overlapping shapes in one container the
// later row ends up behind the earlier one.
void Form::lowerShapes(const ControlTable& controls)
{
    // Shapes are drawn behind the controls they surround.
    for (const Control& c : controls)
        if (isShape(c.kind))
            controls_.at(c.name)->lower();
}

// Runs after all rows are added, so a label may come before the box it names. An accessible name
// from the table wins, as does that of the first label when two share a box. "&Name " gives
// "Name".
void Form::connectBuddies(const ControlTable& controls)
{
    for (const Control& c : controls) {
        if (c.kind != Kind::Label || !c.other.buddy)
            continue;
        auto* label = static_cast<QLabel*>(controls_.at(c.name));
        QWidget* box = control(c.other.buddy);
        label->setBuddy(box);
        if (box->accessibleName().isEmpty())
            box->setAccessibleName(label->text().remove(QLatin1Char('&')).trimmed());
    }
}

// Equal indices keep their table order, thanks to the stable sort. Rows without an index have -1
// and come first: 3, -1, 1 becomes -1, 1, 3.
void Form::orderTabs(const ControlTable& controls)
{
    struct Focusable {
        int tabIndex;
        QWidget* widget;
    };
    std::vector<Focusable> focusable;
    for (const Control& c : controls)
        if (takesFocus(c.kind))
            focusable.push_back({c.tabIndex, controls_.at(c.name)});
    std::stable_sort(focusable.begin(), focusable.end(),
                     [](const Focusable& a, const Focusable& b) { return a.tabIndex < b.tabIndex; });
    for (const Focusable& f : focusable)
        tabOrder_.append(f.widget);
    // Qt takes the order as pairs, so the list is chained neighbour by neighbour; with fewer than
    // two controls there is nothing to chain.
    for (qsizetype i = 1; i < tabOrder_.size(); ++i)
        QWidget::setTabOrder(tabOrder_[i - 1], tabOrder_[i]);
}

// Throws rather than returning null, so callers in this class use the result unchecked.
QWidget* Form::control(const char* name) const
{
    const auto found = controls_.find(name);
    if (found == controls_.end())
        throw std::out_of_range(std::string("no control named ") + name + " on " + name_.toStdString());
    return found->second;
}

// The first matching type answers. Push buttons, check boxes and option buttons all match
// QAbstractButton, and their text still contains any "&" shortcut marker. Shapes have no text and
// end in the throw, the same exception type as for an unknown name.
std::string Form::text(const char* name) const
{
    QWidget* widget = control(name);
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        return textOf(edit);
    if (auto* box = qobject_cast<QPlainTextEdit*>(widget))
        return textOf(box);
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        return textOf(combo);
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text().toStdString();
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return button->text().toStdString();
    if (auto* frame = qobject_cast<QGroupBox*>(widget))
        return frame->title().toStdString();
    throw std::out_of_range(std::string("control without text: ") + name);
}

void Form::setText(const char* name, const QString& text)
{
    QWidget* widget = control(name);
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        edit->setText(text);
    else if (auto* box = qobject_cast<QPlainTextEdit*>(widget))
        setMultiLineText(box, text);
    else if (auto* combo = qobject_cast<QComboBox*>(widget))
        combo->setEditText(text);
    else if (auto* label = qobject_cast<QLabel*>(widget))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button->setText(text);
    else if (auto* frame = qobject_cast<QGroupBox*>(widget))
        frame->setTitle(text);
    else
        throw std::out_of_range(std::string("control without text: ") + name);
}

// In a sorted list the item goes before the first one that compares greater, ignoring case, so
// equal texts keep their order of arrival: "bow" added to "Axe", "Dagger" lands at 1. This relies
// on the list being in order already.
void Form::addComboItem(const char* name, const QString& text, const QVariant& itemData)
{
    auto* combo = control<QComboBox>(name);
    const QString shown = combo->currentText();
    int at = combo->count();
    if (combo->property("vskSorted").toBool()) {
        at = 0;
        while (at < combo->count() && QString::compare(combo->itemText(at), text, Qt::CaseInsensitive) <= 0)
            ++at;
    }
    // Inserting into an empty combo box makes Qt select the new item, and index -1 clears the edit
    // line. The text saved above is put back, and the combo's own signals stay silent because
    // nothing changes for the user.
    const QSignalBlocker quiet(combo);
    combo->insertItem(at, text, itemData);
    combo->setCurrentIndex(-1);
    combo->setEditText(shown);
}

int Form::checkValue(const char* name) const
{
    return checkValueOf(control<QCheckBox>(name));
}

bool Form::optionValue(const char* name) const
{
    return control<QRadioButton>(name)->isChecked();
}

QPushButton* Form::button(const char* name) const
{
    return control<QPushButton>(name);
}

QList<QWidget*> Form::tabOrder() const
{
    return tabOrder_;
}

// isVisibleTo() asks whether the control would show along with the form, so it also works before
// the window is on screen. If no control qualifies, the focus stays where it was.
void Form::focusFirstControl()
{
    for (QWidget* widget : tabOrder_) {
        if (widget->isEnabled() && widget->isVisibleTo(this)) {
            widget->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

// Size and position are set just the first time, so a window the user has moved comes back where
// it was.
void Form::present()
{
    if (!shownOnce_) {
        place();
        if (properties_.placement == Placement::Maximized)
            showMaximized();
        else
            show();
        shownOnce_ = true;
        focusFirstControl();
    } else {
        // Clears the minimized bit alone, so a maximized window returns maximized.
        if (isMinimized())
            setWindowState(windowState() & ~Qt::WindowMinimized);
        show();
    }
    raise();
    activateWindow();
}

// The flag makes closeEvent() accept at once, skipping Form_Unload() and its chance to keep the
// form. deleteLater() waits for the event loop, so one of the form's own handlers may call this.
void Form::closeByCode()
{
    unloadingByCode_ = true;
    close();
    deleteLater();
}

void Form::addBelowClientArea(QWidget* strip)
{
    strip->setParent(this);
    layout()->addWidget(strip);
    // A strip has a fixed height; its geometry counts only once it is laid out.
    const int height = strip->minimumHeight() > 0 ? strip->minimumHeight() : strip->height();
    belowHeight_ += height;
    if (properties_.border == Border::FixedDialog || properties_.border == Border::None)
        setFixedSize(width(), this->height() + height);
    else
        resize(width(), this->height() + height);
    // The strip's controls come after the table's last, in the order they were made.
    QList<QWidget*> chain;
    for (QWidget* w : strip->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->focusPolicy() & Qt::TabFocus)
            chain.append(w);
    QWidget* last = tabOrder_.isEmpty() ? nullptr : tabOrder_.last();
    for (QWidget* w : chain) {
        if (last)
            QWidget::setTabOrder(last, w);
        last = w;
        tabOrder_.append(w);
    }
}

// Leaves the argument as it came, false, so closeEvent() goes on to delete the form.
void Form::Form_Unload(bool&) {}

void Form::Form_Load() {}

QMenuBar* Form::addMenuBar()
{
    auto* bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("menuBar"));
    // The menu stands above the client area, in no box of the tables: the design's size, 8.25 points.
    QFont menuFont = standardFont();
    menuFont.setPointSizeF(8.25);
    bar->setFont(menuFont);
    layout()->setMenuBar(bar);
    resize(width(), px(properties_.clientHeight) + bar->sizeHint().height());
    if (properties_.border == Border::FixedDialog || properties_.border == Border::None)
        setFixedSize(px(properties_.clientWidth), px(properties_.clientHeight) + bar->sizeHint().height());
    return bar;
}

void Form::place()
{
    // The menu bar stands above the client area and is complete only now that its menus are in.
    int menuHeight = 0;
    if (auto* bar = qobject_cast<QMenuBar*>(layout()->menuBar()))
        menuHeight = bar->heightForWidth(px(properties_.clientWidth));
    const QSize design(px(properties_.clientWidth), px(properties_.clientHeight) + menuHeight + belowHeight_);
    if (properties_.border == Border::FixedDialog || properties_.border == Border::None)
        setFixedSize(design);
    else
        resize(design);

    switch (properties_.placement) {
    case Placement::Centred:
        centreOnScreen();
        // The window manager adds the title bar and border only once the window is shown.
        centreAgainWithFrame_ = properties_.border != Border::None;
        break;
    case Placement::Manual:
        // The position is the client area's, not the window frame's.
        setGeometry(QRect(QPoint(px(properties_.left), px(properties_.top)), size()));
        break;
    case Placement::Maximized:
    case Placement::System:
        break;
    }
}

// Centres within the area that taskbars leave free: a frame of 800 x 600 in 1920 x 1040 goes to
// 560, 220.
void Form::centreOnScreen()
{
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // move() places the frame's top left corner; the frame is as large as the window manager made it.
    const QSize whole = frameGeometry().size();
    move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, whole, screen->availableGeometry()).topLeft());
}

void Form::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    // A frame size different from the client size shows that the decorations are now counted. The
    // flag is cleared before centring, because move() can bring another move event here, which
    // would centre again.
    if (centreAgainWithFrame_ && isVisible() && frameGeometry().size() != size()) {
        centreAgainWithFrame_ = false;
        centreOnScreen();
    }
}

// A close has three outcomes: accepted without asking when code or the program's end causes it,
// turned into hiding when Form_Unload() sets keepLoaded, or accepted with the form deleted.
void Form::closeEvent(QCloseEvent* event)
{
    FormRegistry& registry = FormRegistry::instance();
    if (unloadingByCode_ || registry.isEnding()) {
        event->accept();
        return;
    }
    bool keepLoaded = false;
    Form_Unload(keepLoaded);
    // Asked a second time because Form_Unload() may have ended the program; the wish to stay
    // loaded no longer counts then.
    if (registry.isEnding()) {
        // Form_Unload ended the program itself.
        event->accept();
        return;
    }
    if (keepLoaded) {
        event->ignore();
        hide();
        // An ignored close does not set off Qt's last-window rule, so the registry has to check
        // whether this was the last visible form.
        registry.quitIfNothingVisible();
        return;
    }
    event->accept();
    registry.forget(this);
    // Deferred, because this object is still handling its own close event.
    deleteLater();
}

}  // namespace vsk::forms
