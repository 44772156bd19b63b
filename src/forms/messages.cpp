#include "forms/messages.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QWindow>

#include "report/report_channel.h"

namespace vsk::forms {

namespace {

Presenter& presenter()
{
    static Presenter current;
    return current;
}

Asker& asker()
{
    static Asker current;
    return current;
}

FileChooser& fileChooser()
{
    static FileChooser current;
    return current;
}

QString& applicationTitle()
{
    static QString title;
    return title;
}

// A word longer than this gets break opportunities; one far longer keeps only its ends.
constexpr qsizetype kLongestRun = 40;
constexpr qsizetype kLongestShown = 200;
const QChar kBreakOpportunity(0x200B);  // zero width space
const QChar kEllipsis(0x2026);

bool endsRun(QChar c)
{
    return c.isSpace() || c == kBreakOpportunity;
}

// The characters from..to of text without cutting a surrogate pair in two.
QString piece(const QString& text, qsizetype from, qsizetype to)
{
    if (from > 0 && from < text.size() && text[from].isLowSurrogate())
        ++from;
    if (to > 0 && to < text.size() && text[to].isLowSurrogate())
        ++to;
    return text.mid(from, to - from);
}

// A line far longer than any message of the program's own: a file name pasted from elsewhere.
// Wrapped whole it would be taller than the screen, so it keeps only its ends.
constexpr qsizetype kLongestLine = 400;

QString withShortLines(const QString& text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        if (line.size() > kLongestLine)
            line = piece(line, 0, kLongestLine / 2) + kEllipsis + piece(line, line.size() - kLongestLine / 2, line.size());
    }
    return lines.join(QLatin1Char('\n'));
}

// A long file name has no space for the box to wrap at, and a message box is never wider than
// it has to be: such a run is given break opportunities, and a very long one loses its middle,
// so that every message fits a small screen.
QString fittedToTheScreen(const QString& given)
{
    const QString text = withShortLines(given);
    QString out;
    qsizetype i = 0;
    while (i < text.size()) {
        if (endsRun(text[i])) {
            out += text[i++];
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && !endsRun(text[end]))
            ++end;
        QString run = text.mid(i, end - i);
        if (run.size() > kLongestShown)
            run = piece(run, 0, kLongestShown / 2) + kEllipsis + piece(run, run.size() - kLongestShown / 2, run.size());
        for (qsizetype at = 0; at < run.size();) {
            qsizetype next = std::min(at + kLongestRun, run.size());
            if (next < run.size() && run[next].isLowSurrogate())
                ++next;
            if (at > 0)
                out += kBreakOpportunity;
            out += run.mid(at, next - at);
            at = next;
        }
        i = end;
    }
    return out;
}

void showModal(const Message& message, QWidget* parent)
{
    const std::unique_ptr<QMessageBox> box = messageBox(message, parent);
    box->exec();
}

void present(Icon icon, QWidget* parent, const QString& text, const QString& title)
{
    const Message message{icon, text, title.isEmpty() ? applicationTitle() : title};
    if (presenter())
        presenter()(message, parent);
    else
        showModal(message, parent);
}

}  // namespace

std::unique_ptr<QMessageBox> messageBox(const Message& message, QWidget* parent)
{
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    if (message.icon == Icon::Information)
        icon = QMessageBox::Information;
    else if (message.icon == Icon::Warning)
        icon = QMessageBox::Warning;
    auto box = std::make_unique<QMessageBox>(icon, message.title, fittedToTheScreen(message.text), QMessageBox::Ok, parent);
    box->setWindowModality(Qt::ApplicationModal);
    return box;
}

bool ask(QWidget* parent, const QString& text, const QString& title)
{
    const Question question{text, title.isEmpty() ? applicationTitle() : title};
    if (asker())
        return asker()(question, parent);
    // The warning sign: what is asked about is the loss of a file or of values.
    QMessageBox box(QMessageBox::Warning, question.title, fittedToTheScreen(question.text), QMessageBox::NoButton, parent);
    box.setWindowModality(Qt::ApplicationModal);
    QPushButton* yes = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("&Nein"), QMessageBox::NoRole);
    yes->setObjectName(QStringLiteral("Ja"));
    no->setObjectName(QStringLiteral("Nein"));
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

void setAsker(Asker replacement)
{
    asker() = std::move(replacement);
}

namespace {

// Icons and types from what a file is called and what it is, never from what it holds: reading a
// file to tell its type blocks on a special file that looks plain (/proc/kmsg) and would hang
// the whole program.
class NameOnlyIcons : public QFileIconProvider {
public:
    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo& info) const override { return icon(info.isDir() ? Folder : File); }
    QString type(const QFileInfo& info) const override
    {
        if (info.isDir())
            return QStringLiteral("Ordner");
        const QString suffix = info.suffix();
        return suffix.isEmpty() ? QStringLiteral("Datei") : suffix.toUpper() + QStringLiteral("-Datei");
    }
};

}  // namespace

namespace {

// A place under which no folder can be made, not even by root: settings written there are lost.
const QString kNowhere = QStringLiteral("/dev/null");

// Qt's settings of the user (the file dialog's history) sent nowhere, where Qt keeps them as
// files; true then. Where it keeps them in the registry (Windows) that cannot be done.
bool qtSettingsGoNowhere()
{
    static const bool nowhere = [] {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, kNowhere);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, kNowhere);
        return QSettings(QSettings::UserScope, QStringLiteral("QtProject")).fileName().startsWith(kNowhere);
    }();
    return nowhere;
}

QFileDialog* newReportFileDialog()
{
    static NameOnlyIcons icons;
    auto* d = new QFileDialog;
    d->setObjectName(QStringLiteral("BerichtDialog"));
    // The systems' own dialogs can delete, rename and make folders; an open dialog only chooses.
    d->setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::ReadOnly);
    d->setIconProvider(&icons);
    // Any name is handed on: a missing file gets the program's own warning, fitted to the screen,
    // not the dialog's, which shows the typed name whole, however long.
    d->setFileMode(QFileDialog::AnyFile);
    d->setAcceptMode(QFileDialog::AcceptOpen);
    d->setWindowModality(Qt::ApplicationModal);
    if (auto* newFolder = d->findChild<QWidget*>(QStringLiteral("newFolderButton")))
        newFolder->hide();
    // A file dragged out of the dialog could be moved wherever it is dropped.
    for (QAbstractItemView* view : d->findChildren<QAbstractItemView*>())
        view->setDragDropMode(QAbstractItemView::NoDragDrop);
    return d;
}

}  // namespace

ReportFileDialog::ReportFileDialog()
{
    // QFileDialog's destructor writes the user's Qt settings. Where they go nowhere the dialog is
    // made for each choice and goes with it; where they cannot (the registry), one dialog serves
    // the whole run and is never destroyed. Without a parent, so that no closing window takes it along.
    if (qtSettingsGoNowhere()) {
        dialog_ = newReportFileDialog();
        owned_ = true;
    } else {
        static QFileDialog* const kept = newReportFileDialog();
        dialog_ = kept;
    }
}

ReportFileDialog::~ReportFileDialog()
{
    if (owned_)
        delete dialog_;
    else
        dialog_->hide();
}

QString chooseFile(QWidget* parent, const FileChoice& choice)
{
    if (fileChooser())
        return fileChooser()(choice, parent);
    ReportFileDialog chooser;
    QFileDialog& dialog = *chooser;
    dialog.setWindowTitle(choice.title);
    dialog.setNameFilter(choice.filter);
    dialog.setDirectory(choice.folder);
    dialog.selectFile(QString());
    // Above the window it was asked from, without belonging to it.
    QWindow* over = parent ? parent->window()->windowHandle() : nullptr;
    dialog.winId();
    dialog.windowHandle()->setTransientParent(over);
    const bool chosen = dialog.exec() == QDialog::Accepted;
    dialog.windowHandle()->setTransientParent(nullptr);
    return chosen ? dialog.selectedFiles().value(0) : QString();
}

void setFileChooser(FileChooser replacement)
{
    fileChooser() = std::move(replacement);
}

void setPresenter(Presenter replacement)
{
    presenter() = std::move(replacement);
}

void setApplicationTitle(const QString& title)
{
    applicationTitle() = title;
}

void inform(QWidget* parent, const QString& text, const QString& title)
{
    present(Icon::Information, parent, text, title);
}

void warn(QWidget* parent, const QString& text, const QString& title)
{
    present(Icon::Warning, parent, text, title);
}

void notify(QWidget* parent, const QString& text, const QString& title)
{
    present(Icon::None, parent, text, title);
}

QString shownFileName(const std::string& fileName)
{
    QString shown = QString::fromStdString(fileName);
    for (QChar& c : shown) {
        if (c.unicode() < 0x20)
            c = QChar(0x2400 + c.unicode());
        else if (c.unicode() == 0x7F)
            c = QChar(0x2421);
    }
    return shown;
}

QString reportFailureText(const ReportError& error)
{
    return QStringLiteral("Die Datei \"%1\" konnte nicht gespeichert werden.\n\nGrund: %2")
        .arg(shownFileName(error.fileName()), QString::fromStdString(error.reason()));
}

}  // namespace vsk::forms
