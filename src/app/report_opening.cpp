#include "app/report_opening.h"


#include <filesystem>
#include <system_error>

#include <QDir>

#include "app/application.h"
#include "city/city_pages.h"
#include "creature/creature_report.h"
#include "creature/creatures.h"
#include "forms/form_registry.h"
#include "forms/messages.h"
#include "forms/opening.h"
#include "forms/replace_question.h"
#include "house/house_pages.h"
#include "platform/files.h"
#include "report/report_reading.h"
#include "weapon/armory.h"
#include "weapon/weapon_report.h"

namespace vsk {

namespace {

namespace fs = std::filesystem;

bool sameFile(const std::string& a, const std::string& b)
{
    std::error_code ec;
    try {
        return fs::equivalent(platform::pathFromUtf8(a), platform::pathFromUtf8(b), ec);
    } catch (const std::exception&) {
        return false;
    }
}

QString quoted(const QString& path)
{
    return QStringLiteral("„%1“").arg(forms::shownFileName(QDir::toNativeSeparators(path).toStdString()));
}

QString titleOf(QWidget* window)
{
    return window ? window->window()->windowTitle() : QString();
}

void refuse(QWidget* window, const QString& path, const QString& reason)
{
    forms::warn(window, QStringLiteral("Die Datei %1 lässt sich nicht öffnen.\n\nGrund: %2").arg(quoted(path), reason), titleOf(window));
}

ReportChannels*& openingChannels()
{
    static ReportChannels* channels = nullptr;
    return channels;
}

// The editor comes up filled from sheet, unless it holds values the user has not saved and
// wants to keep. asked: the user has already agreed to lose them.
template <class Editor, class Sheet>
void fill(QWidget* window, const QString& formName, const QString& editorTitle, const QString& path, Sheet sheet,
          ReportChannel* channel, const std::string& bytes, bool asked)
{
    forms::FormRegistry& registry = forms::FormRegistry::instance();
    if (Editor* open = registry.find<Editor>(formName); !asked && open && open->hasUnsavedChanges()) {
        const QString question = QStringLiteral("Im Fenster %1 gibt es Änderungen, die noch nicht gespeichert sind. "
                                                "Sollen sie verworfen werden, um die Datei %2 zu öffnen?")
                                     .arg(editorTitle, quoted(path));
        if (!forms::ask(window, question, editorTitle))
            return;
    }
    sheet.fileName = reportBaseName(path);
    auto* editor = qobject_cast<Editor*>(forms::open(formName));
    editor->load(sheet);
    forms::showStartOfEveryBox(editor);
    if (channel)
        channel->remember(FileStamp::of(path.toStdString(), bytes));
}

// An editor showing the file at path: it comes to the front, and loads the file again when the
// file changed since the editor read or wrote it and the user wants the file's values.
// False when no editor shows that file. asked tells that the user chose to load.
template <class Editor>
bool showingAlready(QWidget* window, const QString& formName, const QString& editorTitle, const std::string& file,
                    const ReportChannel* channel, bool& asked)
{
    const Editor* open = forms::FormRegistry::instance().find<Editor>(formName);
    if (!open || !sameFile(open->reportFileName(), file))
        return false;
    // A box that names the file is not yet what the file holds: the file is loaded as any other.
    if (!channel || !channel->lastFile().isFileOf(file))
        return false;
    if (channel->lastFile().changedAt(file)) {
        // What cannot be read is not offered: the opening's warning says why.
        try {
            readReportFile(file);
        } catch (const ReportFormatError&) {
            return false;
        }
        QString question = forms::changedOnDiskText(file);
        if (open->hasUnsavedChanges())
            question += QStringLiteral(" Die Änderungen im Fenster %1, die noch nicht gespeichert sind, gehen beim Laden verloren.").arg(editorTitle);
        if (forms::ask(window, question + QStringLiteral(" Die Datei neu laden?"), editorTitle)) {
            asked = true;
            return false;
        }
    }
    forms::open(formName);
    return true;
}

}  // namespace

std::string reportBaseName(const QString& path)
{
    const std::string utf8 = path.toStdString();
    fs::path file = platform::pathFromUtf8(utf8);
    std::error_code ec;
    const fs::path folder = file.parent_path();
    const bool here = folder.empty() || fs::equivalent(folder, fs::current_path(ec), ec);
    std::string name = here ? platform::utf8FromPath(file.filename()) : platform::utf8FromPath(fs::absolute(file, ec).make_preferred());
    // ".txt" alone is what an empty name saved as: the box shows it empty again.
    if (name.size() >= 4 && name.compare(name.size() - 4, 4, ".txt") == 0)
        name.resize(name.size() - 4);
    return name;
}

void setOpeningChannels(ReportChannels* channels)
{
    openingChannels() = channels;
}

void openReport(QWidget* window, const QString& path)
{
    const std::string file = path.toStdString();
    ReportChannels* channels = openingChannels();
    ReportChannel* weapon = channels ? &channels->weapon : nullptr;
    ReportChannel* creature = channels ? &channels->creature : nullptr;
    // The same file under another spelling (a link, "./", a full path) is the same report.
    bool armoryAsked = false;
    bool creaturesAsked = false;
    if (showingAlready<Armory>(window, QStringLiteral("Armory"), QStringLiteral("VSK-Armory"), file, weapon, armoryAsked))
        return;
    if (!armoryAsked
        && showingAlready<Creatures>(window, QStringLiteral("Creatures"), QStringLiteral("VSK-Creatures"), file, creature, creaturesAsked))
        return;

    try {
        const std::string bytes = readReportFile(file);
        if (bytes.empty()) {
            refuse(window, path, QStringLiteral("Die Datei ist leer."));
            return;
        }
        switch (reportKindOf(bytes)) {
        case ReportKind::Weapon:
            fill<Armory>(window, QStringLiteral("Armory"), QStringLiteral("VSK-Armory"), path, readWeaponReport(bytes), weapon, bytes, armoryAsked);
            return;
        case ReportKind::Creature:
            fill<Creatures>(window, QStringLiteral("Creatures"), QStringLiteral("VSK-Creatures"), path, readCreatureReport(bytes), creature,
                            bytes, creaturesAsked);
            return;
        case ReportKind::City: {
            CitySheet sheet = readCityReport(bytes);
            sheet.fileName = reportBaseName(path);
            if (openCityReport(window, sheet) && channels)
                channels->city.remember(FileStamp::of(file, bytes));
            return;
        }
        case ReportKind::House: {
            HouseSheet sheet = readHouseReport(bytes);
            sheet.fileName = reportBaseName(path);
            if (openHouseReport(window, sheet) && channels)
                channels->house.remember(FileStamp::of(file, bytes));
            return;
        }
        case ReportKind::Unknown:
            refuse(window, path, QStringLiteral("Sie enthält keinen Bericht der VSK-Utilities."));
            return;
        }
    } catch (const ReportFormatError& error) {
        refuse(window, path, QString::fromStdString(error.reason()));
    }
}

void chooseAndOpenReport(QWidget* window)
{
    const QString path = forms::chooseFile(
        window, {QStringLiteral("Bericht öffnen"), QDir::currentPath(), QStringLiteral("Berichte (*.txt)")});
    if (!path.isEmpty())
        openReport(window, path);
}

}  // namespace vsk
