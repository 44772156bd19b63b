#pragma once

// What the two one-click editors (one maximized page, one save button) share, written once and
// run for each: every editor's test program instantiates the suite with a description of its
// editor, a struct with these members:
//
//   using Form = ...;                    the form class
//   using Controls = ...;                its declared controls (the table the form is built from)
//   static constexpr const char* form, title, confirmation, confirmationTitle;
//   static constexpr const char* nameBox, descriptionBox, fileNameBox;
//   static constexpr const char* freshName;     typed before the first save; "" types nothing
//   static constexpr const char* base;          the file name the failure cases save under
//   static constexpr const char* sampleName;    typed into nameBox for sampleReport()
//   static constexpr const char* launcherButton, titleScreen;
//   static constexpr bool saveNeedsAName;
//   static constexpr pictures::Tool tool;
//   static void define();                       registers the editor's forms
//   static std::vector<const char*> ticks();    boxes and options clicked as "some values", a box first
//   static QStringList tabOrder();
//   static std::vector<test::SpokenName> spokenNames(), buddies();   buddies: {control, its label}
//   static ReportChannel& channel(test::ReportChannels&);
//   static ReportChannel& neighbour(test::ReportChannels&);   a wizard's channel beside it
//   static test::Lines freshReport();           the report of a fresh form
//   static test::Lines sampleReport();          a fresh form with sampleName typed
//   static void expectFresh(Form*);             what else a fresh form shows

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <filesystem>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "app/app_forms.h"
#include "editor_test.h"
#include "file_size_limit.h"
#include "posix_only.h"
#include "forms/form_registry.h"
#include "forms/messages.h"
#include "pictures/pictures.h"
#include "report_bytes.h"

namespace vsk::test {

// A control and what names it: the screen reader's name, or the label that is its buddy.
struct SpokenName {
    const char* control;
    const char* name;
};

// A few clicks on a fresh form and what they do to the saved report.
struct SavedLinesCase {
    const char* what;
    std::function<void()> fill;
    std::vector<const char*> present;  // in this order, other lines between them
    std::vector<const char*> absent;
    std::size_t lineCount;
};

template <class E>
class OneClickEditorTest : public EditorTest<typename E::Form> {
protected:
    using Base = EditorTest<typename E::Form>;
    OneClickEditorTest() : Base(E::form)
    {
        E::define();
        this->reopen();
    }

    QPushButton* save() { return this->form()->button("Command1"); }
    QString title() const { return QString::fromUtf8(E::title); }
    bool ticked(const char* name) { return this->form()->template control<QAbstractButton>(name)->isChecked(); }

    // Some values on the form: a name, the ticks, two lines of description.
    void fillSome()
    {
        this->type(E::nameBox, QStringLiteral("Flegel"));
        for (const char* tick : E::ticks())
            this->click(tick);
        this->typeLines(E::descriptionBox, {"zwei", "Zeilen"});
    }
    void expectSomeKept()
    {
        EXPECT_EQ(this->form()->text(E::nameBox), "Flegel");
        for (const char* tick : E::ticks())
            EXPECT_TRUE(ticked(tick)) << tick;
        EXPECT_EQ(this->form()->text(E::descriptionBox), "zwei\r\nZeilen");
    }
    // The named file and nothing else beside it, as the writer's layout gives it.
    void expectReport(const std::string& file, const Lines& lines)
    {
        EXPECT_EQ(readBytes(file), fileOf(lines));
    }
    // Each case on a fresh form, saved under one name.
    void expectSavedLines(const std::vector<SavedLinesCase>& cases)
    {
        ASSERT_FALSE(cases.empty());
        for (const SavedLinesCase& c : cases) {
            SCOPED_TRACE(c.what);
            this->reopen();
            c.fill();
            this->type(E::fileNameBox, QStringLiteral("fall"));
            this->clickSave();
            ASSERT_EQ(this->informations(), 1);
            const std::vector<std::string> lines = splitLines(readBytes("fall.txt"));
            EXPECT_EQ(lines.size(), c.lineCount);
            auto from = lines.begin();
            for (const char* p : c.present) {
                const auto at = std::find(from, lines.end(), cp1252(p));
                EXPECT_NE(at, lines.end()) << p;
                if (at != lines.end())
                    from = at + 1;
            }
            for (const char* a : c.absent)
                EXPECT_EQ(std::find(lines.begin(), lines.end(), cp1252(a)), lines.end()) << a;
        }
    }
    // The save click; one that blocked would hang the test for good, the alarm ends it instead.
    void clickSaveWithin10s()
    {
#ifndef _WIN32
        ::alarm(10);
#endif
        this->clickSave();
#ifndef _WIN32
        ::alarm(0);
#endif
    }
};

TYPED_TEST_SUITE_P(OneClickEditorTest);

TYPED_TEST_P(OneClickEditorTest, OpensMaximizedWithTitleAndIcon)
{
    auto* form = this->form();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), this->title());
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->windowState() & Qt::WindowMaximized);
    const QImage icon = form->windowIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage picture = pictures::pixmap(TypeParam::tool, 32).toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_FALSE(picture.isNull());
    EXPECT_EQ(icon, picture);
}

// Every row of the table the form is built from: its control in its container, at its place, with
// its caption (a wrapped button's as its spoken name) and its font.
TYPED_TEST_P(OneClickEditorTest, ControlsStandWhereTheTableSays)
{
    const typename TypeParam::Controls declared;
    const forms::ControlTable& rows = declared.table();
    ASSERT_GT(rows.size(), 40u);
    for (const forms::Control& row : rows) {
        SCOPED_TRACE(row.name);
        QWidget* w = this->form()->control(row.name);
        ASSERT_NE(w, nullptr);
        QWidget* parent = *row.in ? this->form()->control(row.in) : this->form()->clientArea();
        EXPECT_EQ(w->parentWidget(), parent);
        if (row.kind == forms::Kind::Line || row.kind == forms::Kind::Rectangle)
            continue;
        EXPECT_EQ(w->geometry(), QRect(pixels(row.left), pixels(row.top), pixels(row.width), pixels(row.height)));
        switch (row.kind) {
        case forms::Kind::MultiLineTextBox:
        case forms::Kind::ComboBox:
        case forms::Kind::Image:
        case forms::Kind::PictureBox:
            break;
        case forms::Kind::CommandButton:
            EXPECT_EQ(captionOf(w).isEmpty() ? w->accessibleName() : captionOf(w), QString::fromUtf8(row.caption));
            break;
        default:
            EXPECT_EQ(captionOf(w), QString::fromUtf8(row.caption));
        }
        const forms::Font& wanted = row.other.font;
        const QFont font = w->font();
        EXPECT_EQ(font.family(), wanted.family ? QString::fromUtf8(wanted.family) : forms::standardFont().family());
        EXPECT_DOUBLE_EQ(font.pointSizeF(), wanted.points ? wanted.points : forms::standardFont().pointSizeF());
        EXPECT_EQ(font.bold(), wanted.bold);
        EXPECT_EQ(font.underline(), wanted.underline);
    }
}

TYPED_TEST_P(OneClickEditorTest, StartsEmptyWithTheFocusOnTheFirstControl)
{
    const QList<QWidget*> order = this->form()->tabOrder();
    ASSERT_EQ(order.size(), TypeParam::tabOrder().size());
    int boxes = 0;
    for (QWidget* w : order) {
        SCOPED_TRACE(w->objectName().toStdString());
        if (auto* l = qobject_cast<QLineEdit*>(w)) {
            EXPECT_TRUE(l->text().isEmpty());
            ++boxes;
        } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
            EXPECT_TRUE(p->toPlainText().isEmpty());
            ++boxes;
        } else if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->isCheckable()) {
            EXPECT_FALSE(b->isChecked());
            ++boxes;
        }
    }
    EXPECT_GT(boxes, 20) << "the boxes, checks and options of the form";
    TypeParam::expectFresh(this->form());
    EXPECT_EQ(this->save()->isEnabled(), !TypeParam::saveNeedsAName);
    EXPECT_FALSE(this->save()->isDefault());
    EXPECT_TRUE(QTest::qWaitForWindowActive(this->form()));
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), TypeParam::tabOrder().first());
}

// The weapon editor saves only while a file name is typed; the creature editor always.
TYPED_TEST_P(OneClickEditorTest, TheSaveButtonFollowsTheFileName)
{
    const bool whenEmpty = !TypeParam::saveNeedsAName;
    QLineEdit* name = this->line(TypeParam::fileNameBox);
    name->setFocus();
    typeInto(name, "w");
    EXPECT_TRUE(this->save()->isEnabled());
    QTest::keyClick(name, Qt::Key_Backspace);
    EXPECT_EQ(this->save()->isEnabled(), whenEmpty);
    typeInto(name, " ");
    EXPECT_TRUE(this->save()->isEnabled()) << "a name of spaces counts";
    typeInto(name, "ab");
    QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(name, Qt::Key_Delete);
    EXPECT_EQ(this->save()->isEnabled(), whenEmpty);
    name->insert(QStringLiteral("eingefügt"));
    EXPECT_TRUE(this->save()->isEnabled());

    if (!whenEmpty) {
        // A click on the disabled button writes nothing.
        name->clear();
        this->clickSave();
        EXPECT_TRUE(this->messages().empty());
        EXPECT_TRUE(this->folder_.entries().empty());
    }
}

TYPED_TEST_P(OneClickEditorTest, TheTabOrderIsTheTables)
{
    const QStringList expected = TypeParam::tabOrder();
    ASSERT_GT(expected.size(), 20);
    QStringList ordered;
    for (QWidget* w : this->form()->tabOrder())
        ordered << w->objectName();
    EXPECT_EQ(ordered, expected);
    ASSERT_FALSE(ordered.isEmpty());
    EXPECT_EQ(ordered.first(), expected.first());
    EXPECT_EQ(ordered.last(), expected.last());
}

TYPED_TEST_P(OneClickEditorTest, EnterStartsALineInTheDescriptionAndNeverSaves)
{
    this->type(TypeParam::fileNameBox, QStringLiteral("satz"));
    QTest::keyClick(this->line(TypeParam::fileNameBox), Qt::Key_Return);
    QTest::keyClick(this->line(TypeParam::nameBox), Qt::Key_Enter);
    QTest::keyClick(this->save(), Qt::Key_Escape);
    EXPECT_TRUE(this->messages().empty());
    EXPECT_TRUE(this->folder_.entries().empty());

    this->typeLines(TypeParam::descriptionBox, {"eins", "zwei"});
    EXPECT_EQ(this->form()->text(TypeParam::descriptionBox), "eins\r\nzwei");
    EXPECT_TRUE(this->messages().empty());
    EXPECT_TRUE(this->folder_.entries().empty());
}

TYPED_TEST_P(OneClickEditorTest, SavingAFreshFormWritesItsReportThenConfirms)
{
    const std::string file = std::string(TypeParam::freshName) + ".txt";
    if (*TypeParam::freshName)
        this->type(TypeParam::fileNameBox, QString::fromUtf8(TypeParam::freshName));
    std::string atConfirmation;
    std::vector<std::string> entriesAtConfirmation;
    this->recorder_.onShow([&](const forms::Message&) {
        if (std::filesystem::exists(file))
            atConfirmation = readBytes(file);
        entriesAtConfirmation = this->folder_.entries();
    });
    this->clickSave();

    ASSERT_EQ(this->messages().size(), 1u);
    EXPECT_EQ(this->messages()[0].icon, forms::Icon::Information);
    EXPECT_EQ(this->messages()[0].text, QString::fromUtf8(TypeParam::confirmation));
    EXPECT_EQ(this->messages()[0].title, QString::fromUtf8(TypeParam::confirmationTitle));

    const std::string expected = fileOf(TypeParam::freshReport());
    EXPECT_EQ(readBytes(file), expected);
    // The confirmation came when the report stood complete at its name, with nothing else beside it.
    EXPECT_EQ(atConfirmation, expected);
    EXPECT_EQ(entriesAtConfirmation, std::vector<std::string>{file});
    EXPECT_EQ(this->form()->text(TypeParam::fileNameBox), TypeParam::freshName);
    EXPECT_TRUE(this->save()->isEnabled());
    EXPECT_FALSE(TypeParam::channel(this->channels()).isOpen());
}

TYPED_TEST_P(OneClickEditorTest, StaysOpenAndSavingAgainReplacesTheFile)
{
    const std::vector<const char*> ticks = TypeParam::ticks();
    ASSERT_FALSE(ticks.empty());
    this->type(TypeParam::nameBox, QStringLiteral("Dolch"));
    this->type(TypeParam::fileNameBox, QStringLiteral("bericht"));
    this->click(ticks[0]);
    this->clickSave();
    ASSERT_EQ(this->informations(), 1);
    const std::string first = readBytes("bericht.txt");
    EXPECT_TRUE(forms::FormRegistry::instance().isLoaded(QString::fromUtf8(TypeParam::form)));
    EXPECT_TRUE(this->form()->isVisible());
    EXPECT_EQ(this->form()->text(TypeParam::nameBox), "Dolch");
    EXPECT_TRUE(this->ticked(ticks[0]));
    EXPECT_TRUE(this->save()->isEnabled());

    // Changed and saved again: the file holds the second report alone.
    this->click(ticks[0]);
    this->line(TypeParam::nameBox)->selectAll();
    this->type(TypeParam::nameBox, QString::fromUtf8(TypeParam::sampleName));
    this->clickSave();
    ASSERT_EQ(this->informations(), 2);
    this->expectReport("bericht.txt", TypeParam::sampleReport());
    EXPECT_NE(readBytes("bericht.txt"), first);

    // Another name writes the same report into a second file.
    this->line(TypeParam::fileNameBox)->selectAll();
    this->type(TypeParam::fileNameBox, QStringLiteral("zweite"));
    this->clickSave();
    ASSERT_EQ(this->informations(), 3);
    EXPECT_EQ(readBytes("zweite.txt"), readBytes("bericht.txt"));
    EXPECT_EQ(this->folder_.entries(), (std::vector<std::string>{"bericht.txt", "zweite.txt"}));
}

TYPED_TEST_P(OneClickEditorTest, ClosingDiscardsWithoutQuestionAndOpeningAgainIsEmpty)
{
    const QString name = QString::fromUtf8(TypeParam::form);
    this->fillSome();
    this->type(TypeParam::fileNameBox, QStringLiteral("verworfen"));

    // Opening while open brings the same window forward with its values.
    EXPECT_EQ(forms::open(name), this->form());
    ASSERT_NO_FATAL_FAILURE(this->expectSomeKept());
    EXPECT_TRUE(this->form()->isVisible());

    this->form()->close();
    QApplication::processEvents();
    EXPECT_FALSE(forms::FormRegistry::instance().isLoaded(name));
    EXPECT_TRUE(this->messages().empty());
    EXPECT_TRUE(this->folder_.entries().empty());

    this->form_ = qobject_cast<typename TypeParam::Form*>(forms::open(name));
    ASSERT_NE(this->form_, nullptr);
    EXPECT_TRUE(this->line(TypeParam::nameBox)->text().isEmpty());
    EXPECT_TRUE(this->line(TypeParam::fileNameBox)->text().isEmpty());
    EXPECT_TRUE(this->form()->text(TypeParam::descriptionBox).empty());
    for (const char* tick : TypeParam::ticks())
        EXPECT_FALSE(this->ticked(tick)) << tick;
    TypeParam::expectFresh(this->form());
    EXPECT_EQ(this->save()->isEnabled(), !TypeParam::saveNeedsAName);
}

// Each way a save can fail: a warning naming the file and the reason, no confirmation, the
// values still on the form, an earlier report untouched, no temporary file left, and the next
// save under a good name works.
TYPED_TEST_P(OneClickEditorTest, AFailedSaveWarnsKeepsValuesAndLeavesTheEarlierReport)
{
    namespace fs = std::filesystem;
    const std::string base = TypeParam::base;
    const std::string file = base + ".txt";
    const QString qbase = QString::fromStdString(base);
    const std::string earlier = std::string(TypeParam::earlierBanner) + "alter Bericht\r\n";
    std::optional<FileSizeLimit> full;
    ReportChannel& neighbour = TypeParam::neighbour(this->channels());
    const struct {
        const char* what;
        std::function<QString()> prepare;  // returns the name to type
        QString file;                      // the name the warning carries; empty: the typed name + ".txt"
        const char* reason;                // part of the German reason
        bool hasEarlier;                   // an earlier report of that name must stay as it was
        std::function<void()> around = {};   // runs right before the click
        std::function<void()> cleanup = {};  // right after it
    } cases[] = {
        {"missing folder", [&] { return "fehlt/" + qbase; }, "fehlt/" + qbase + ".txt", "Ordner existiert nicht", false},
        {"read-only file",
         [&] {
             writeBytes(file, earlier);
             fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
             return qbase;
         },
         qbase + ".txt", "schreibgeschützt", true},
        {"read-only folder",
         [&] {
             fs::create_directory("nurlesen");
             fs::permissions("nurlesen", fs::perms::owner_read | fs::perms::owner_exec);
             return "nurlesen/" + qbase;
         },
         "nurlesen/" + qbase + ".txt", "schreibgeschützt", false},
        {"name too long", [] { return QString(300, QLatin1Char('x')); }, QString(), "zu lang", false},
        {"a folder of that name",
         [&] {
             fs::create_directory(file);
             return qbase;
         },
         qbase + ".txt", "Ordner", false},
        {"no room left while writing",
         [&] {
             writeBytes(file, earlier);
             return qbase;
         },
         qbase + ".txt", "Dateigröße", true, [&] { full.emplace(200); }, [&] { full.reset(); }},
        {"held open by a wizard",
         [&] {
             neighbour.open(base);
             // The banner of this editor's own kind: the refusal comes without a question first.
             neighbour.writeLine(std::string(TypeParam::earlierBanner, std::strlen(TypeParam::earlierBanner) - 2));
             neighbour.writeLine("alter Bericht");
             neighbour.flush();
             return qbase;
         },
         qbase + ".txt", "anderen Bericht", true, {}, [&] { neighbour.close(); }},
    };

    // Windows takes no rights on folders and has no file-size limit.
    std::string leftOut;
    for (const auto& c : cases) {
        if (leaveOutOnWindows(c.what, {"read-only folder", "no room left while writing"}, leftOut))
            continue;
        SCOPED_TRACE(c.what);
        TempFolder folder;  // a clean current folder for each case
        this->reopen();

        const QString typed = c.prepare();
        this->fillSome();
        this->line(TypeParam::fileNameBox)->setText(typed);
        if (c.around)
            c.around();
        this->clickSave();
        if (c.cleanup)
            c.cleanup();

        const QString warned = c.file.isEmpty() ? typed + ".txt" : c.file;
        ASSERT_NO_FATAL_FAILURE(this->expectOneWarning(this->title(), warned, QString::fromUtf8(c.reason)));

        ASSERT_NO_FATAL_FAILURE(this->expectSomeKept());
        EXPECT_EQ(this->line(TypeParam::fileNameBox)->text(), typed);
        EXPECT_TRUE(this->save()->isEnabled());
        EXPECT_FALSE(TypeParam::channel(this->channels()).isOpen());

        if (c.hasEarlier) {
            EXPECT_EQ(readBytes(file), earlier);
        } else if (!c.file.isEmpty() && c.file != qbase + ".txt") {
            EXPECT_FALSE(fs::exists(warned.toStdString()));
        }
        EXPECT_TRUE(leftovers(folder.path()).empty());

        ASSERT_NO_FATAL_FAILURE(this->expectSavedUnderANewName(TypeParam::fileNameBox));
    }
    if (!leftOut.empty())
        GTEST_SKIP() << "POSIX only, left out: " << leftOut;
}

// Files that are no plain files: the warning at once, no confirmation, the earlier report's bytes
// and the folder's listing as they were.
TYPED_TEST_P(OneClickEditorTest, FileFaultsWarnWithoutConfirmationAndLeaveTheEarlierReport)
{
#ifdef _WIN32
    GTEST_SKIP() << "POSIX only: FIFOs, links to devices and in a loop, a TAB in a file name, a read-only folder with a full disk";
#else
    namespace fs = std::filesystem;
    const std::string kEarlier = std::string(TypeParam::earlierBanner) + "alter Bericht\r\n";
    const std::string inPlace = std::string("nurlesen/") + TypeParam::base;
    std::optional<FileSizeLimit> full;
    const struct {
        const char* what;
        std::function<void()> prepare;
        QString base;
        QString file;          // as the warning names it
        QString reason;        // part of the German reason
        std::string earlier;   // a file whose bytes must stay as they were
        std::vector<std::string> listing;
        std::function<void()> around = {};
    } cases[] = {
        {"a FIFO", [] { ASSERT_EQ(::mkfifo("fifo.txt", 0644), 0); }, "fifo", "fifo.txt", "benannte Pipe (FIFO)", "",
         {"fifo.txt"}},
        {"a link to a device", [] { fs::create_symlink("/dev/null", "null.txt"); }, "null", "null.txt", "Gerät", "",
         {"null.txt"}},
        {"links in a loop",
         [] {
             fs::create_symlink("b.txt", "a.txt");
             fs::create_symlink("a.txt", "b.txt");
         },
         "a", "a.txt", "führen im Kreis", "", {"a.txt", "b.txt"}},
        {"a TAB in the name", [&] { writeBytes("a\tb.txt", kEarlier); }, "a\tb", QString::fromUtf8("a\u2409b.txt"),
         "einen Tabulator", "a\tb.txt", {"a\tb.txt"}},
        {"full disk, rewritten in place because the folder takes no new file",
         [&] {
             fs::create_directory("nurlesen");
             writeBytes(inPlace + ".txt", kEarlier);
             ::chmod("nurlesen", 0555);
         },
         QString::fromStdString(inPlace), QString::fromStdString(inPlace + ".txt"), "Dateigröße", inPlace + ".txt",
         {"nurlesen"}, [&] { full.emplace(200); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        this->reopen();
        c.prepare();
        this->type(TypeParam::nameBox, QStringLiteral("Flegel"));
        this->line(TypeParam::fileNameBox)->setText(c.base);
        if (c.around)
            c.around();
        this->clickSaveWithin10s();
        full.reset();

        ASSERT_NO_FATAL_FAILURE(this->expectOneWarning(this->title(), c.file, c.reason));
        EXPECT_EQ(this->informations(), 0);
        EXPECT_EQ(this->form()->text(TypeParam::nameBox), "Flegel");
        EXPECT_FALSE(TypeParam::channel(this->channels()).isOpen());
        if (!c.earlier.empty()) {
            EXPECT_EQ(readBytes(c.earlier), kEarlier);
        }
        EXPECT_EQ(folder.entries(), c.listing);
        EXPECT_TRUE(leftovers(folder.path()).empty());
        ::chmod("nurlesen", 0755);
        ASSERT_NO_FATAL_FAILURE(this->expectSavedUnderANewName(TypeParam::fileNameBox));
    }
#endif
}

TYPED_TEST_P(OneClickEditorTest, ALinkWithoutTargetIsSavedThroughTheLink)
{
#ifdef _WIN32
    GTEST_SKIP() << "POSIX only: symbolic links";
#else
    namespace fs = std::filesystem;
    fs::create_directory("ablage");
    fs::create_symlink("ablage/neu.txt", "link.txt");
    this->type(TypeParam::nameBox, QString::fromUtf8(TypeParam::sampleName));
    this->line(TypeParam::fileNameBox)->setText(QStringLiteral("link"));
    this->clickSaveWithin10s();
    ASSERT_EQ(this->messages().size(), 1u);
    EXPECT_EQ(this->messages()[0].icon, forms::Icon::Information);
    EXPECT_EQ(this->messages()[0].text, QString::fromUtf8(TypeParam::confirmation));
    EXPECT_TRUE(fs::is_symlink("link.txt"));
    this->expectReport("ablage/neu.txt", TypeParam::sampleReport());
    EXPECT_EQ(this->folder_.entries(), (std::vector<std::string>{"ablage", "link.txt"}));
#endif
}

TYPED_TEST_P(OneClickEditorTest, SavingWhileAWizardIsBetweenPagesKeepsBothFiles)
{
    ReportChannel& wizard = TypeParam::neighbour(this->channels());
    wizard.open("assistent");
    wizard.writeLine("Erste Seite");
    wizard.flush();

    this->type(TypeParam::fileNameBox, QStringLiteral("eigen"));
    this->clickSave();
    ASSERT_EQ(this->informations(), 1);
    EXPECT_TRUE(wizard.isOpen());

    wizard.writeLine("Zweite Seite");
    wizard.close();
    EXPECT_EQ(readBytes("assistent.txt"), "Erste Seite\r\nZweite Seite\r\n");
    this->expectReport("eigen.txt", TypeParam::freshReport());
}

TYPED_TEST_P(OneClickEditorTest, ScreenReadersHearWhatNamesEachControl)
{
    const std::vector<SpokenName> names = TypeParam::spokenNames();
    ASSERT_GE(names.size(), 5u);
    for (const SpokenName& row : names) {
        SCOPED_TRACE(row.control);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(this->form()->control(row.control));
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(QAccessible::Name), QString::fromUtf8(row.name));
    }
    const std::vector<SpokenName> buddies = TypeParam::buddies();
    ASSERT_FALSE(buddies.empty());
    for (const SpokenName& row : buddies) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(this->form()->template control<QLabel>(row.name)->buddy(), this->form()->control(row.control));
    }
}

TYPED_TEST_P(OneClickEditorTest, FromTheLauncherThroughTheTitleScreenToTheSavedFile)
{
    const QString name = QString::fromUtf8(TypeParam::form);
    defineAppForms();
    forms::unload(name);
    auto& registry = forms::FormRegistry::instance();
    forms::Form* manager = forms::open(QStringLiteral("Manager"));

    this->form_ = this->startFromTheLauncher(manager, TypeParam::launcherButton, TypeParam::titleScreen);
    ASSERT_NE(this->form_, nullptr);
    EXPECT_TRUE(this->form()->isVisible());
    EXPECT_TRUE(this->form()->windowState() & Qt::WindowMaximized);
    EXPECT_FALSE(registry.isLoaded(QString::fromUtf8(TypeParam::titleScreen)));

    this->type(TypeParam::nameBox, QString::fromUtf8(TypeParam::sampleName));
    this->type(TypeParam::fileNameBox, QStringLiteral("gestartet"));
    this->clickSave();
    ASSERT_EQ(this->informations(), 1);
    this->expectReport("gestartet.txt", TypeParam::sampleReport());

    // Closed by the user and started again the same way: an empty form.
    this->form()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(registry.isLoaded(name));
    this->form_ = this->startFromTheLauncher(manager, TypeParam::launcherButton, TypeParam::titleScreen);
    ASSERT_NE(this->form_, nullptr);
    EXPECT_TRUE(this->line(TypeParam::nameBox)->text().isEmpty());
    EXPECT_EQ(this->save()->isEnabled(), !TypeParam::saveNeedsAName);
}

REGISTER_TYPED_TEST_SUITE_P(OneClickEditorTest, OpensMaximizedWithTitleAndIcon, ControlsStandWhereTheTableSays,
                            StartsEmptyWithTheFocusOnTheFirstControl, TheSaveButtonFollowsTheFileName,
                            TheTabOrderIsTheTables, EnterStartsALineInTheDescriptionAndNeverSaves,
                            SavingAFreshFormWritesItsReportThenConfirms, StaysOpenAndSavingAgainReplacesTheFile,
                            ClosingDiscardsWithoutQuestionAndOpeningAgainIsEmpty,
                            AFailedSaveWarnsKeepsValuesAndLeavesTheEarlierReport,
                            FileFaultsWarnWithoutConfirmationAndLeaveTheEarlierReport,
                            ALinkWithoutTargetIsSavedThroughTheLink, SavingWhileAWizardIsBetweenPagesKeepsBothFiles,
                            ScreenReadersHearWhatNamesEachControl, FromTheLauncherThroughTheTitleScreenToTheSavedFile);

}  // namespace vsk::test
