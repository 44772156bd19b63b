#pragma once

#include <string>

#include <QString>

#include "report/report_reading.h"

class QWidget;

namespace vsk::forms {

// What a report of each kind is called in a question: "Waffenbericht", …, "Gebäudebericht".
QString reportKindText(ReportKind kind);

// Asked before an editor writes baseName + ".txt": a file there that holds anything but a report
// of the editor's own kind is replaced only when the user answers Ja. A missing or empty file, a
// report of the same kind, and a name that is no plain file (the channel refuses it with its own
// reason) need no question. True when the editor may write.
bool mayReplace(QWidget* parent, const std::string& baseName, ReportKind own, const QString& title);

}  // namespace vsk::forms
