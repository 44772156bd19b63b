// Opening a saved weapon report with a description of 1 MiB in the weapon editor: the file read
// within its bound, the sheet read from its bytes and every control filled, the editor's pending
// events handled; against the yardstick of reading the file's bytes plain and writing the same
// report as the editor saves it. The opening must stay under 100 ms and under three yardsticks.
#include <benchmark/benchmark.h>

#include "scratch_folder.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "app/application.h"
#include "app/report_opening.h"
#include "forms/form_registry.h"
#include "forms/messages.h"
#include "pictures/pictures.h"
#include "report/report_reading.h"
#include "weapon/armory.h"
#include "weapon/weapon_report.h"

namespace {

vsk::WeaponSheet weaponWithLongDescription()
{
    vsk::WeaponSheet sheet;
    sheet.name = "Lange Klinge";
    sheet.fileName = "waffe";
    const std::string line = "Eine Zeile der Beschreibung mit Umlauten: äöüß und etwas mehr Text.";
    while (sheet.description.size() < 1024 * 1024)
        sheet.description += line + "\r\n";
    sheet.isMagic = 1;
    sheet.tradeRemarks = "Selten.\r\nTeuer.";
    return sheet;
}

void save(const vsk::WeaponSheet& sheet)
{
    vsk::HeldFiles held;
    vsk::ReportChannel channel(vsk::ReportChannel::Mode::Replace, held);
    vsk::writeWeaponReport(channel, sheet);
    channel.closeAll();
}

std::string plainRead(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The report on disk and the weapon editor open.
struct SavedWeaponAndEditor {
    ScratchFolder folder;
    vsk::ReportChannels channels;
    vsk::WeaponSheet sheet = weaponWithLongDescription();
    vsk::Armory* armory = nullptr;

    SavedWeaponAndEditor()
    {
        vsk::installApplication(&channels);
        vsk::forms::setPresenter([](const vsk::forms::Message&, QWidget*) { std::abort(); });
        vsk::defineWeaponForms();
        save(sheet);
        armory = qobject_cast<vsk::Armory*>(vsk::forms::open(QStringLiteral("Armory")));
    }
    ~SavedWeaponAndEditor()
    {
        vsk::forms::FormRegistry::instance().discardAll();
        vsk::forms::setPresenter({});
        vsk::installApplication(nullptr);
    }
    // Untimed: the editor as a user has it before opening, a small weapon saved under another
    // name, not the 1 MiB one of the last round (whose teardown is no part of opening a report).
    void empty(benchmark::State& state)
    {
        state.PauseTiming();
        vsk::WeaponSheet small;
        small.name = "Dolch";
        small.fileName = "dolch";
        armory->load(small);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    // The form holds what the report holds.
    bool filled() const
    {
        return armory->sheet().description == sheet.description && armory->sheet().isMagic == 1 &&
               armory->ui().fileName->text() == QStringLiteral("waffe");
    }
};

// What "Bericht öffnen…" does once the file is chosen: read, fill, the window's events handled.
void BM_OpenWeaponReport_1MiB_ReadAndFill(benchmark::State& state)
{
    SavedWeaponAndEditor editor;
    for (auto _ : state) {
        editor.empty(state);
        vsk::WeaponSheet read = vsk::readWeaponReport(vsk::readReportFile("waffe.txt"));
        read.fileName = vsk::reportBaseName(QStringLiteral("waffe.txt"));
        editor.armory->load(read);
        QCoreApplication::processEvents();
    }
    if (!editor.filled())
        state.SkipWithError("the form does not hold the report");
}

// The same through the program's own opening (is the file the one the editor shows already?).
void BM_OpenWeaponReport_1MiB_ThroughOpenReport(benchmark::State& state)
{
    SavedWeaponAndEditor editor;
    for (auto _ : state) {
        editor.empty(state);
        vsk::openReport(editor.armory, QStringLiteral("waffe.txt"));
        QCoreApplication::processEvents();
    }
    if (!editor.filled())
        state.SkipWithError("the form does not hold the report");
}

// The yardstick: the file's bytes read plain, and the same report written as the editor saves it.
void BM_Yardstick_PlainReadAndSave_1MiB(benchmark::State& state)
{
    SavedWeaponAndEditor editor;
    for (auto _ : state) {
        benchmark::DoNotOptimize(plainRead("waffe.txt"));
        save(editor.sheet);
    }
}

}  // namespace

// A machine shared with other work: the median of several runs is the figure to compare.
BENCHMARK(BM_OpenWeaponReport_1MiB_ReadAndFill)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_OpenWeaponReport_1MiB_ThroughOpenReport)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Yardstick_PlainReadAndSave_1MiB)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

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
