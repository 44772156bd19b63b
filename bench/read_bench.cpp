// Opening a saved weapon report with a description of 1 MiB: the file read within its bound
// and the sheet read from its bytes, against the yardstick of reading the file's bytes plain
// and writing the same report as the editor saves it.
#include <benchmark/benchmark.h>

#include "scratch_folder.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "report/report_reading.h"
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

void save(const vsk::WeaponSheet& sheet, vsk::ReportChannel::Mode mode)
{
    vsk::HeldFiles held;
    vsk::ReportChannel channel(mode, held);
    vsk::writeWeaponReport(channel, sheet);
    channel.closeAll();
}

std::string plainRead(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The report on disk, and a check that reading it gives the sheet back.
struct SavedWeapon {
    ScratchFolder folder;
    vsk::WeaponSheet sheet = weaponWithLongDescription();
    SavedWeapon()
    {
        save(sheet, vsk::ReportChannel::Mode::Replace);
        vsk::WeaponSheet read = vsk::readWeaponReport(vsk::readReportFile("waffe.txt"));
        if (read.description != sheet.description || read.tradeRemarks != sheet.tradeRemarks || read.isMagic != 1)
            std::abort();
    }
};

void BM_ReadWeaponReport_1MiB_FromBytes(benchmark::State& state)
{
    SavedWeapon saved;
    const std::string bytes = vsk::readReportFile("waffe.txt");
    for (auto _ : state)
        benchmark::DoNotOptimize(vsk::readWeaponReport(bytes));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

// What opening a report does below the form: the file within its bound, then the sheet.
void BM_ReadWeaponReport_1MiB_FromFile(benchmark::State& state)
{
    SavedWeapon saved;
    for (auto _ : state)
        benchmark::DoNotOptimize(vsk::readWeaponReport(vsk::readReportFile("waffe.txt")));
}

void BM_ReadReportFile_1MiB(benchmark::State& state)
{
    SavedWeapon saved;
    for (auto _ : state)
        benchmark::DoNotOptimize(vsk::readReportFile("waffe.txt"));
}

// The yardstick: the file's bytes read plain, and the same report written as the editor
// saves it (into a new file, flushed to disk, put in place).
void BM_Yardstick_PlainReadAndSave_1MiB(benchmark::State& state)
{
    SavedWeapon saved;
    for (auto _ : state) {
        benchmark::DoNotOptimize(plainRead("waffe.txt"));
        save(saved.sheet, vsk::ReportChannel::Mode::Replace);
    }
}

// A stricter yardstick: the same without the flush to disk (a wizard's channel).
void BM_Yardstick_PlainReadAndWriteUnflushed_1MiB(benchmark::State& state)
{
    SavedWeapon saved;
    vsk::WeaponSheet sheet = saved.sheet;
    sheet.fileName = "ungesichert";
    for (auto _ : state) {
        benchmark::DoNotOptimize(plainRead("waffe.txt"));
        save(sheet, vsk::ReportChannel::Mode::Direct);
    }
}

}  // namespace

BENCHMARK(BM_ReadWeaponReport_1MiB_FromBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadWeaponReport_1MiB_FromFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadReportFile_1MiB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Yardstick_PlainReadAndSave_1MiB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Yardstick_PlainReadAndWriteUnflushed_1MiB)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
