// Opening a saved city of 2,000 temples and 2,000 businesses, each with a text of 1 KiB, in its
// wizard: the file read within its bound, the sheet read from its bytes and the wizard filled,
// page 1 as "Bericht öffnen…" shows it and, the harder measure, every page as the user's "Ok"s
// bring them up (the list pages with their entries and strips), the window's events handled each
// time. Against the yardstick of reading the file's bytes plain and writing the same report as
// the opened wizard's finish writes it (aside, then put in place). It must stay under 150 ms in
// the release build and under three yardsticks. And one step to the next of the 2,000 temples
// on the real page, which must stay under 5 ms.
#include <benchmark/benchmark.h>

#include "scratch_folder.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include "app/application.h"
#include "app/report_opening.h"
#include "city/city_pages.h"
#include "city/city_report.h"
#include "forms/entry_strip.h"
#include "forms/form_registry.h"
#include "forms/messages.h"
#include "forms/wizard.h"
#include "pictures/pictures.h"

namespace {

vsk::CitySheet bigCity()
{
    vsk::CitySheet sheet;
    sheet.name = "Gareth";
    sheet.inhabitants = "120000";
    sheet.fileName = "stadt";
    std::string text;
    while (text.size() < 1024)
        text += "Geweihte und Diener des Tempels, äöüß. ";
    text.resize(1024);
    for (int i = 0; i < 2000; ++i) {
        sheet.temples.push_back({"Praios " + std::to_string(i), "groß", "prächtig", text});
        sheet.businesses.push_back({"Schmiede " + std::to_string(i), "gut", "teuer", text, "Meister Ugdalf"});
    }
    sheet.specials.location = "Am Großen Fluss";
    sheet.authorFirstName = "Anna";
    sheet.authorLastName = "Maria";
    return sheet;
}

std::string plainRead(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

using Page = vsk::forms::WizardPage;

Page* shown(const char* name)
{
    Page* page = vsk::forms::FormRegistry::instance().find<Page>(QString::fromLatin1(name));
    if (!page || !page->isVisible())
        std::abort();
    return page;
}

// The city on disk and the application's channels installed, the messages swallowed.
struct SavedCity {
    ScratchFolder folder;
    vsk::ReportChannels channels;
    vsk::CitySheet sheet = bigCity();

    SavedCity()
    {
        vsk::installApplication(&channels);
        vsk::forms::setPresenter([](const vsk::forms::Message&, QWidget*) {});
        vsk::forms::setAsker([](const vsk::forms::Question&, QWidget*) { return true; });
        vsk::defineCityForms();
        vsk::ReportChannel channel(vsk::ReportChannel::Mode::Replace, channels.held);
        vsk::writeCityReport(channel, sheet);
    }
    ~SavedCity()
    {
        vsk::forms::FormRegistry::instance().discardAll();
        vsk::forms::setPresenter({});
        vsk::forms::setAsker({});
        vsk::installApplication(nullptr);
    }
    // Untimed: the opened city given up (a page closed by the user), as before the next opening.
    void giveUp(benchmark::State& state)
    {
        state.PauseTiming();
        giveUp();
        state.ResumeTiming();
    }
    void giveUp()
    {
        for (const char* name : {"City4", "City3", "City2", "City"})
            if (auto* page = vsk::forms::FormRegistry::instance().find(QString::fromLatin1(name)); page && page->isVisible()) {
                page->close();
                break;
            }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
};

void BM_OpenCity_2000x2000_ToPage1(benchmark::State& state)
{
    SavedCity city;
    for (auto _ : state) {
        vsk::openReport(nullptr, QStringLiteral("stadt.txt"));
        QCoreApplication::processEvents();
        if (shown("City")->ui<vsk::CityControls>().name->text() != QStringLiteral("Gareth"))
            state.SkipWithError("page 1 is not filled");
        city.giveUp(state);
    }
}

void BM_OpenCity_2000x2000_EveryPage(benchmark::State& state)
{
    SavedCity city;
    for (auto _ : state) {
        vsk::openReport(nullptr, QStringLiteral("stadt.txt"));
        QCoreApplication::processEvents();
        shown("City")->ui<vsk::CityControls>().ok->click();
        QCoreApplication::processEvents();
        Page* temples = shown("City2");
        if (!temples->entries<vsk::CityTemple>() || temples->entries<vsk::CityTemple>()->entries().size() != 2000)
            state.SkipWithError("page 2 does not hold the temples");
        temples->ui<vsk::City2Controls>().ok->click();
        QCoreApplication::processEvents();
        shown("City3")->ui<vsk::City3Controls>().ok->click();
        QCoreApplication::processEvents();
        if (shown("City4")->ui<vsk::City4Controls>().location->text() != QStringLiteral("Am Großen Fluss"))
            state.SkipWithError("page 4 is not filled");
        city.giveUp(state);
    }
}

// The yardstick: the file's bytes read plain, and the same report written aside and put in place.
void BM_Yardstick_City_PlainReadAndSaveAside(benchmark::State& state)
{
    SavedCity city;
    for (auto _ : state) {
        benchmark::DoNotOptimize(plainRead("stadt.txt"));
        vsk::ReportChannel channel(vsk::ReportChannel::Mode::Replace, city.channels.held);
        vsk::writeCityReport(channel, city.sheet);
    }
}

void BM_StepToTheNextTemple_2000Temples(benchmark::State& state)
{
    SavedCity city;
    vsk::openReport(nullptr, QStringLiteral("stadt.txt"));
    shown("City")->ui<vsk::CityControls>().ok->click();
    QCoreApplication::processEvents();
    Page* page = shown("City2");
    vsk::forms::EntryEditor<vsk::CityTemple>* temples = page->entries<vsk::CityTemple>();
    long by = 1;
    for (auto _ : state) {
        if (temples->list().current() + 1 == temples->list().size())
            by = -1;
        else if (temples->list().current() == 0)
            by = 1;
        (by > 0 ? temples->strip()->nextButton() : temples->strip()->previousButton())->click();
        QCoreApplication::processEvents();
    }
    if (page->ui<vsk::City2Controls>().deity->text() != QString::fromStdString(temples->list().shown().deity))
        state.SkipWithError("the boxes do not show the temple");
    city.giveUp();
}

}  // namespace

// A machine shared with other work: the median of several runs is the figure to compare.
BENCHMARK(BM_OpenCity_2000x2000_ToPage1)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_OpenCity_2000x2000_EveryPage)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Yardstick_City_PlainReadAndSaveAside)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_StepToTheNextTemple_2000Temples)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    vsk::forms::installFontSubstitutions();
    vsk::pictures::initialise();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
