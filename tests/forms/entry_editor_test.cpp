#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "forms/entry_editor.h"
#include "forms/entry_list.h"
#include "forms/entry_strip.h"
#include "forms/form.h"
#include "ui_test.h"

namespace vsk::forms {
namespace {

using test::pixels;
using test::UiTest;

struct Item {
    std::string name;
    std::string size;
    bool operator==(const Item&) const = default;
};

std::vector<Item> items(std::initializer_list<const char*> names)
{
    std::vector<Item> result;
    for (const char* n : names)
        result.push_back({n, std::string(n) + "-groß"});
    return result;
}

std::vector<std::string> namesOf(const std::vector<Item>& list)
{
    std::vector<std::string> names;
    for (const Item& i : list)
        names.push_back(i.name);
    return names;
}

using Names = std::vector<std::string>;

// The list model alone: where stepping stops, what each change does to the order and the place.
TEST(EntryList, StepsBetweenTheFirstEntryAndTheNewOne)
{
    EntryList<Item> list(items({"a", "b", "c"}));
    EXPECT_EQ(list.current(), 0u);
    EXPECT_FALSE(list.canStepBack());
    EXPECT_FALSE(list.step(-1));
    EXPECT_TRUE(list.step(2));
    EXPECT_EQ(list.shown().name, "c");
    EXPECT_TRUE(list.step(1));
    EXPECT_TRUE(list.atNew());
    EXPECT_FALSE(list.canStepOn());
    EXPECT_FALSE(list.canRemove());
    EXPECT_FALSE(list.step(1));
    EXPECT_TRUE(list.step(-100));
    EXPECT_EQ(list.current(), 0u);
    EXPECT_TRUE(list.step(100));
    EXPECT_EQ(list.current(), 3u);
}

TEST(EntryList, ChangesKeepTheOrderOfTheOtherEntries)
{
    const struct {
        const char* what;
        void (*change)(EntryList<Item>&);
        Names entries;
        std::size_t current;
    } cases[] = {
        {"replace the second", [](EntryList<Item>& l) { l.step(1), l.replaceShown({"B", ""}); }, {"a", "B", "c"}, 1},
        {"remove the first", [](EntryList<Item>& l) { l.removeShown(); }, {"b", "c"}, 0},
        {"remove the middle", [](EntryList<Item>& l) { l.step(1), l.removeShown(); }, {"a", "c"}, 1},
        {"remove the last: the new entry is shown", [](EntryList<Item>& l) { l.step(2), l.removeShown(); }, {"a", "b"}, 2},
        {"remove all", [](EntryList<Item>& l) { l.removeShown(), l.removeShown(), l.removeShown(), l.removeShown(); }, {}, 0},
        {"add while a stored entry is shown", [](EntryList<Item>& l) { l.step(1), l.add({"d", ""}); }, {"a", "b", "c", "d"}, 1},
        {"add the draft: the new place stays shown", [](EntryList<Item>& l) { l.step(3), l.replaceShown({"d", ""}), l.add(l.shown()); },
         {"a", "b", "c", "d"}, 4},
        {"the draft is not an entry", [](EntryList<Item>& l) { l.step(3), l.replaceShown({"d", ""}); }, {"a", "b", "c"}, 3},
        {"the same added twice is there twice", [](EntryList<Item>& l) { l.step(3), l.add({"d", ""}), l.add({"d", ""}); },
         {"a", "b", "c", "d", "d"}, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EntryList<Item> list(items({"a", "b", "c"}));
        c.change(list);
        EXPECT_EQ(namesOf(list.entries()), c.entries);
        EXPECT_EQ(list.current(), c.current);
    }
}

TEST(EntryList, WrittenEntriesAreShownButNeverChanged)
{
    EntryList<Item> list(items({"a", "b"}), Stored::Written);
    EXPECT_TRUE(list.isFixed());
    EXPECT_FALSE(list.replaceShown({"x", ""}));
    EXPECT_FALSE(list.canRemove());
    EXPECT_FALSE(list.removeShown());
    list.step(2);
    EXPECT_FALSE(list.isFixed());
    EXPECT_TRUE(list.replaceShown({"c", ""}));
    list.add(list.shown());
    list.step(-1);
    EXPECT_TRUE(list.isFixed()) << "an entry added to a continued report is in its file";
    EXPECT_EQ(namesOf(list.entries()), Names({"a", "b", "c"}));
}

// A list page as the wizards have them: boxes in a frame, the add button in the frame, Ok below.
const FormProperties pageProperties{"ListPage", "Liste", 4680, 2000, pictures::Tool::City};
const ControlTable pageTable = {
    {"Frame1", Kind::Frame, "", "Einträge", 0, 0, 4575, 1560, 0},
    {"Label1", Kind::Label, "Frame1", "Name:", 120, 360, 4335, 255, 1, {.buddy = "Text1"}},
    {"Text1", Kind::TextBox, "Frame1", "", 120, 600, 2000, 285, 2},
    {"Text2", Kind::TextBox, "Frame1", "", 2200, 600, 2000, 285, 3, {.accessibleName = "Größe"}},
    {"Command1", Kind::CommandButton, "Frame1", "Eintrag hinzufügen", 120, 1000, 4335, 255, 4},
    {"Command2", Kind::CommandButton, "", "Ok", 0, 1680, 4695, 255, 5},
};

const EntryWords words{"Eintrag", "Neuer Eintrag", "Voriger Eintrag", "Nächster Eintrag", "Eintrag entfernen"};

class EntryEditorTest : public UiTest {
protected:
    void make(std::vector<Item> stored, Stored kind = Stored::Editable)
    {
        page = std::make_unique<Form>(pageProperties, pageTable);
        text1 = page->control<QLineEdit>("Text1");
        text2 = page->control<QLineEdit>("Text2");
        editor = std::make_unique<EntryEditor<Item>>(
            *page, words, std::vector<EntryField<Item>>{{text1, &Item::name}, {text2, &Item::size}}, std::move(stored), kind);
        page->present();
        QApplication::setActiveWindow(page.get());
    }
    QString place() const { return editor->strip()->placeText(); }

    std::unique_ptr<Form> page;
    std::unique_ptr<EntryEditor<Item>> editor;
    QLineEdit* text1 = nullptr;
    QLineEdit* text2 = nullptr;
};

TEST_F(EntryEditorTest, APageWithoutStoredEntriesLooksAsAFreshPage)
{
    make({});
    EXPECT_EQ(editor->strip(), nullptr);
    EXPECT_EQ(page->size(), QSize(pixels(4680), pixels(2000)));
    EXPECT_EQ(page->tabOrder().size(), 4);
    QTest::keyClicks(text1, "neu");
    editor->add();
    editor->add();
    EXPECT_EQ(namesOf(editor->entries()), Names({"neu", "neu"}));
    EXPECT_EQ(text1->text(), "neu") << "the boxes keep what was added, as on a fresh page";
}

// The strip adds to the window and moves nothing of it: the table's controls keep their places,
// the client area its size, the tab order its beginning.
TEST_F(EntryEditorTest, TheStripStandsUnderThePageAndFollowsItInTheTabOrder)
{
    make(items({"a", "b", "c"}));
    EntryStrip* strip = editor->strip();
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(page->clientArea()->size(), QSize(pixels(4680), pixels(2000)));
    EXPECT_EQ(page->size(), QSize(pixels(4680), pixels(2000) + pixels(EntryStrip::kHeight)));
    EXPECT_EQ(strip->geometry(), QRect(0, pixels(2000), pixels(4680), pixels(EntryStrip::kHeight)));
    EXPECT_EQ(page->control("Text1")->geometry(), QRect(pixels(120), pixels(600), pixels(2000), pixels(285)));
    EXPECT_EQ(page->control("Command2")->geometry(), QRect(0, pixels(1680), pixels(4695), pixels(255)));
    for (QWidget* w : strip->findChildren<QWidget*>())
        EXPECT_TRUE(strip->rect().contains(w->geometry())) << w->objectName().toStdString();

    // Tab from the first box walks the table, then the strip's enabled buttons, and wraps round.
    QStringList walked;
    text1->setFocus();
    for (int i = 0; i < 7; ++i) {
        walked << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(walked, QStringList({"Text1", "Text2", "Command1", "Command2", "EntryNext", "EntryRemove", "Text1"}));
}

TEST_F(EntryEditorTest, TheStripIsNamedInGermanForScreenReaders)
{
    make(items({"a", "b"}));
    EntryStrip* strip = editor->strip();
    EXPECT_EQ(strip->previousButton()->accessibleName(), "Voriger Eintrag");
    EXPECT_EQ(strip->nextButton()->accessibleName(), "Nächster Eintrag");
    EXPECT_EQ(strip->removeButton()->accessibleName(), "Eintrag entfernen");
    EXPECT_EQ(strip->removeButton()->text(), "Entfernen");
    const auto* label = strip->findChild<QLabel*>("EntryPlace");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->accessibleName(), "Eintrag 1 von 2");
    strip->nextButton()->click();
    strip->nextButton()->click();
    EXPECT_EQ(label->accessibleName(), "Neuer Eintrag (2 vorhanden)");
}

TEST_F(EntryEditorTest, SteppingShowsEachEntryAndTypingChangesTheOneShown)
{
    make(items({"a", "b", "c"}));
    EntryStrip* strip = editor->strip();
    EXPECT_EQ(text1->text(), "a");
    EXPECT_EQ(text2->text(), "a-groß");
    EXPECT_EQ(place(), "Eintrag 1 von 3");
    EXPECT_FALSE(strip->previousButton()->isEnabled());

    // The keyboard's way: Space on the focused ">".
    strip->nextButton()->setFocus();
    QTest::keyClick(strip->nextButton(), Qt::Key_Space);
    EXPECT_EQ(text1->text(), "b");
    EXPECT_EQ(text1->cursorPosition(), 0);
    EXPECT_EQ(place(), "Eintrag 2 von 3");

    text1->selectAll();
    test::typeInto(text1, QStringLiteral("Bä"));
    EXPECT_EQ(namesOf(editor->entries()), Names({"a", "Bä", "c"}));
    strip->previousButton()->click();
    strip->nextButton()->click();
    EXPECT_EQ(text1->text(), "Bä") << "a change is kept when the page steps away and back";

    strip->nextButton()->click();
    strip->nextButton()->click();
    EXPECT_EQ(place(), "Neuer Eintrag (3 vorhanden)");
    EXPECT_EQ(text1->text(), "");
    EXPECT_FALSE(strip->nextButton()->isEnabled());
    EXPECT_FALSE(strip->removeButton()->isEnabled());
    QTest::keyClicks(text1, "d");
    editor->add();
    EXPECT_EQ(namesOf(editor->entries()), Names({"a", "Bä", "c", "d"}));
    EXPECT_EQ(place(), "Neuer Eintrag (4 vorhanden)");
    EXPECT_EQ(text1->text(), "d");
}

TEST_F(EntryEditorTest, RemovingShowsTheNextEntry)
{
    make(items({"a", "b", "c"}));
    EntryStrip* strip = editor->strip();
    strip->nextButton()->click();
    strip->removeButton()->click();
    EXPECT_EQ(namesOf(editor->entries()), Names({"a", "c"}));
    EXPECT_EQ(text1->text(), "c");
    EXPECT_EQ(place(), "Eintrag 2 von 2");
    strip->removeButton()->click();
    EXPECT_EQ(place(), "Neuer Eintrag (1 vorhanden)");
    EXPECT_EQ(text1->text(), "");
    strip->previousButton()->click();
    strip->removeButton()->click();
    EXPECT_TRUE(editor->entries().empty());
    EXPECT_EQ(place(), "Neuer Eintrag (0 vorhanden)");
    EXPECT_FALSE(strip->previousButton()->isEnabled());
}

TEST_F(EntryEditorTest, AContinuedPageShowsWhatItsFileHoldsAndGoesOnAfterIt)
{
    make(items({"a", "b"}), Stored::Written);
    EntryStrip* strip = editor->strip();
    EXPECT_EQ(place(), "Neuer Eintrag (2 vorhanden)");
    EXPECT_FALSE(text1->isReadOnly());
    strip->previousButton()->click();
    EXPECT_EQ(place(), "Eintrag 2 von 2, schon gespeichert");
    EXPECT_EQ(text1->text(), "b");
    EXPECT_TRUE(text1->isReadOnly());
    EXPECT_FALSE(strip->removeButton()->isEnabled());
    strip->nextButton()->click();
    QTest::keyClicks(text1, "c");
    editor->add();
    EXPECT_EQ(namesOf(editor->entries()), Names({"a", "b", "c"}));
}

}  // namespace
}  // namespace vsk::forms
