#pragma once

#include <string>

#include <QString>

#include "report/report_reading.h"

class QWidget;

namespace vsk {
class ReportChannel;
}

namespace vsk::forms {

// What a report of each kind is called in a question: "Waffenbericht", …, "Gebäudebericht".
QString reportKindText(ReportKind kind);

// Asked before an editor writes baseName + ".txt" through channel:
// - a file there that holds anything but a report of the editor's own kind is replaced only when
//   the user answers Ja;
// - a report of its own kind that changed on disk since channel last read or wrote it (a text
//   editor, another copy of the program) is replaced only when the user answers Ja;
// - a file another program holds so that it cannot even be read gets the warning its save would
//   end in, and no question;
// - a missing or empty file, the editor's own unchanged report, and a name that is no plain file
//   (the channel refuses it with its own reason) need no question.
// True when the editor may write.
bool mayReplace(QWidget* parent, const ReportChannel& channel, const std::string& baseName, ReportKind own, const QString& title);

// "Die Datei „…“ wurde seit dem Öffnen geändert.": the start of every question about a change made
// behind the editor's back.
QString changedOnDiskText(const std::string& fileName);

}  // namespace vsk::forms
