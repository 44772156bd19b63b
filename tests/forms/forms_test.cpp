#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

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
    void Form_Load() override { ++loads; }
    void Form_Unload(bool& keepLoaded) override
    {
        ++unloads;
        keepLoaded = keep;
    }
    int loads = 0;
    int unloads = 0;
    bool keep = false;
};

class FormsTest : public UiTest {
protected:
    FormsTest()
    {
        FormRegistry::instance().define("Sample", [] { return new Sample; });
    }
    Sample* openSample() { return static_cast<Sample*>(open("Sample")); }
};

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
    EXPECT_NEAR(form->control("Text1")->font().pointSizeF(), 8.25, 0.01);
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
    QObject::connect(form, &QObject::destroyed, [&] { unloadsSeen = 0; });
    channels().city.open("stadt");
    channels().city.writeLine("Zeile");
    endProgram();
    EXPECT_EQ(quitCount(), 1);
    EXPECT_FALSE(FormRegistry::instance().isLoaded("Sample"));
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->unloads, 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watched.isNull());
    EXPECT_EQ(unloadsSeen, 0);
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

}  // namespace
}  // namespace vsk::forms
