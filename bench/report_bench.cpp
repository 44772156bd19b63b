// The report writers against the same bytes written by hand: one plain fwrite, and with the
// durability the channel gives a one-click report (fwrite + fsync + rename into place, or for
// the in-place rewrite pwrite + ftruncate + fsync).
#include <benchmark/benchmark.h>

#include "scratch_folder.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <string>

#include "city/city_report.h"
#include "weapon/weapon_report.h"

namespace fs = std::filesystem;

// Heap bytes alive now and the most alive since the last reset, to show what a report keeps.
namespace {
std::atomic<std::size_t> liveBytes{0};
std::atomic<std::size_t> peakBytes{0};

void* allocate(std::size_t size)
{
    auto* block = static_cast<std::size_t*>(std::malloc(size + sizeof(std::max_align_t)));
    if (!block)
        throw std::bad_alloc();
    *block = size;
    const std::size_t now = liveBytes += size;
    std::size_t peak = peakBytes.load();
    while (now > peak && !peakBytes.compare_exchange_weak(peak, now)) {
    }
    return reinterpret_cast<char*>(block) + sizeof(std::max_align_t);
}

void release(void* p) noexcept
{
    if (!p)
        return;
    auto* block = reinterpret_cast<std::size_t*>(static_cast<char*>(p) - sizeof(std::max_align_t));
    liveBytes -= *block;
    std::free(block);
}
}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t) noexcept { release(p); }

namespace {

std::string readAll(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

vsk::WeaponSheet weaponWithLongDescription();

void writeWithOneFwrite(const std::string& name, const std::string& bytes)
{
    std::FILE* file = std::fopen(name.c_str(), "wb");
    if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() || std::fclose(file) != 0)
        std::abort();
}

void writeDurably(const std::string& name, const std::string& bytes)
{
    const std::string temp = name + ".tmp";
    std::FILE* file = std::fopen(temp.c_str(), "wb");
    if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() || std::fflush(file) != 0 ||
        ::fsync(fileno(file)) != 0 || std::fclose(file) != 0 || std::rename(temp.c_str(), name.c_str()) != 0)
        std::abort();
}

void rewriteDurably(const std::string& name, const std::string& bytes)
{
    const int fd = ::open(name.c_str(), O_WRONLY);
    if (fd < 0 || ::pwrite(fd, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size()) ||
        ::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0 || ::fsync(fd) != 0 || ::close(fd) != 0)
        std::abort();
}

std::string weaponReportBytes()
{
    vsk::HeldFiles held;
    vsk::ReportChannel channel(vsk::ReportChannel::Mode::Replace, held);
    vsk::writeWeaponReport(channel, weaponWithLongDescription());
    channel.closeAll();
    return readAll("waffe.txt");
}

void addPeakCounters(benchmark::State& state, std::size_t liveBefore, std::size_t bytes)
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_heap_KiB"] = static_cast<double>(peakBytes.load() - liveBefore) / 1024.0;
    state.counters["max_rss_KiB"] = static_cast<double>(usage.ru_maxrss);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

vsk::WeaponSheet weaponWithLongDescription()
{
    vsk::WeaponSheet sheet;
    sheet.name = "Lange Klinge";
    sheet.fileName = "waffe";
    const std::string line = "Eine Zeile der Beschreibung mit Umlauten: äöüß und etwas mehr Text.";
    while (sheet.description.size() < 1024 * 1024)
        sheet.description += line + "\r\n";
    sheet.isMagic = 1;
    return sheet;
}

void writeCity(vsk::ReportChannel& channel, int temples)
{
    vsk::CityReport report{channel};
    const vsk::CityTemple temple{"Praios", "groß", "prächtig", "Hochwürden Alrik"};
    report.begin("Flussheim", "3400", "stadt");
    for (int i = 0; i < temples; ++i)
        report.addTemple(temple);
    report.endTemples();
    report.endBusinesses();
    report.finish(vsk::CitySpecials{}, "Brannholt", "Eisenfaust");
}

void BM_WeaponReport_1MiB(benchmark::State& state)
{
    ScratchFolder folder;
    const vsk::WeaponSheet sheet = weaponWithLongDescription();
    vsk::HeldFiles held;
    vsk::ReportChannel channel(vsk::ReportChannel::Mode::Replace, held);
    const std::size_t liveBefore = liveBytes.load();
    peakBytes = liveBefore;
    for (auto _ : state) {
        vsk::writeWeaponReport(channel, sheet);
        channel.closeAll();
    }
    addPeakCounters(state, liveBefore, fs::file_size("waffe.txt"));
}

void BM_WeaponReport_1MiB_PlainFwrite(benchmark::State& state)
{
    ScratchFolder folder;
    const std::string bytes = weaponReportBytes();
    for (auto _ : state)
        writeWithOneFwrite("plain.txt", bytes);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

// The yardstick for the writer: the same bytes, as durable.
void BM_WeaponReport_1MiB_FwriteFsyncRename(benchmark::State& state)
{
    ScratchFolder folder;
    const std::string bytes = weaponReportBytes();
    for (auto _ : state)
        writeDurably("plain.txt", bytes);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

// A folder that takes no new file: the report is rewritten in place.
void BM_WeaponReport_1MiB_InPlace(benchmark::State& state)
{
    ScratchFolder folder;
    fs::create_directory("ro");
    const std::string bytes = weaponReportBytes();
    std::ofstream("ro/waffe.txt", std::ios::binary) << bytes;
    ::chmod("ro", 0555);
    struct stat before {};
    ::stat("ro/waffe.txt", &before);
    vsk::WeaponSheet sheet = weaponWithLongDescription();
    sheet.fileName = "ro/waffe";
    vsk::HeldFiles held;
    vsk::ReportChannel channel(vsk::ReportChannel::Mode::Replace, held);
    for (auto _ : state) {
        vsk::writeWeaponReport(channel, sheet);
        channel.closeAll();
    }
    ::chmod("ro", 0755);
    // Rewritten in place: the same file, no other in the folder.
    struct stat after {};
    ::stat("ro/waffe.txt", &after);
    if (after.st_ino != before.st_ino || fs::file_size("ro/waffe.txt") != bytes.size() ||
        std::distance(fs::directory_iterator("ro"), {}) != 1)
        state.SkipWithError("the report was not rewritten in place");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

void BM_WeaponReport_1MiB_PwriteFtruncateFsync(benchmark::State& state)
{
    ScratchFolder folder;
    const std::string bytes = weaponReportBytes();
    std::ofstream("plain.txt", std::ios::binary) << bytes;
    for (auto _ : state)
        rewriteDurably("plain.txt", bytes);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

void BM_CityReport(benchmark::State& state)
{
    ScratchFolder folder;
    vsk::HeldFiles held;
    vsk::ReportChannel channel(vsk::ReportChannel::Mode::Direct, held);
    const std::size_t liveBefore = liveBytes.load();
    peakBytes = liveBefore;
    for (auto _ : state)
        writeCity(channel, static_cast<int>(state.range(0)));
    addPeakCounters(state, liveBefore, fs::file_size("stadt.txt"));
}

void BM_CityReport_PlainFwrite(benchmark::State& state)
{
    ScratchFolder folder;
    vsk::HeldFiles held;
    vsk::ReportChannel channel(vsk::ReportChannel::Mode::Direct, held);
    writeCity(channel, static_cast<int>(state.range(0)));
    const std::string bytes = readAll("stadt.txt");
    for (auto _ : state)
        writeWithOneFwrite("plain.txt", bytes);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

}  // namespace

BENCHMARK(BM_WeaponReport_1MiB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WeaponReport_1MiB_PlainFwrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WeaponReport_1MiB_FwriteFsyncRename)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WeaponReport_1MiB_InPlace)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WeaponReport_1MiB_PwriteFtruncateFsync)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CityReport)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CityReport_PlainFwrite)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Root writes into a read-only folder all the same; the in-place rewrite needs a user it stops.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
        std::perror("dropping root privileges for the benchmarks");
        return 2;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
