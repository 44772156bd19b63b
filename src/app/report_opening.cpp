#include "app/report_opening.h"

#include <filesystem>
#include <system_error>

#include <QDir>

#include "creature/creature_report.h"
#include "creature/creatures.h"
#include "forms/form_registry.h"
#include "forms/messages.h"
#include "forms/replace_question.h"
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

// The editor comes up filled from sheet, unless it holds values the user has not saved and
// wants to keep.
template <class Editor, class Sheet>
void fill(QWidget* window, const QString& formName, const QString& editorTitle, const QString& path, Sheet sheet)
{
    forms::FormRegistry& registry = forms::FormRegistry::instance();
    if (Editor* open = registry.find<Editor>(formName); open && open->hasUnsavedChanges()) {
        const QString question = QStringLiteral("Im Fenster %1 gibt es Änderungen, die noch nicht gespeichert sind. "
                                                "Sollen sie verworfen werden, um die Datei %2 zu öffnen?")
                                     .arg(editorTitle, quoted(path));
        if (!forms::ask(window, question, editorTitle))
            return;
    }
    sheet.fileName = reportBaseName(path);
    auto* editor = qobject_cast<Editor*>(forms::open(formName));
    editor->load(sheet);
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
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".txt") == 0)
        name.resize(name.size() - 4);
    return name;
}

void openReport(QWidget* window, const QString& path)
{
    forms::FormRegistry& registry = forms::FormRegistry::instance();
    const std::string file = path.toStdString();
    // The same file under another spelling (a link, "./", a full path) is the same report.
    if (const Armory* armory = registry.find<Armory>(QStringLiteral("Armory")); armory && sameFile(armory->reportFileName(), file)) {
        forms::open(QStringLiteral("Armory"));
        return;
    }
    if (const Creatures* creatures = registry.find<Creatures>(QStringLiteral("Creatures"));
        creatures && sameFile(creatures->reportFileName(), file)) {
        forms::open(QStringLiteral("Creatures"));
        return;
    }

    try {
        const std::string bytes = readReportFile(file);
        switch (const ReportKind kind = reportKindOf(bytes)) {
        case ReportKind::Weapon:
            fill<Armory>(window, QStringLiteral("Armory"), QStringLiteral("VSK-Armory"), path, readWeaponReport(bytes));
            return;
        case ReportKind::Creature:
            fill<Creatures>(window, QStringLiteral("Creatures"), QStringLiteral("VSK-Creatures"), path, readCreatureReport(bytes));
            return;
        case ReportKind::City:
        case ReportKind::House:
            refuse(window, path,
                   QStringLiteral("Sie enthält einen %1. Öffnen lassen sich nur Waffen- und Kreaturenberichte.").arg(forms::reportKindText(kind)));
            return;
        case ReportKind::Unknown:
            refuse(window, path, QStringLiteral("Sie enthält keinen Waffen- oder Kreaturenbericht der VSK-Utilities."));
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
