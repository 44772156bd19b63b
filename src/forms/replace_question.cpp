#include "forms/replace_question.h"

#include <filesystem>
#include <system_error>

#include "forms/messages.h"
#include "platform/files.h"
#include "report/report_channel.h"
#include "report/report_file.h"

namespace vsk::forms {

namespace fs = std::filesystem;

QString reportKindText(ReportKind kind)
{
    switch (kind) {
    case ReportKind::Weapon: return QStringLiteral("Waffenbericht");
    case ReportKind::Creature: return QStringLiteral("Kreaturenbericht");
    case ReportKind::City: return QStringLiteral("Stadtbericht");
    case ReportKind::House: return QStringLiteral("Gebäudebericht");
    case ReportKind::Unknown: break;
    }
    return {};
}

QString changedOnDiskText(const std::string& fileName)
{
    return QStringLiteral("Die Datei „%1“ wurde seit dem Öffnen geändert.").arg(shownFileName(fileName));
}

bool mayReplace(QWidget* parent, const ReportChannel& channel, const std::string& baseName, ReportKind own, const QString& title)
{
    // A name the channel refuses anyway needs no question first.
    for (const char c : baseName)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return true;
    const std::string fileName = baseName + ".txt";
    fs::path path;
    try {
        path = platform::pathFromUtf8(fileName);
    } catch (const std::exception&) {
        return true;  // the channel refuses the name with its own reason
    }
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (ec || !fs::is_regular_file(status))
        return true;
    const std::uintmax_t size = fs::file_size(path, ec);
    if (!ec && size == 0)
        return true;

    const QString shown = QStringLiteral("„%1“").arg(shownFileName(fileName));
    QString holds;
    try {
        const ReportKind kind = reportKindOfFile(fileName);
        if (kind == own) {
            if (!channel.lastFile().changedAt(fileName))
                return true;
            return ask(parent, changedOnDiskText(fileName) + QStringLiteral(" Trotzdem ersetzen?"), title);
        }
        holds = kind == ReportKind::Unknown ? QStringLiteral("Die Datei %1 enthält keinen Bericht der VSK-Utilities.").arg(shown)
                                            : QStringLiteral("Die Datei %1 enthält einen %2.").arg(shown, reportKindText(kind));
    } catch (const ReportFileHeld&) {
        // Nothing about the file is unknown but that it is in use: the save would end in this.
        warn(parent, reportFailureText(ReportError(fileName, detail::heldByProgramReason())), title);
        return false;
    } catch (const ReportFormatError& error) {
        // What cannot be read cannot be told to be a report of our own: the user decides.
        holds = QStringLiteral("Die Datei %1 besteht schon, lässt sich aber nicht lesen: %2 Was sie enthält, ist unbekannt.")
                    .arg(shown, QString::fromStdString(error.reason()));
    }
    return ask(parent, holds + QStringLiteral(" Ersetzen?"), title);
}

}  // namespace vsk::forms
