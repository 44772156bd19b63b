#include <QAbstractItemView>
#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFontInfo>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include "forms/form_registry.h"
#include "forms/widgets.h"
#include "ui_test.h"

namespace vsk::forms {
namespace {

using test::UiTest;

const FormProperties sampleProperties{"Sample", "Beispiel", 6000, 4500, pictures::Tool::Weapon};

// Rows out of TabIndex order on purpose, a frame with its own option group, a label naming a box.
const ControlTable sampleTable = {
    {"Frame1", Kind::Frame, "", "Rahmen", 240, 240, 3000, 2000, 5},
    {"Label1", Kind::Label, "Frame1", "Name:", 120, 300, 900, 255, 0, {.buddy = "Text1"}},
    {"Text1", Kind::TextBox, "Frame1", "", 1080, 300, 1500, 285, 3},
    {"Option1", Kind::OptionButton, "Frame1", "Eins", 120, 900, 1200, 255, 4},
    {"Option2", Kind::OptionButton, "Frame1", "Zwei", 120, 1200, 1200, 255, 6},
    {"Option3", Kind::OptionButton, "", "Drei", 3600, 300, 1200, 255, 7},
    {"Text2", Kind::MultiLineTextBox, "", "", 3600, 600, 2000, 1000, 1, {.accessibleName = "Beschreibung"}},
    {"Check1", Kind::CheckBox, "", "Magisch", 3600, 1800, 1500, 255, 2},
    {"Combo1", Kind::ComboBox, "", "Wählen sie", 3600, 2200, 2000, 315, 8, {.sorted = true}},
    {"Command1", Kind::CommandButton, "", "Speichern", 240, 3600, 1500, 375, 0},
    {"Label2", Kind::Label, "", "Titel", 240, 2400, 3000, 600, 9, {.font = {"Nosferatu", 15.75}}},
    {"Shape1", Kind::Rectangle, "", "", 120, 120, 5700, 3300},
};

class Sample : public Form {
public:
    Sample() : Form(sampleProperties, sampleTable) {}
    ~Sample() override
    {
        if (unloadsAtEnd)
            *unloadsAtEnd = unloads;
    }
    void Form_Load() override { ++loads; }
    void Form_Unload(bool& keepLoaded) override
    {
        ++unloads;
        keepLoaded = keep;
    }
    int loads = 0;
    int unloads = 0;
    bool keep = false;
    int* unloadsAtEnd = nullptr;  // what unloads held when the form was destroyed
};

// What the user sees: two outlines meeting like the launcher's quadrants, marks lower than the
// style draws them, a list whose entry ends in a TAB.
const ControlTable drawnTable = {
    {"Shape1", Kind::Rectangle, "", "", 360, 360, 2895, 2415},
    {"Shape2", Kind::Rectangle, "", "", 360, 2760, 2895, 2415},
    {"Check1", Kind::CheckBox, "", "Unzerstörbar", 3600, 600, 1335, 195, 0},
    {"Option1", Kind::OptionButton, "", "Klein", 3600, 1200, 1335, 195, 1},
    {"Combo1", Kind::ComboBox, "", "", 3600, 1800, 2535, 315, 2},
};

class Drawn : public Form {
public:
    Drawn() : Form({"Drawn", "Gezeichnet", 6600, 5400, {}, Placement::Centred, Border::FixedDialog}, drawnTable) {}
};

class FormsTest : public UiTest {
protected:
    FormsTest()
    {
        FormRegistry::instance().define("Sample", [] { return new Sample; });
        FormRegistry::instance().define("Other", [] { return new Sample; });
        FormRegistry::instance().define("Drawn", [] { return new Drawn; });
    }
    Sample* openSample(const char* name = "Sample") { return static_cast<Sample*>(open(name)); }
    // The form active and the control focused, as after the user's click into it.
    static void focus(QWidget* control)
    {
        QApplication::setActiveWindow(control->window());
        control->setFocus(Qt::MouseFocusReason);
    }
};

// The pixels a widget shows.
QImage shown(QWidget* widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

TEST(Twips, RoundToTheNearestPixelAtFifteenAPixel)
{
    const std::pair<int, int> cases[] = {{0, 0}, {7, 0}, {8, 1}, {15, 1}, {22, 1}, {23, 2}, {7305, 487}, {-240, -16}};
    for (const auto& [twips, pixels] : cases) {
        SCOPED_TRACE(twips);
        EXPECT_EQ(px(twips), pixels);
    }
}

TEST_F(FormsTest, ControlsStandWhereTheTableSaysInsideTheirContainer)
{
    Sample* form = openSample();
    EXPECT_EQ(form->windowTitle(), "Beispiel");
    EXPECT_EQ(form->clientArea()->size(), QSize(400, 300));
    QWidget* text1 = form->control("Text1");
    EXPECT_EQ(text1->parentWidget(), form->control("Frame1"));
    EXPECT_EQ(text1->geometry(), QRect(72, 20, 100, 19));
    EXPECT_EQ(form->control("Frame1")->geometry(), QRect(16, 16, 200, 133));
    EXPECT_EQ(form->control("Command1")->parentWidget(), form->clientArea());
    EXPECT_EQ(form->button("Command1")->text(), "Speichern");
    EXPECT_THROW(form->control("Text9"), std::out_of_range);
    EXPECT_THROW(form->control<QLineEdit>("Check1"), std::out_of_range);
}

TEST_F(FormsTest, DecorativeFontFallsBackToTheBlackletterFace)
{
    Sample* form = openSample();
    const QFontInfo title(form->control("Label2")->font());
    EXPECT_TRUE(title.family().startsWith("Blankenburg")) << title.family().toStdString();
    EXPECT_NEAR(form->control("Label2")->font().pointSizeF(), 15.75, 0.01);
    EXPECT_NEAR(form->control("Text1")->font().pointSizeF(), standardFont().pointSizeF(), 0.01);
}

TEST_F(FormsTest, TabOrderFollowsTabIndexOverFocusableControlsOnly)
{
    Sample* form = openSample();
    QStringList names;
    for (QWidget* widget : form->tabOrder())
        names << widget->objectName();
    EXPECT_EQ(names, QStringList({"Command1", "Text2", "Check1", "Text1", "Option1", "Option2", "Option3", "Combo1"}));
    EXPECT_EQ(form->control("Label1")->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(form->control("Frame1")->focusPolicy(), Qt::NoFocus);

    // Tab walks the same order and wraps round; an option group in a frame is one stop, as on
    // the desktop the forms come from. The first show focuses the first control.
    QApplication::setActiveWindow(form);
    EXPECT_EQ(form->focusWidget(), form->control("Command1"));
    QStringList walked;
    for (int i = 0; i < 8; ++i) {
        walked << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(walked, QStringList({"Command1", "Text2", "Check1", "Text1", "Option1", "Option3", "Combo1", "Command1"}));
}

TEST_F(FormsTest, ValuesComeBackExactlyAsTyped)
{
    Sample* form = openSample();
    QTest::keyClicks(form->control("Text1"), QString::fromUtf8("  Äxte und ß "));
    EXPECT_EQ(form->text("Text1"), "  Äxte und ß ");

    auto* multi = form->control<QPlainTextEdit>("Text2");
    QTest::keyClicks(multi, "eins");
    QTest::keyClick(multi, Qt::Key_Return);
    QTest::keyClicks(multi, "zwei");
    EXPECT_EQ(form->text("Text2"), "eins\r\nzwei");
    form->setText("Text2", "a\r\nb");
    EXPECT_EQ(form->text("Text2"), "a\r\nb");

    EXPECT_EQ(form->checkValue("Check1"), 0);
    QTest::mouseClick(form->control("Check1"), Qt::LeftButton);
    EXPECT_EQ(form->checkValue("Check1"), 1);
    QTest::keyClick(form->control("Check1"), Qt::Key_Space);
    EXPECT_EQ(form->checkValue("Check1"), 0);
    // The blank right part of the box counts as well.
    QWidget* check = form->control("Check1");
    QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(check->width() - 2, check->height() / 2));
    EXPECT_EQ(form->checkValue("Check1"), 1);
    QWidget* option = form->control("Option3");
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(option->width() - 2, option->height() / 2));
    EXPECT_TRUE(form->optionValue("Option3"));
}

// Filled by the code, a short text and one of many thousand lines (grouped into paragraphs for
// speed) give back the same text, start with the cursor at the top and with nothing to undo.
TEST_F(FormsTest, AMultiLineBoxFilledByTheCodeGivesBackItsTextAndStartsAfresh)
{
    Sample* form = openSample();
    auto* box = form->control<QPlainTextEdit>("Text2");
    const auto lines = [](int count, const std::string& end) {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += "Zeile " + std::to_string(i) + " mit Ä\t und ß" + (i + 1 < count ? "\r\n" : end);
        return text;
    };
    const struct {
        const char* what;
        std::string text;
        std::string back;
    } cases[] = {
        {"empty", "", ""},
        {"a lone CR is dropped", "a\rb\r\n\r\nc\r\n", "ab\r\n\r\nc\r\n"},
        {"a few lines", lines(5, ""), lines(5, "")},
        {"just over a thousand lines", lines(1026, "\r\n"), lines(1026, "\r\n")},
        {"many thousand lines", lines(15000, ""), lines(15000, "")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // As a QString in one piece, and from UTF-8 a piece at a time: the same document.
        int paragraphs = -1;
        for (const bool fromUtf8 : {false, true}) {
            SCOPED_TRACE(fromUtf8 ? "UTF-8" : "QString");
            QTest::keyClicks(box, "getippt");
            ASSERT_TRUE(box->document()->isUndoAvailable());
            if (fromUtf8)
                vsk::forms::setMultiLineText(box, std::string_view(c.text));
            else
                form->setText("Text2", QString::fromStdString(c.text));
            EXPECT_EQ(form->text("Text2"), c.back);
            EXPECT_FALSE(box->document()->isUndoAvailable());
            EXPECT_EQ(box->textCursor().position(), 0);
            if (paragraphs >= 0) {
                EXPECT_EQ(box->document()->blockCount(), paragraphs);
            }
            paragraphs = box->document()->blockCount();
        }
    }
}

TEST_F(FormsTest, OptionButtonsFormOneGroupPerContainer)
{
    Sample* form = openSample();
    for (const char* name : {"Option1", "Option2", "Option3"})
        EXPECT_FALSE(form->optionValue(name)) << name;
    form->control<QRadioButton>("Option1")->click();
    form->control<QRadioButton>("Option3")->click();
    EXPECT_TRUE(form->optionValue("Option1"));
    EXPECT_TRUE(form->optionValue("Option3"));
    form->control<QRadioButton>("Option2")->click();
    EXPECT_FALSE(form->optionValue("Option1"));
    EXPECT_TRUE(form->optionValue("Option2"));
    EXPECT_TRUE(form->optionValue("Option3"));
}

TEST_F(FormsTest, ComboKeepsItsTextAndTakesNothingFromTyping)
{
    Sample* form = openSample();
    auto* combo = form->control<QComboBox>("Combo1");
    form->addComboItem("Combo1", "Zweihänder", 2);
    form->addComboItem("Combo1", "axt", 1);
    form->addComboItem("Combo1", "Bogen", 3);
    EXPECT_EQ(form->text("Combo1"), "Wählen sie");
    EXPECT_EQ(combo->itemText(0), "axt");
    EXPECT_EQ(combo->itemText(1), "Bogen");
    EXPECT_EQ(combo->itemText(2), "Zweihänder");
    EXPECT_EQ(combo->itemData(2).toInt(), 2);

    combo->lineEdit()->clear();
    QTest::keyClicks(combo->lineEdit(), "Bo");
    QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(form->text("Combo1"), "Bo");
    EXPECT_EQ(combo->count(), 3);
}

TEST_F(FormsTest, LabelsAndFrameCaptionsNameTheirControls)
{
    Sample* form = openSample();
    auto nameOf = [](QWidget* widget) {
        return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
    };
    EXPECT_EQ(nameOf(form->control("Text1")), "Name:");
    EXPECT_EQ(nameOf(form->control("Text2")), "Beschreibung");
    EXPECT_EQ(nameOf(form->control("Check1")), "Magisch");
    EXPECT_EQ(static_cast<QLabel*>(form->control("Label1"))->buddy(), form->control("Text1"));
}

TEST_F(FormsTest, ClickOnALabelIsNotAClickOnItsFrame)
{
    Sample* form = openSample();
    auto* frame = static_cast<Frame*>(form->control("Frame1"));
    QSignalSpy clicks(frame, &Frame::clicked);
    QTest::mouseClick(form->control("Label1"), Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 0);
    QTest::mouseClick(frame, Qt::LeftButton, {}, QPoint(190, 120));
    EXPECT_EQ(clicks.count(), 1);
}

TEST_F(FormsTest, OneInstancePerNameLoadedOnce)
{
    FormRegistry& registry = FormRegistry::instance();
    Sample* form = openSample();
    form->setText("Text1", "bleibt");
    registry.hide("Sample");
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(openSample(), form);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->loads, 1);
    EXPECT_EQ(form->text("Text1"), "bleibt");

    registry.unload("Sample");
    EXPECT_FALSE(registry.isLoaded("Sample"));
    EXPECT_EQ(form->unloads, 0);
    Sample* fresh = openSample();
    EXPECT_EQ(fresh->text("Text1"), "");
    EXPECT_THROW(open("Unbekannt"), std::out_of_range);
}

TEST_F(FormsTest, UserClosingRunsFormUnloadAndDiscardsOrHides)
{
    FormRegistry& registry = FormRegistry::instance();
    Sample* form = openSample();
    form->keep = true;
    form->close();
    EXPECT_EQ(form->unloads, 1);
    EXPECT_TRUE(registry.isLoaded("Sample"));
    EXPECT_FALSE(form->isVisible());

    form->keep = false;
    openSample()->close();
    EXPECT_EQ(form->unloads, 2);
    EXPECT_FALSE(registry.isLoaded("Sample"));
}

TEST_F(FormsTest, ProgramEndDiscardsEveryFormWithoutFormUnloadAndClosesReports)
{
    Sample* form = openSample();
    QPointer<Sample> watched(form);
    int unloadsSeen = -1;
    form->unloadsAtEnd = &unloadsSeen;
    channels().city.open("stadt");
    channels().city.writeLine("Zeile");
    endProgram();
    EXPECT_EQ(quitCount(), 1);
    EXPECT_FALSE(FormRegistry::instance().isLoaded("Sample"));
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->unloads, 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watched.isNull());
    EXPECT_EQ(unloadsSeen, 0);  // destroyed (not -1) and Form_Unload never ran
    EXPECT_FALSE(channels().city.isOpen());
    EXPECT_EQ(test::readBytes("stadt.txt"), "Zeile\r\n");
}

TEST_F(FormsTest, MessagesCarryTheApplicationTitleUnlessGivenOne)
{
    inform(nullptr, "Hallo");
    warn(nullptr, "Achtung", "VSK-City");
    ASSERT_EQ(messages().size(), 2u);
    EXPECT_EQ(messages()[0].icon, Icon::Information);
    EXPECT_EQ(messages()[0].title, "Brannholt's VSK-Utilities");
    EXPECT_EQ(messages()[1].icon, Icon::Warning);
    EXPECT_EQ(messages()[1].title, "VSK-City");
    const ReportError error("a.txt", "Zugriff verweigert");
    EXPECT_TRUE(reportFailureText(error).contains("a.txt"));
    EXPECT_TRUE(reportFailureText(error).contains("Zugriff verweigert"));
}

TEST_F(FormsTest, PasteWithNothingOnTheClipboardChangesNothingAndKeepsTheProgramAlive)
{
    Sample* form = openSample();
    auto* multi = form->control<QPlainTextEdit>("Text2");
    form->setText("Text2", "bleibt");
    focus(multi);
    // Nothing copied yet: the clipboard offers no format at all.
    QGuiApplication::clipboard()->setMimeData(new QMimeData);
    QTest::keyClick(multi, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(multi, Qt::Key_Insert, Qt::ShiftModifier);
    QTest::mouseClick(multi->viewport(), Qt::MiddleButton, {}, QPoint(5, 5));
    EXPECT_EQ(form->text("Text2"), "bleibt");
    focus(form->control("Text1"));
    QTest::keyClick(form->control("Text1"), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(form->text("Text1"), "");

    // What the box copies is its plain text, and it comes back in.
    multi->selectAll();
    QTest::keyClick(multi, Qt::Key_C, Qt::ControlModifier);
    ASSERT_NE(QGuiApplication::clipboard()->mimeData(), nullptr);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "bleibt");
    QTest::keyClick(multi, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(multi, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(form->text("Text2"), "bleibtbleibt");
}

TEST_F(FormsTest, SingleLineBoxesTurnLineBreaksIntoSpacesAndDropControlCharacters)
{
    const struct {
        QString given;
        QString kept;
    } cases[] = {
        {"a\r\nb", "a b"},
        {"a\rb", "a b"},
        {"a\nb", "a b"},
        {"a\n\rb", "a  b"},
        {"a\r\n\r\nb\r\n", "a  b "},
        {"a\tb\t", "a\tb\t"},
        {QString("a") + QChar(0) + "b", "ab"},
        {"a\x01\x1b\x7f" "b", "ab"},
        {QString("a") + QChar(0x2028) + "b" + QChar(0x2029), "a b "},
        // The edges of the control characters: U+0080 to U+009F go, U+007E and U+00A0 stay.
        {QString("a") + QChar(0x80) + QChar(0x85) + QChar(0x9f) + "b", "ab"},
        {QString("~") + QChar(0xa0), QString("~") + QChar(0xa0)},
        {QString::fromUtf8("Äxte\r\nß"), QString::fromUtf8("Äxte ß")},
    };
    Sample* form = openSample();
    auto* combo = form->control<QComboBox>("Combo1");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given.toStdString());
        // Set by the code.
        form->setText("Text1", c.given);
        EXPECT_EQ(QString::fromStdString(form->text("Text1")), c.kept);
        form->setText("Combo1", c.given);
        EXPECT_EQ(QString::fromStdString(form->text("Combo1")), c.kept);
        // Pasted by the user, into a box and into the list's text.
        QGuiApplication::clipboard()->setText(c.given);
        for (QLineEdit* edit : {form->control<QLineEdit>("Text1"), combo->lineEdit()}) {
            edit->clear();
            focus(edit);
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(edit->text(), c.kept);
        }
    }

    // The cursor stays behind what was pasted.
    auto* edit = form->control<QLineEdit>("Text1");
    edit->setText("ab");
    edit->setCursorPosition(1);
    QGuiApplication::clipboard()->setText("x\r\ny");
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), "ax yb");
    EXPECT_EQ(edit->cursorPosition(), 4);
}

TEST_F(FormsTest, MultiLineBoxesKeepPastedLineBreaksAndTabsAndDropOtherControlCharacters)
{
    const struct {
        QString pasted;
        std::string kept;
    } cases[] = {
        {"a\r\nb\rc\nd", "a\r\nb\r\nc\r\nd"},
        {"a\tb", "a\tb"},
        {QString("a") + QChar(0) + "b", "ab"},
        {"a\x01\x1b\x7f" "b", "ab"},
        {QString::fromUtf8("Äxte\x08ß"), "\xC3\x84xte\xC3\x9F"},
    };
    Sample* form = openSample();
    auto* multi = form->control<QPlainTextEdit>("Text2");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pasted.toStdString());
        multi->clear();
        focus(multi);
        QGuiApplication::clipboard()->setText(c.pasted);
        QTest::keyClick(multi, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(form->text("Text2"), c.kept);
    }
}

TEST_F(FormsTest, SingleLineBoxesHoldLongTextWhole)
{
    Sample* form = openSample();
    const QString longText(1'050'000, QLatin1Char('x'));
    QGuiApplication::clipboard()->setText(longText);
    auto* combo = form->control<QComboBox>("Combo1");
    for (QLineEdit* edit : {form->control<QLineEdit>("Text1"), combo->lineEdit()}) {
        SCOPED_TRACE(edit->objectName().toStdString());
        edit->clear();
        focus(edit);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(edit->text().size(), longText.size());
        edit->setText(longText + "y");
        EXPECT_EQ(edit->text().size(), longText.size() + 1);
    }
}

// Shaping a long line on every key is what makes typing into a pasted 100 KB line slow.
TEST_F(FormsTest, SingleLineBoxesDrawTheirGlyphsUnshapedInTheFontTheyAreGiven)
{
    Sample* form = openSample();
    auto* combo = form->control<QComboBox>("Combo1");
    for (QLineEdit* edit : {form->control<QLineEdit>("Text1"), combo->lineEdit()}) {
        SCOPED_TRACE(edit->objectName().toStdString());
        EXPECT_TRUE(edit->font().styleStrategy() & QFont::PreferNoShaping);
        EXPECT_EQ(edit->font().family(), form->font().family());
        // A font set later, as a table's own font is.
        QFont own(QStringLiteral("Liberation Serif"));
        own.setPointSizeF(12);
        own.setBold(true);
        (edit == combo->lineEdit() ? static_cast<QWidget*>(combo) : edit)->setFont(own);
        EXPECT_TRUE(edit->font().styleStrategy() & QFont::PreferNoShaping);
        EXPECT_EQ(edit->font().family(), own.family());
        EXPECT_EQ(edit->font().pointSizeF(), 12);
        EXPECT_TRUE(edit->font().bold());
    }
    // Other controls keep Qt's drawing.
    EXPECT_FALSE(form->control<QWidget>("Label1")->font().styleStrategy() & QFont::PreferNoShaping);
}

TEST_F(FormsTest, TheWheelTurnsAComboOnlyWhileItHasTheFocus)
{
    Sample* form = openSample();
    for (const char* item : {"Axt", "Bogen", "Schwert"})
        form->addComboItem("Combo1", item);
    auto* combo = form->control<QComboBox>("Combo1");
    const auto turn = [&] {
        QWheelEvent wheel(QPointF(5, 5), combo->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(combo, &wheel);
    };
    focus(form->control("Text1"));
    turn();
    turn();
    EXPECT_EQ(form->text("Combo1"), "Wählen sie");
    EXPECT_EQ(combo->currentIndex(), -1);
    focus(combo);
    turn();
    EXPECT_EQ(form->text("Combo1"), "Axt");
}

TEST_F(FormsTest, AltF4ThatReachesTheProgramIsTheCloseBoxOfThatWindowOnly)
{
    Sample* form = openSample();
    Sample* other = openSample("Other");
    form->keep = true;
    QTest::keyClick(form->control("Text1"), Qt::Key_F4, Qt::AltModifier);
    EXPECT_EQ(form->unloads, 1);  // the user's close: Form_Unload ran, and kept the form
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(FormRegistry::instance().isLoaded("Sample"));

    form->keep = false;
    openSample();
    QTest::keyClick(form->control("Command1"), Qt::Key_F4, Qt::AltModifier);
    EXPECT_EQ(form->unloads, 2);
    EXPECT_FALSE(FormRegistry::instance().isLoaded("Sample"));
    EXPECT_TRUE(other->isVisible());
    EXPECT_EQ(other->unloads, 0);
    EXPECT_EQ(quitCount(), 0);

    // A held key repeats; it still closes one window, not the next one too.
    QKeyEvent repeated(QEvent::KeyPress, Qt::Key_F4, Qt::AltModifier, QString(), true);
    QApplication::sendEvent(other->control("Text1"), &repeated);
    EXPECT_TRUE(other->isVisible());
    // Only Alt+F4: F4 alone and Ctrl+F4 close nothing.
    QTest::keyClick(other->control("Text1"), Qt::Key_F4);
    QTest::keyClick(other->control("Text1"), Qt::Key_F4, Qt::ControlModifier);
    EXPECT_TRUE(other->isVisible());
    EXPECT_EQ(other->unloads, 0);
}

TEST_F(FormsTest, AltF4AnswersAMessageBoxWithItsOkAndLeavesNoWindowBlocked)
{
    Sample* form = openSample();
    setPresenter({});  // the real modal box
    QPointer<QWidget> box;
    QTimer::singleShot(0, [&] {
        box = QApplication::activeModalWidget();
        if (box)
            QTest::keyClick(box, Qt::Key_F4, Qt::AltModifier);
    });
    bool hung = false;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        hung = true;
        if (QWidget* open = QApplication::activeModalWidget())
            static_cast<QDialog*>(open)->done(0);
    });
    watchdog.start(5000);
    inform(form, "Hallo");
    watchdog.stop();
    EXPECT_FALSE(hung);
    EXPECT_TRUE(box.isNull() || !box->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->unloads, 0);
}

TEST_F(FormsTest, OutlinesCoverTheirOwnPixelsOnly)
{
    auto* form = open("Drawn");
    const QImage image = shown(form->clientArea());
    const QRgb ink = qRgb(0, 0, 0);
    // The upper outline spans rows 24 to 184, the lower one rows 184 to 344: where they meet the
    // divider is one row, as every other line.
    const int x = px(1800);
    QList<int> inked;
    for (int y = 170; y < 200; ++y)
        if (image.pixel(x, y) == ink)
            inked << y;
    EXPECT_EQ(inked, QList<int>({px(2760)}));
    // Left column 24, right column 216 (px(360 + 2895) = 217 is outside).
    EXPECT_EQ(image.pixel(px(360), 100), ink);
    EXPECT_EQ(image.pixel(px(3255) - 1, 100), ink);
    EXPECT_NE(image.pixel(px(3255), 100), ink);
    EXPECT_EQ(image.pixel(100, px(5175) - 1), ink);
    EXPECT_NE(image.pixel(100, px(5175)), ink);
}

TEST_F(FormsTest, MarksOfLowBoxesKeepTheirBottomEdge)
{
    auto* form = open("Drawn");
    for (const char* name : {"Check1", "Option1"}) {
        SCOPED_TRACE(name);
        QWidget* button = form->control(name);
        ASSERT_EQ(button->height(), px(195));
        const QImage image = shown(button);
        // The bottom row of the mark is its edge, darker than the mark's inside; cut off, it would
        // be the inside itself.
        const int side = image.height();
        const int last = side - 1;
        int edge = 0;
        for (int x = 0; x < side; ++x)
            edge += qGray(image.pixel(x, last)) + 40 < qGray(image.pixel(x, side / 2));
        EXPECT_GE(edge, 4) << edge;
    }
}

TEST_F(FormsTest, AnEntryEndingInATabIsShownWholeAndKeepsItsTab)
{
    auto* form = open("Drawn");
    auto* combo = form->control<QComboBox>("Combo1");
    form->addComboItem("Combo1", "Axt");
    form->addComboItem("Combo1", "Scharfe Hiebwaffen\t");
    form->addComboItem("Combo1", "Scharfe Hiebwaffen");
    // Enough entries for the list to scroll, as the weapon categories do.
    for (int i = 0; i < 12; ++i)
        form->addComboItem("Combo1", QString("Eintrag %1").arg(i));
    // In the open list: drawn as the entry without the TAB is (the chosen first entry is the
    // highlighted one).
    combo->setCurrentIndex(0);
    combo->showPopup();
    QAbstractItemView* list = combo->view();
    const QImage popup = shown(list->viewport());
    const auto row = [&](const QString& text) {
        QRect shownRow = list->visualRect(combo->model()->index(combo->findText(text), 0));
        shownRow.setLeft(0);
        shownRow.setRight(list->viewport()->width() - 1);
        return popup.copy(shownRow);
    };
    const QImage withTab = row("Scharfe Hiebwaffen\t");
    ASSERT_FALSE(withTab.isNull());
    EXPECT_TRUE(withTab == row("Scharfe Hiebwaffen"));
    combo->hidePopup();
    const int tabbed = combo->findText("Scharfe Hiebwaffen\t");
    // In the box: shown from its start, and still with its TAB.
    focus(combo);
    combo->setCurrentIndex(tabbed);
    EXPECT_EQ(form->text("Combo1"), "Scharfe Hiebwaffen\t");
    EXPECT_EQ(combo->lineEdit()->cursorPosition(), 0);
    EXPECT_EQ(combo->lineEdit()->selectedText(), "Scharfe Hiebwaffen\t");
}

TEST_F(FormsTest, SizableWindowsShrinkBelowTheirDesignFixedOnesDoNot)
{
    Sample* form = openSample();
    form->resize(120, 80);
    EXPECT_EQ(form->size(), QSize(120, 80));
    EXPECT_EQ(form->clientArea()->size(), QSize(120, 80));
    auto* drawn = open("Drawn");
    drawn->resize(120, 80);
    EXPECT_EQ(drawn->size(), QSize(px(6600), px(5400)));
}

}  // namespace
}  // namespace vsk::forms
