#pragma once

#include <functional>
#include <memory>
#include <string>

#include <QString>

#include "report/report_channel.h"

class QFileDialog;
class QMessageBox;
class QWidget;

namespace vsk::forms {

enum class Icon { None, Information, Warning };

struct Message {
    Icon icon;
    QString text;
    QString title;
};

// Shows a message and returns when the user has closed it. Tests install a recorder.
using Presenter = std::function<void(const Message&, QWidget* parent)>;
void setPresenter(Presenter presenter);  // an empty presenter restores the modal message box

// The title of a message that brings none of its own; the application installs its name.
void setApplicationTitle(const QString& title);

// The modal message box with one OK button; a message without a title of its own carries the application title.
void inform(QWidget* parent, const QString& text, const QString& title = {});
void warn(QWidget* parent, const QString& text, const QString& title = {});
void notify(QWidget* parent, const QString& text, const QString& title = {});

// A question with the warning sign and the buttons Ja and Nein; Nein is the default, Escape and the
// close box answer it.
struct Question {
    QString text;
    QString title;
};
// Answers a question, true for Ja. Tests install one that answers as prepared.
using Asker = std::function<bool(const Question&, QWidget* parent)>;
void setAsker(Asker asker);  // an empty asker restores the modal box
bool ask(QWidget* parent, const QString& text, const QString& title = {});

// Picks a file to open, or gives "" when the user cancels. Tests install one that picks as prepared.
struct FileChoice {
    QString title;
    QString folder;
    QString filter;  // as QFileDialog takes it: "Berichte (*.txt)"
};
using FileChooser = std::function<QString(const FileChoice&, QWidget* parent)>;
void setFileChooser(FileChooser chooser);  // an empty chooser restores the file dialog
QString chooseFile(QWidget* parent, const FileChoice& choice);
// The dialog chooseFile shows: read-only (no deleting, renaming or new folders), blind to what the
// files hold, and keeping no settings.
class ReportFileDialog {
public:
    ReportFileDialog();
    ~ReportFileDialog();
    ReportFileDialog(const ReportFileDialog&) = delete;
    ReportFileDialog& operator=(const ReportFileDialog&) = delete;
    QFileDialog& operator*() const { return *dialog_; }
    QFileDialog* operator->() const { return dialog_; }

private:
    QFileDialog* dialog_ = nullptr;
    bool owned_ = false;
};

// The box the modal message shows; a long file name in the text is wrapped or shortened in its
// middle, so the box fits a small screen.
std::unique_ptr<QMessageBox> messageBox(const Message& message, QWidget* parent);

// A file name as messages show it: a control character appears as its visible symbol (␊, ␉).
QString shownFileName(const std::string& fileName);

// "Die Datei ... konnte nicht gespeichert werden." with the system's reason.
QString reportFailureText(const ReportError& error);

// Runs write; a ReportError it throws becomes the warning every form gives for it, naming the
// file and the reason under title. True when the write went through.
template <class Write>
bool writeOrWarn(QWidget* parent, const QString& title, Write write)
{
    try {
        write();
        return true;
    } catch (const ReportError& error) {
        warn(parent, reportFailureText(error), title);
        return false;
    }
}

}  // namespace vsk::forms
