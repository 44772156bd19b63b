#pragma once

#include <functional>

#include <QString>
#include <QStringList>

class QMimeData;
class QWidget;

namespace vsk::forms {

// Opens a saved report for the window it was asked from; the application installs it, the
// toolkit knows no editor. An empty opener does nothing.
using ReportOpener = std::function<void(QWidget* window, const QString& path)>;
void setReportOpener(ReportOpener opener);
void openReport(QWidget* window, const QString& path);

// The local files a drag carries; empty when it carries none.
QStringList droppedFiles(const QMimeData* data);

// Files dropped anywhere on window, on a text box too, go to openReport, one by one, once the
// drop itself is over; a drag that carries no file goes on as before.
void acceptFileDrops(QWidget* window);

// Calls changed whenever a value of one of window's controls changes, by the user or the code.
void watchChanges(QWidget* window, const std::function<void()>& changed);

}  // namespace vsk::forms
