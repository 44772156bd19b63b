#include "forms/opening.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include "forms/form_registry.h"
#include "forms/messages.h"

namespace vsk::forms {

namespace {

const char* const kSavedValues = "vskSavedValues";
const char* const kUnsaved = "vskUnsaved";

QStringList valuesOf(const QWidget* window)
{
    // A combo box's text lives in its own line edit, a line edit among them.
    QStringList values;
    for (const QLineEdit* box : window->findChildren<QLineEdit*>())
        values << box->text();
    for (const QPlainTextEdit* box : window->findChildren<QPlainTextEdit*>())
        values << box->toPlainText();
    for (const QComboBox* box : window->findChildren<QComboBox*>())
        values << QString::number(box->currentIndex());
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (button->isCheckable())
            values << (button->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    return values;
}

// "VSK-Armory", "VSK-Armory und VSK-City", "VSK-Armory, VSK-Creatures und VSK-City".
QString listed(const QStringList& names)
{
    if (names.size() < 2)
        return names.value(0);
    return names.mid(0, names.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" und ") + names.last();
}

ReportOpener& opener()
{
    static ReportOpener current;
    return current;
}

class DropFilter : public QObject {
public:
    explicit DropFilter(QWidget* window) : QObject(window), window_(window) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDragMoveEvent*>(event);
            if (droppedFiles(drag->mimeData()).isEmpty())
                return false;
            drag->acceptProposedAction();
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            const QStringList files = droppedFiles(drop->mimeData());
            if (files.isEmpty())
                return false;
            drop->acceptProposedAction();
            // A question or warning must not run inside the drag: the source waits for the drop to end.
            QPointer<QWidget> window = window_;
            QTimer::singleShot(0, window_, [window, files] {
                for (const QString& file : files)
                    if (window)
                        openReport(window, file);
            });
            return true;
        }
        default:
            return false;
        }
    }

private:
    QWidget* window_;
};

}  // namespace

void setReportOpener(ReportOpener replacement)
{
    opener() = std::move(replacement);
}

void openReport(QWidget* window, const QString& path)
{
    if (opener())
        opener()(window, path);
}

QStringList droppedFiles(const QMimeData* data)
{
    QStringList files;
    if (!data || !data->hasUrls())
        return files;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            files.append(url.toLocalFile());
    return files;
}

void acceptFileDrops(QWidget* window)
{
    auto* filter = new DropFilter(window);
    window->setAcceptDrops(true);
    window->installEventFilter(filter);
    for (QWidget* child : window->findChildren<QWidget*>())
        child->installEventFilter(filter);
}

void markUnchanged(QWidget* window)
{
    window->setProperty(kSavedValues, valuesOf(window));
}

bool hasUnsavedChanges(const QWidget* window)
{
    if (const QVariant told = window->property(kUnsaved); told.isValid())
        return told.toBool();
    const QVariant saved = window->property(kSavedValues);
    return saved.isValid() && saved.toStringList() != valuesOf(window);
}

void setUnsaved(QWidget* window, bool unsaved)
{
    window->setProperty(kUnsaved, unsaved);
}

void showStartOfEveryBox(QWidget* window)
{
    for (QLineEdit* box : window->findChildren<QLineEdit*>())
        box->setCursorPosition(0);
}

bool mayEndProgram(QWidget* parent, const QString& except)
{
    FormRegistry& registry = FormRegistry::instance();
    QStringList editors;
    for (const QString& name : registry.loadedNames()) {
        const Form* form = registry.find(name);
        // A hidden wizard page has written what it held.
        if (!form || !form->isVisible() || form->windowTitle() == except || !hasUnsavedChanges(form))
            continue;
        if (!editors.contains(form->windowTitle()))
            editors << form->windowTitle();
    }
    if (editors.isEmpty())
        return true;
    const QString text = editors.size() == 1
                             ? QStringLiteral("Im Fenster %1 gibt es Änderungen, die noch nicht gespeichert sind.").arg(editors[0])
                             : QStringLiteral("In den Fenstern %1 gibt es Änderungen, die noch nicht gespeichert sind.").arg(listed(editors));
    return ask(parent, text + QStringLiteral(" Sie gehen verloren, wenn das Programm jetzt endet. Trotzdem beenden?"));
}

void watchChanges(QWidget* window, const std::function<void()>& changed)
{
    // A combo box's text lives in its own line edit, a line edit among them.
    for (QLineEdit* box : window->findChildren<QLineEdit*>())
        QObject::connect(box, &QLineEdit::textChanged, window, changed);
    for (QPlainTextEdit* box : window->findChildren<QPlainTextEdit*>())
        QObject::connect(box, &QPlainTextEdit::textChanged, window, changed);
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (button->isCheckable())
            QObject::connect(button, &QAbstractButton::toggled, window, changed);
}

}  // namespace vsk::forms
