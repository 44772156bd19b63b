// Opening saved reports: a weapon with a description of 1 MiB and a city of 2,000 temples and
// 2,000 businesses, each the file read within its bound
// and the sheet read from its bytes, against the yardstick of reading the file's bytes plain
// and writing the same report as the editor saves it.
#include <benchmark/benchmark.h>

#include "scratch_folder.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "city/city_report.h"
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

// A city of 2,000 temples and 2,000 businesses, each with a text of 1 KiB.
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
        sheet.temples.push_back({"Praios", "groß", "prächtig", text});
        sheet.businesses.push_back({"Schmiede", "gut", "teuer", text, "Meister Ugdalf"});
    }
    sheet.specials.location = "Am Großen Fluss";
    sheet.authorFirstName = "Anna";
    sheet.authorLastName = "Maria";
    return sheet;
}

void saveCity(const vsk::CitySheet& sheet, vsk::ReportChannel::Mode mode)
{
    vsk::HeldFiles held;
    vsk::ReportChannel channel(mode, held);
    vsk::writeCityReport(channel, sheet);
}

struct SavedCity {
    ScratchFolder folder;
    vsk::CitySheet sheet = bigCity();
    SavedCity()
    {
        saveCity(sheet, vsk::ReportChannel::Mode::Direct);
        const vsk::CitySheet read = vsk::readCityReport(vsk::readReportFile("stadt.txt"));
        if (read.temples.size() != 2000 || read.businesses.size() != 2000 || !read.finished() ||
            read.businesses.back().specialInfo != sheet.businesses.back().specialInfo)
            std::abort();
    }
};

void BM_ReadCityReport_2000Temples2000Businesses_FromFile(benchmark::State& state)
{
    SavedCity saved;
    for (auto _ : state)
        benchmark::DoNotOptimize(vsk::readCityReport(vsk::readReportFile("stadt.txt")));
}

// The yardstick of the city: its bytes read plain and the same report written as the wizard
// writes it (straight into the file) and as a report edited aside is put in place.
void BM_Yardstick_City_PlainReadAndWrite(benchmark::State& state)
{
    SavedCity saved;
    vsk::CitySheet sheet = saved.sheet;
    sheet.fileName = "nochmal";
    for (auto _ : state) {
        benchmark::DoNotOptimize(plainRead("stadt.txt"));
        saveCity(sheet, vsk::ReportChannel::Mode::Direct);
    }
}

void BM_Yardstick_City_PlainReadAndSaveAside(benchmark::State& state)
{
    SavedCity saved;
    vsk::CitySheet sheet = saved.sheet;
    sheet.fileName = "nochmal";
    for (auto _ : state) {
        benchmark::DoNotOptimize(plainRead("stadt.txt"));
        saveCity(sheet, vsk::ReportChannel::Mode::Replace);
    }
}

}  // namespace

BENCHMARK(BM_ReadCityReport_2000Temples2000Businesses_FromFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Yardstick_City_PlainReadAndWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Yardstick_City_PlainReadAndSaveAside)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadWeaponReport_1MiB_FromBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadWeaponReport_1MiB_FromFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadReportFile_1MiB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Yardstick_PlainReadAndSave_1MiB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Yardstick_PlainReadAndWriteUnflushed_1MiB)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
