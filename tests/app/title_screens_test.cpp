#include <algorithm>
#include <iterator>
#include <string>

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

#include "app/title_screens.h"
#include "app/window_tables.h"
#include "app_test.h"
#include "forms/widgets.h"
#include "vsk/app_info.h"

namespace vsk::test {
namespace {


struct Screen {
    const char* form;
    const char* editor;
    const char* start;
    const char* product;
    double productPoints;
    bool productBold;
    const char* warning;
    const char* tagline;
};

// Takes the numbers as the form tables give them and converts the four separately, so that the
// result compares directly with a widget's geometry().
QRect twips(int left, int top, int width, int height)
{
    return QRect(pixels(left), pixels(top), pixels(width), pixels(height));
}

const Screen screens[] = {
    {"ArmoryTitel", "Armory", "VSK-Armory starten", "VSK-Armory", 45.75, true,
     "WICHTIG: Sie müssen Windows mit einer Auflösung von 800x600 oder höher betreiben um optimal mit VSK-Armory "
     "arbeiten zu können.",
     "Der ultimative Waffeneditor für VSK."},
    {"CreaturesTitel", "Creatures", "VSK-Creatures starten", "VSK-Creatures", 39.75, true,
     "WICHTIG: Sie müssen Windows mit einer Auflösung von 800x600 oder höher betreiben um optimal mit "
     "VSK-Creatures arbeiten zu können.",
     "Der ultimative Kreatureneditor für VSK"},
    {"CityTitel", "City", "VSK-City starten", "VSK-City", 48, true,
     "WICHTIG: Sie müssen Windows mit einer Auflösung von 800x600 oder höher betreiben um optimal mit VSK-City "
     "arbeiten zu können.",
     nullptr},
    {"HouseTitel", "House", "VSK-House starten", "VSK-House", 48, false, nullptr, nullptr},
};

class TitleScreenTest : public AppTest {
protected:
    // The manager is opened first because the dismissal tests also check that it is still loaded
    // once the title screen has gone.
    TitleScreen* openScreen(const Screen& s)
    {
        openForm("Manager");
        return openForm<TitleScreen>(s.form);
    }
};

// Run on its own (as CTest runs every test), no editor is defined here: the start button must not
// pass over a missing form.
TEST_F(TitleScreenTest, StartingAnEditorThatIsNotThereFailsLoudly)
{
    // Counts the screens really tested. If it stays 0 the test reports itself as skipped instead
    // of passing without having checked anything.
    int tried = 0;
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.form);
        if (forms::FormRegistry::instance().isDefined(s.editor))
            continue;  // an earlier test in this process put a stand-in there
        ++tried;
        TitleScreen* screen = openScreen(s);
        // The missing form shows up as the out_of_range exception, which has to leave the click
        // handler unswallowed. The two checks after it prove that the lookup fails before the
        // title screen is unloaded.
        EXPECT_THROW(screen->Command1_Click(), std::out_of_range);
        // The title screen stays: nothing was opened in its place.
        EXPECT_TRUE(isLoaded(s.form));
        EXPECT_TRUE(screen->isVisible());
    }
    if (tried == 0)
        GTEST_SKIP() << "every editor was defined by an earlier test in this process";
}

TEST_F(TitleScreenTest, StandsAsItsTableSays)
{
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.form);
        TitleScreen* t = openScreen(s);
        EXPECT_EQ(t->windowTitle(), "");
        EXPECT_TRUE(t->windowFlags().testFlag(Qt::FramelessWindowHint));
        EXPECT_TRUE(t->isWindow());
        EXPECT_NE(t->windowType(), Qt::Popup);
        EXPECT_NE(t->windowType(), Qt::SplashScreen);
        EXPECT_EQ(t->clientArea()->size(), QSize(pixels(7380), pixels(4245)));
        const QRect available = t->screen()->availableGeometry();
        EXPECT_LE(std::abs(t->frameGeometry().center().x() - available.center().x()), 1);
        EXPECT_LE(std::abs(t->frameGeometry().center().y() - available.center().y()), 1);

        QWidget* frame = t->control("Frame1");
        // Every row of the table the screen is built from: in its container at its place; a label
        // that sizes itself from its corner, a right-aligned one growing to the left from where
        // the table ends it.
        const TitleScreenLook& look = *std::find_if(std::begin(titleScreenLooks), std::end(titleScreenLooks),
                                                    [&](const TitleScreenLook& l) { return std::string(l.name) == s.form; });
        for (const forms::Control& row : titleScreenTable(look)) {
            SCOPED_TRACE(row.name);
            QWidget* w = t->control(row.name);
            EXPECT_EQ(w->parentWidget(), *row.in ? t->control(row.in) : t->clientArea());
            if (row.other.autoSize && row.other.align == forms::Align::Right) {
                EXPECT_EQ(w->geometry().right() + 1, pixels(row.left + row.width));
                EXPECT_EQ(w->y(), pixels(row.top));
            } else if (row.other.autoSize) {
                EXPECT_EQ(w->pos(), QPoint(pixels(row.left), pixels(row.top)));
            } else {
                EXPECT_EQ(w->geometry(), twips(row.left, row.top, row.width, row.height));
            }
        }
        EXPECT_EQ(t->text("Frame1"), "");
        EXPECT_EQ(t->text("Command1"), s.start);
        EXPECT_EQ(t->text("lblProductName"), s.product);
        const QFont product = t->control("lblProductName")->font();
        EXPECT_EQ(product.family(), "Nosferatu");
        EXPECT_DOUBLE_EQ(product.pointSizeF(), s.productPoints);
        EXPECT_EQ(product.bold(), s.productBold);
        EXPECT_EQ(t->text("lblVersion"), "Version 1.1.0");
        EXPECT_EQ(t->text("lblPlatform"), "for Windows 95");
        EXPECT_EQ(t->text("lblCopyright"), makerNoticeLine(1));
        EXPECT_EQ(t->text("lblCompany"), makerNoticeLine(2));
        for (const char* inside : {"Command1", "imgLogo", "lblVersion", "lblPlatform", "lblProductName", "lblCopyright",
                                   "lblCompany"})
            EXPECT_EQ(t->control(inside)->parentWidget(), frame) << inside;
        EXPECT_EQ(t->tabOrder(), QList<QWidget*>{t->button("Command1")});

        auto* warning = t->findChild<QLabel*>("Label2");
        auto* tagline = t->findChild<QLabel*>("Label1");
        EXPECT_EQ(warning != nullptr, s.warning != nullptr);
        EXPECT_EQ(tagline != nullptr, s.tagline != nullptr);
        if (warning && s.warning) {
            EXPECT_EQ(warning->text(), QString::fromUtf8(s.warning));
        }
        if (tagline && s.tagline) {
            EXPECT_EQ(tagline->text(), QString::fromUtf8(s.tagline));
            EXPECT_DOUBLE_EQ(tagline->font().pointSizeF(), 18);
        }
        EXPECT_EQ(accessibleName(t->button("Command1")), QString::fromUtf8(s.start));
    }
}

TEST_F(TitleScreenTest, VersionIsSetAgainAtEveryOpening)
{
    // Overwrites the label before unloading, so that a text surviving from the first opening would
    // be noticed in the second.
    TitleScreen* first = openScreen(screens[0]);
    first->setText("lblVersion", "Version");
    forms::unload(screens[0].form);
    settle();
    EXPECT_EQ(openScreen(screens[0])->text("lblVersion"), "Version 1.1.0");
}

TEST_F(TitleScreenTest, ACharacterKeyDismissesWithoutStartingTheTool)
{
    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool dismisses;
        const char* text = nullptr;  // what X gives the key; nullptr: what the test tool gives
    };
    // The character alone does not decide: Backspace and Ctrl+A dismiss with their control
    // characters, Delete with its own does not. Return, Enter and Space would normally press the
    // focused button, so they also show that the screen takes the key before the button can start
    // the editor.
    const Key keys[] = {
        {Qt::Key_A, {}, true},          {Qt::Key_A, Qt::ShiftModifier, true}, {Qt::Key_Escape, {}, true, "\x1b"},
        {Qt::Key_Return, {}, true, "\r"}, {Qt::Key_Enter, {}, true, "\r"},     {Qt::Key_Space, {}, true},
        {Qt::Key_5, {}, true},          {Qt::Key_Tab, {}, false},             {Qt::Key_Left, {}, false},
        {Qt::Key_F1, {}, false},        {Qt::Key_Shift, {}, false},           {Qt::Key_V, Qt::AltModifier, false},
        // Under X these carry control characters; on the forms' platform Backspace and Ctrl+A type
        // theirs, Delete types none.
        {Qt::Key_Backspace, {}, true, "\b"},
        {Qt::Key_A, Qt::ControlModifier, true, "\x01"},
        {Qt::Key_Delete, {}, false, "\x7f"},
        {Qt::Key_Delete, Qt::KeypadModifier, false, "\x7f"},
        // Alt+F4 that reaches the program is the window's close; the tool does not start either.
        {Qt::Key_F4, Qt::AltModifier, true},
    };
    for (const Screen& s : screens) {
        defineFakeEditor(s.editor);
        for (const Key& k : keys) {
            SCOPED_TRACE(std::string(s.form) + " key " + QKeySequence(k.modifiers | k.key).toString().toStdString());
            TitleScreen* t = openScreen(s);
            // Keys go to the focused widget, as they do from a real keyboard. Without focus there
            // would be no receiver, so the test stops here.
            ASSERT_EQ(QApplication::focusWidget(), t->button("Command1"));
            if (k.text)
                QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), k.key, QString::fromLatin1(k.text),
                                    k.modifiers);
            else
                QTest::keyClick(QApplication::focusWidget(), k.key, k.modifiers);
            // For Key_Left, dismisses is false and the form must still be loaded; for Key_A it
            // must be gone.
            EXPECT_EQ(isLoaded(s.form), !k.dismisses);
            EXPECT_FALSE(isLoaded(s.editor));
            EXPECT_TRUE(isLoaded("Manager"));
            // Runs after dismissing keys as well, when the form is already gone, so that the next
            // key meets a newly opened screen.
            forms::unload(s.form);
            settle();
        }
    }
    EXPECT_TRUE(messages().empty());
}

TEST_F(TitleScreenTest, OnlyAClickOnTheBarePanelDismisses)
{
    for (const Screen& s : screens) {
        defineFakeEditor(s.editor);
        SCOPED_TRACE(s.form);
        // These labels exist on the four screens; Label2 and Label1 are added only where the table
        // has a text for them.
        std::vector<const char*> labels{"imgLogo", "lblProductName", "lblVersion", "lblPlatform", "lblCopyright"};
        if (s.warning)
            labels.push_back("Label2");
        if (s.tagline)
            labels.push_back("Label1");
        TitleScreen* t = openScreen(s);
        for (const char* label : labels) {
            SCOPED_TRACE(label);
            QTest::mouseClick(t->control(label), Qt::LeftButton, {}, QPoint(2, 2));
            EXPECT_TRUE(isLoaded(s.form));
        }

        QWidget* frame = t->control("Frame1");
        // Four pixels in from the lower right corner. The assertion on childAt() makes sure that
        // no control lies there, otherwise the click would not test the bare panel.
        const QPoint bare(frame->width() - 4, frame->height() - 4);
        ASSERT_EQ(frame->childAt(bare), nullptr);
        QTest::mouseClick(frame, Qt::LeftButton, {}, bare);
        EXPECT_FALSE(isLoaded(s.form));
        EXPECT_FALSE(isLoaded(s.editor));
        EXPECT_TRUE(isLoaded("Manager"));
        settle();
    }
}

TEST_F(TitleScreenTest, StartButtonOpensTheEditorThenLeaves)
{
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.form);
        defineFakeEditor(s.editor);
        // The list is static and outlives the editor, so it is emptied to keep the previous
        // screen's record out of the check below.
        FakeEditor::visibleAtLoad.clear();
        TitleScreen* t = openScreen(s);
        EXPECT_EQ(t->editorForm(), s.editor);
        QTest::mouseClick(t->button("Command1"), Qt::LeftButton);

        // Fatal, because the next line dereferences what find() returns.
        ASSERT_TRUE(isLoaded(s.editor));
        EXPECT_TRUE(forms::FormRegistry::instance().find(s.editor)->isVisible());
        EXPECT_FALSE(isLoaded(s.form));
        // The title screen was still up when the editor came: never a moment without a window.
        EXPECT_NE(std::find(FakeEditor::visibleAtLoad.begin(), FakeEditor::visibleAtLoad.end(), s.form),
                  FakeEditor::visibleAtLoad.end());
        forms::unload(s.editor);
        settle();
    }
}

}  // namespace
}  // namespace vsk::test
