// The about box's button with the real registry of Windows: the test writes the two values the
// program reads and points them at a stand-in program of its own.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <optional>
#include <string>

#include <QCoreApplication>
#include <QPushButton>
#include <QTest>

#include "app/infos.h"
#include "app_test.h"
#include "machine_values.h"

namespace fs = std::filesystem;

namespace vsk::test {
namespace {

const std::wstring location1 = L"SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
const std::wstring location2 = L"SOFTWARE\\Microsoft\\Shared Tools Location";
const QString unavailable = QString::fromUtf8("System-Informationen sind augenblicklich nicht verfügbar.");

// The stand-in where the build made it, taken as a whole path before a test changes the
// current folder (and with it, on Windows, the current drive).
const fs::path builtMarker = fs::absolute(fs::path(std::u8string(u8"" VSK_SYS_INFO_MARKER)));

// Beside this test program when it was copied with it, else where it was built.
fs::path markerProgram()
{
    const fs::path beside =
        fs::path(QCoreApplication::applicationDirPath().toStdWString()) / L"vsk_sys_info_marker.exe";
    return fs::exists(beside) ? beside : builtMarker;
}

std::string utf8Of(const fs::path& path)
{
    const std::u8string name = path.u8string();
    return std::string(name.begin(), name.end());
}

class InfosRegistryTest : public AppTest {
protected:
    void SetUp() override
    {
        values_.emplace();
        // A real machine's values wait until the test is over.
        values_->remove(location1, L"PATH");
        values_->remove(location2, L"MSINFO");
        if (!values_->createKey(location1)) {
            values_.reset();
            GTEST_SKIP() << "the machine's keys cannot be written here";
        }
        ASSERT_TRUE(fs::exists(markerProgram())) << markerProgram().string();
    }
    void TearDown() override { values_.reset(); }

    MachineValues& values() { return *values_; }

    // A copy of the stand-in at folder/name; its mark will appear beside it.
    fs::path placeProgram(const fs::path& folder, const wchar_t* name)
    {
        fs::create_directories(folder);
        fs::copy_file(markerProgram(), folder / name, fs::copy_options::overwrite_existing);
        return folder / name;
    }

    void pressSysInfo()
    {
        openForm("Manager");
        auto* infos = openForm<Infos>("Infos");
        QTest::mouseClick(infos->button("cmdSysInfo"), Qt::LeftButton);
    }

    void expectUnavailable(const fs::path& mark)
    {
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0].icon, forms::Icon::None);
        EXPECT_EQ(messages()[0].text, unavailable);
        EXPECT_EQ(messages()[0].title, "Brannholt's VSK-Utilities");
        EXPECT_FALSE(fs::exists(mark));
    }

private:
    std::optional<MachineValues> values_;
};

TEST_F(InfosRegistryTest, TheButtonStartsTheProgramTheFirstLocationNames)
{
    const fs::path program = placeProgram(folder_.path() / L"Werkzeuge", L"sysinfo.exe");
    ASSERT_TRUE(values().setString(location1, L"PATH", utf8Of(program)));
    // The second location is not asked once the first has answered.
    ASSERT_TRUE(values().setString(location2, L"MSINFO", "C:\\Fehlt"));
    pressSysInfo();
    // The program runs on its own; its mark is what it leaves.
    EXPECT_TRUE(QTest::qWaitFor([&] { return fs::exists(program.parent_path() / L"started"); }, 20000));
    EXPECT_TRUE(messages().empty());
}

TEST_F(InfosRegistryTest, WithoutTheFirstTheButtonStartsTheProgramInTheSecondLocationsFolder)
{
    const fs::path folder = folder_.path() / L"Systempr\u00FCfung";
    placeProgram(folder, L"MSINFO32.EXE");
    ASSERT_TRUE(values().setString(location2, L"MSINFO", utf8Of(folder)));
    pressSysInfo();
    EXPECT_TRUE(QTest::qWaitFor([&] { return fs::exists(folder / L"started"); }, 20000));
    EXPECT_TRUE(messages().empty());
}

TEST_F(InfosRegistryTest, ValuesAbsentOrPointingNowhereGiveTheOneMessage)
{
    const fs::path empty = folder_.path() / L"leer";
    fs::create_directories(empty);
    const struct {
        const char* what;
        std::optional<std::string> path;
        std::optional<std::string> folder;
    } cases[] = {
        {"neither value", std::nullopt, std::nullopt},
        {"the first names no program", "C:\\Fehlt\\msinfo32.exe", std::nullopt},
        {"the first is empty", "", std::nullopt},
        {"the second's folder lacks the program", std::nullopt, utf8Of(empty)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        values().remove(location1, L"PATH");
        values().remove(location2, L"MSINFO");
        if (c.path) {
            ASSERT_TRUE(values().setString(location1, L"PATH", *c.path));
        }
        if (c.folder) {
            ASSERT_TRUE(values().setString(location2, L"MSINFO", *c.folder));
        }
        pressSysInfo();
        expectUnavailable(empty / L"started");
        forms::unload(QStringLiteral("Infos"));
        forms::unload(QStringLiteral("Manager"));
        settle();
        recorder_.clear();
    }
}

}  // namespace
}  // namespace vsk::test
