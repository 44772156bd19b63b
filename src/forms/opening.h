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

// What the user would lose: a window's values (text boxes, check boxes, option buttons, lists)
// differ from what it held when last marked unchanged (loaded, saved, or freshly opened). A window
// never marked has nothing to lose.
void markUnchanged(QWidget* window);
bool hasUnsavedChanges(const QWidget* window);
// A window that tells itself whether it holds what the user would lose, whatever its boxes show:
// a wizard page editing an opened report collects what every page changed, and stepping through
// its entries changes the boxes but nothing of the report.
void setUnsaved(QWidget* window, bool unsaved);

// Every one-line box of window shows the start of its text, as a box does that was filled and left:
// after a report is loaded, a narrow box would show the end of a long text.
void showStartOfEveryBox(QWidget* window);

// The program is about to end: every visible editor but those titled except that holds unsaved
// changes is named in a question, and true comes back when there is none or the user answers Ja.
bool mayEndProgram(QWidget* parent, const QString& except = {});

// Calls changed whenever a value of one of window's controls changes, by the user or the code.
void watchChanges(QWidget* window, const std::function<void()>& changed);

}  // namespace vsk::forms
