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

namespace vsk::forms {

namespace {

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
