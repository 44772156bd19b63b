#pragma once

#include <string>

#include <QString>

class QWidget;

namespace vsk {

struct ReportChannels;

// Opens the saved report at path in the editor that wrote it, every control filled, without its
// title screen. An editor already showing that file comes to the front instead, unless the file
// changed on disk since the editor read or wrote it and the user wants it loaded again; one
// holding unsaved changes is filled only when the user agrees. Anything that cannot be opened is a
// warning naming the file and the reason, and nothing changes. Messages go to window.
void openReport(QWidget* window, const QString& path);

// The channels whose editors openReport fills: each remembers the file its editor read, so that a
// save over a file changed since asks first. The application installs them; nullptr takes them back.
void setOpeningChannels(ReportChannels* channels);

// What the file-name box shows for the report at path: its name without ".txt" when it lies in
// the current folder, else its whole path so, so that saving again replaces that file.
std::string reportBaseName(const QString& path);

// The launcher's "Bericht öffnen…": a report picked among the current folder's text files.
void chooseAndOpenReport(QWidget* window);

}  // namespace vsk
