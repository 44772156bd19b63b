#pragma once

// What the two wizards (four pages, a report written page by page) share, written once and run
// for each: every wizard's test program instantiates the suite with a description of its wizard,
// a struct with these members:
//
//   static constexpr const char* title;          the pages' caption, the messages' title
//   static constexpr const char* noun;           what the busy warning names ("Stadt")
//   static constexpr const char* pages[4];       the pages, page 1 first
//   static constexpr const char* fileNameBox, startButton;   on page 1
//   static constexpr const char* fifoName;       a report name the FIFO case takes
//   static void define();                        registers the wizard's pages and what the cases open
//   static std::vector<WizardTest::PageWindow> windows();
//   static void eachTable(const std::function<void(const char* page, const forms::ControlTable&)>&);
//   static std::vector<WizardTest::TabOrder> tabOrders();
//   static std::vector<WizardTest::AccessibleName> accessibleNames();
//   static std::vector<WizardTest::PageStep> steps();   each page's button to the next page
//   static std::vector<std::pair<const char*, std::string>> firstPage();   page 1's boxes, the file name aside
//   static Lines opening();                      the file once page 1's Ok has begun it
//   static std::vector<ClosedPage> closedPages();       a later page closed after its walk
//   static std::vector<FailingClick> failingClicks();   a click the full disk fails
//   static Lines walkPartway();                  from page 2 on: what the file holds then
//   static ReportChannel& channel(ReportChannels&);
//   static ReportChannel& neighbour(ReportChannels&);   another editor's channel
//   static void goOnAfterTheRefusedStart(const Lines& sofar, const ReportChannel& report, const std::function<int()>& quits);
//                                                the report in progress, after a refused second start

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <QTest>

#include <gtest/gtest.h>

#include "forms/control_table.h"
#include "forms/form_registry.h"
#include "report/report_channel.h"
#include "report_bytes.h"
#include "wizard_test.h"

namespace vsk::test {

// A later page closed by the user after walk (from page 2 on): the file then holds expected.
struct ClosedPage {
    const char* page;
    std::function<void()> walk;
    Lines expected;
};

// A button whose click meets a full disk, after walk (from page 2 on).
struct FailingClick {
    const char* name;
    std::function<void()> walk;
    const char* form;
    const char* button;
};

template <class W>
class WizardSuite : public WizardTest {
protected:
    static void SetUpTestSuite() { W::define(); }

    static const char* first() { return W::pages[0]; }
    static const char* second() { return W::pages[1]; }
    static QString title() { return QString::fromUtf8(W::title); }
    ReportChannel& report() { return W::channel(channels()); }

    // Page 1 filled with its values and base as the file name, and its Ok clicked.
    static void start(const std::string& base)
    {
        forms::open(QString::fromUtf8(first()));
        for (const auto& [box, value] : W::firstPage())
            type(first(), box, value);
        type(first(), W::fileNameBox, base);
        click(first(), W::startButton);
    }
    static void expectFirstPageKept(const std::string& base)
    {
        for (const auto& [box, value] : W::firstPage())
            EXPECT_EQ(page(first())->text(box), value) << box;
        EXPECT_EQ(page(first())->text(W::fileNameBox), base);
    }
};

TYPED_TEST_SUITE_P(WizardSuite);

TYPED_TEST_P(WizardSuite, PagesCarryCaptionIconSizeAndPlacement)
{
    this->expectPageWindows(TypeParam::windows(), this->title());
}

TYPED_TEST_P(WizardSuite, ControlsStandWhereTheTablesPutThem)
{
    int pages = 0;
    TypeParam::eachTable([&](const char* page, const forms::ControlTable& rows) {
        ++pages;
        this->expectControls(page, rows);
    });
    EXPECT_EQ(pages, 4);
}

TYPED_TEST_P(WizardSuite, EveryCaptionIsWhollyVisible)
{
    this->expectCaptionsWhollyVisible({TypeParam::pages[0], TypeParam::pages[1], TypeParam::pages[2], TypeParam::pages[3]});
}

TYPED_TEST_P(WizardSuite, TabKeyFollowsTheTabIndexOfEveryPage)
{
    this->expectTabOrders(TypeParam::tabOrders());
}

TYPED_TEST_P(WizardSuite, EveryBoxIsAnnouncedByItsLabel)
{
    this->expectAccessibleNames(TypeParam::accessibleNames());
}

TYPED_TEST_P(WizardSuite, EnterInABoxPressesNoButton)
{
    const char* first = this->first();
    forms::open(QString::fromUtf8(first));
    this->type(first, TypeParam::fileNameBox, "enter");
    QTest::keyClick(this->page(first)->control(TypeParam::fileNameBox), Qt::Key_Return);
    QTest::keyClick(this->page(first)->control(TypeParam::fileNameBox), Qt::Key_Escape);
    this->settle();
    EXPECT_TRUE(this->visible(first));
    EXPECT_FALSE(this->loaded(this->second()));
    EXPECT_TRUE(this->folder_.entries().empty());
}

TYPED_TEST_P(WizardSuite, PagesAreShownBeforeTheirPredecessorDisappears)
{
    forms::open(QString::fromUtf8(this->first()));
    this->type(this->first(), TypeParam::fileNameBox, "folge");
    this->expectNextShownBeforePreviousGoes(TypeParam::steps());
}

TYPED_TEST_P(WizardSuite, ClosingALaterPageAbandonsTheReportWithWhatWasWritten)
{
    const std::vector<ClosedPage> cases = TypeParam::closedPages();
    ASSERT_EQ(cases.size(), 3u);
    for (const ClosedPage& c : cases) {
        SCOPED_TRACE(c.page);
        this->start("abbruch");
        c.walk();
        this->recorder_.clear();
        this->closeByUser(c.page);

        EXPECT_TRUE(this->messages().empty());
        EXPECT_EQ(this->quitCount(), 0);
        EXPECT_FALSE(this->report().isOpen());
        EXPECT_FALSE(this->loaded(c.page));
        EXPECT_EQ(this->file("abbruch"), encoded(c.expected));
        // Page 1 waits hidden with what was typed.
        ASSERT_TRUE(this->loaded(this->first()));
        EXPECT_FALSE(this->visible(this->first()));

        // The next start shows it again; its "Ok" starts the same file afresh.
        forms::open(QString::fromUtf8(this->first()));
        this->expectFirstPageKept("abbruch");
        this->click(this->first(), TypeParam::startButton);
        EXPECT_EQ(this->file("abbruch"), encoded(TypeParam::opening()));
        ASSERT_TRUE(this->visible(this->second()));
        EXPECT_EQ(this->page(this->second())->text("Text1"), "");  // a fresh page
        this->closeByUser(this->second());
        EXPECT_EQ(this->file("abbruch"), encoded(TypeParam::opening()));
        forms::unload(QString::fromUtf8(this->first()));
        this->settle();
    }
}

TYPED_TEST_P(WizardSuite, ClosingPageOneBeforeOkWritesNothing)
{
    const char* first = this->first();
    forms::open(QString::fromUtf8(first));
    this->type(first, "Text1", "Festum");
    this->type(first, TypeParam::fileNameBox, "festum");
    this->closeByUser(first);
    EXPECT_FALSE(this->loaded(first));
    EXPECT_TRUE(this->folder_.entries().empty());
    forms::open(QString::fromUtf8(first));
    EXPECT_EQ(this->page(first)->text("Text1"), "");
}

TYPED_TEST_P(WizardSuite, PageOneReopenedDuringAReportRefusesASecondStart)
{
    this->start("erste");
    const Lines sofar = TypeParam::walkPartway();
    const char* first = this->first();

    // The title screen's start button brings page 1 up beside the page in progress.
    forms::open(QString::fromUtf8(first));
    EXPECT_TRUE(this->visible(first));
    EXPECT_EQ(this->page(first)->text(TypeParam::fileNameBox), "erste");
    this->type(first, TypeParam::fileNameBox, "zweite");
    this->recorder_.clear();
    this->click(first, TypeParam::startButton);

    ASSERT_EQ(this->messages().size(), 1u);
    EXPECT_EQ(this->messages()[0].icon, forms::Icon::Warning);
    EXPECT_EQ(this->messages()[0].title, this->title());
    EXPECT_TRUE(this->messages()[0].text.contains(QString::fromUtf8(TypeParam::noun)));
    EXPECT_TRUE(this->messages()[0].text.contains(QStringLiteral("Bearbeitung")));
    EXPECT_FALSE(std::filesystem::exists("zweite.txt"));
    EXPECT_EQ(this->file("erste"), encoded(sofar));
    EXPECT_TRUE(this->visible(first));
    EXPECT_TRUE(this->report().isOpen());

    TypeParam::goOnAfterTheRefusedStart(sofar, this->report(), [this] { return this->quitCount(); });
}

TYPED_TEST_P(WizardSuite, FileThatCannotBeTakenLeavesTheUserOnPageOne)
{
#ifdef _WIN32
    GTEST_SKIP() << "POSIX only: a FIFO and a link to /dev/full under the report's name";
#else
    namespace fs = std::filesystem;
    // A device or pipe under the name is refused before it is opened: nothing can block.
    fs::create_symlink("/dev/full", "voll.txt");
    ASSERT_EQ(::mkfifo((std::string(TypeParam::fifoName) + ".txt").c_str(), 0644), 0);
    ReportChannel& neighbour = TypeParam::neighbour(this->channels());
    neighbour.open("belegt");
    const std::string missing = std::string("fehlt/") + TypeParam::fifoName;
    ASSERT_NO_FATAL_FAILURE(this->expectPageOneRefuses(
        {
            {"belegt", "belegt.txt", "Die Datei ist von einem anderen Bericht geöffnet"},
            {missing.c_str(), (missing + ".txt").c_str(), "Der Ordner existiert nicht."},
            {"voll", "voll.txt", "Unter diesem Namen besteht ein Gerät, keine gewöhnliche Datei."},
            {TypeParam::fifoName, (std::string(TypeParam::fifoName) + ".txt").c_str(),
             "Unter diesem Namen besteht eine benannte Pipe (FIFO), keine gewöhnliche Datei."},
        },
        this->first(), TypeParam::firstPage().front().second, this->second(), this->report(), this->title()));
    // The other editor's report was not disturbed.
    EXPECT_TRUE(neighbour.isOpen());
    neighbour.writeLine("Nachbar");
    neighbour.close();
    EXPECT_EQ(readBytes("belegt.txt"), "Nachbar\r\n");
#endif
}

TYPED_TEST_P(WizardSuite, WriteFailingMidwayAbandonsTheReportWithoutSuccess)
{
#ifdef _WIN32
    GTEST_SKIP() << "POSIX only: a full disk made with the file-size limit";
#else
    const std::vector<FailingClick> cases = TypeParam::failingClicks();
    ASSERT_GE(cases.size(), 4u);
    for (const FailingClick& c : cases) {
        SCOPED_TRACE(c.name);
        this->start("voll");
        c.walk();
        ASSERT_NO_FATAL_FAILURE(this->expectClickFailsOnAFullDisk(c.form, c.button, "voll", this->title()));
        EXPECT_EQ(this->quitCount(), 0);
        EXPECT_FALSE(this->report().isOpen());
        for (int later = 1; later < 4; ++later)
            EXPECT_FALSE(this->loaded(TypeParam::pages[later])) << TypeParam::pages[later];
        ASSERT_TRUE(this->loaded(this->first()));
        EXPECT_FALSE(this->visible(this->first()));
        this->expectFirstPageKept("voll");
        forms::unload(QString::fromUtf8(this->first()));
        this->settle();
    }
#endif
}

TYPED_TEST_P(WizardSuite, ProgramEndDuringAReportKeepsThePartialReport)
{
    this->start("ende");
    const Lines sofar = TypeParam::walkPartway();
    forms::endProgram();
    this->settle();

    EXPECT_EQ(this->quitCount(), 1);
    EXPECT_FALSE(this->report().isOpen());
    EXPECT_EQ(this->file("ende"), encoded(sofar));
    EXPECT_TRUE(forms::FormRegistry::instance().loadedNames().isEmpty());
}

TYPED_TEST_P(WizardSuite, HiddenPageOneKeepsNoWindowOnScreen)
{
    this->start("versteckt");
    EXPECT_EQ(visibleWindows(), 1);
    // Page 1 waits hidden and keeps nothing on screen, nor the program running.
    EXPECT_TRUE(endsWithTheLastVisibleWindow([&] { this->closeByUser(this->second()); }));
    EXPECT_EQ(visibleWindows(), 0);
    EXPECT_TRUE(this->loaded(this->first()));
}

REGISTER_TYPED_TEST_SUITE_P(WizardSuite, PagesCarryCaptionIconSizeAndPlacement, ControlsStandWhereTheTablesPutThem,
                            EveryCaptionIsWhollyVisible, TabKeyFollowsTheTabIndexOfEveryPage, EveryBoxIsAnnouncedByItsLabel,
                            EnterInABoxPressesNoButton, PagesAreShownBeforeTheirPredecessorDisappears,
                            ClosingALaterPageAbandonsTheReportWithWhatWasWritten, ClosingPageOneBeforeOkWritesNothing,
                            PageOneReopenedDuringAReportRefusesASecondStart, FileThatCannotBeTakenLeavesTheUserOnPageOne,
                            WriteFailingMidwayAbandonsTheReportWithoutSuccess, ProgramEndDuringAReportKeepsThePartialReport,
                            HiddenPageOneKeepsNoWindowOnScreen);

}  // namespace vsk::test
