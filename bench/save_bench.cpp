// The whole save of the weapon editor, from the click on its button to the committed file and
// the confirmation, against the writer alone on the same sheet.
#include <benchmark/benchmark.h>

#include "scratch_folder.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/application.h"
#include "forms/form_registry.h"
#include "forms/messages.h"
#include "pictures/pictures.h"
#include "weapon/armory.h"
#include "weapon/weapon_report.h"

namespace fs = std::filesystem;

namespace {

// The editor open with a description of 1 MiB, typed as lines, and a file name.
struct FilledArmory {
    vsk::ReportChannels channels;
    vsk::Armory* armory = nullptr;
    int confirmations = 0;

    FilledArmory()
    {
        vsk::installApplication(&channels);
        vsk::forms::setPresenter([this](const vsk::forms::Message& message, QWidget*) {
            confirmations += message.icon == vsk::forms::Icon::Information;
        });
        vsk::defineWeaponForms();
        armory = qobject_cast<vsk::Armory*>(vsk::forms::open(QStringLiteral("Armory")));
        QString description;
        const QString line = QStringLiteral("Eine Zeile der Beschreibung mit Umlauten: äöüß und etwas mehr Text.\n");
        while (description.toUtf8().size() < 1024 * 1024)
            description += line.repeated(1000);
        armory->control<QPlainTextEdit>("Text4")->setPlainText(description);
        armory->control<QLineEdit>("Text1")->setText(QStringLiteral("Lange Klinge"));
        armory->control<QLineEdit>("Text12")->setText(QStringLiteral("waffe"));
    }
    ~FilledArmory()
    {
        vsk::forms::FormRegistry::instance().discardAll();
        vsk::forms::setPresenter({});
        vsk::installApplication(nullptr);
    }
};

void BM_WeaponSave_1MiB_FromClick(benchmark::State& state)
{
    ScratchFolder folder;
    FilledArmory form;
    for (auto _ : state)
        form.armory->button("Command1")->click();
    if (form.confirmations != static_cast<int>(state.iterations()))
        state.SkipWithError("a save was not confirmed");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fs::file_size("waffe.txt")));
}

void BM_WeaponSave_1MiB_WriterAlone(benchmark::State& state)
{
    ScratchFolder folder;
    FilledArmory form;
    const vsk::WeaponSheet sheet = form.armory->sheet();
    vsk::HeldFiles held;
    vsk::ReportChannel channel(vsk::ReportChannel::Mode::Replace, held);
    for (auto _ : state) {
        vsk::writeWeaponReport(channel, sheet);
        channel.closeAll();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fs::file_size("waffe.txt")));
}

// What the click spends before the writer: the sheet read from the controls.
void BM_WeaponSave_1MiB_SheetFromTheForm(benchmark::State& state)
{
    FilledArmory form;
    for (auto _ : state)
        benchmark::DoNotOptimize(form.armory->sheet());
}

}  // namespace

BENCHMARK(BM_WeaponSave_1MiB_SheetFromTheForm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WeaponSave_1MiB_FromClick)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WeaponSave_1MiB_WriterAlone)->Unit(benchmark::kMillisecond);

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
