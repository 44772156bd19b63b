/*
 * Both the hiding and the destruction of the page lead to note(), which asks the callback.
 */
#include "page_watch.h"

#include <QEvent>
#include <QWidget>

namespace vsk::test {

DisappearWatch::DisappearWatch(QWidget* page, std::function<bool()> nextVisible) : nextVisible_(std::move(nextVisible))
{
    page->installEventFilter(this);
    connect(page, &QObject::destroyed, this, [this] { note(); });
}

bool DisappearWatch::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::Hide)
        note();
    // False lets the page still receive the event.
    return false;
}

void DisappearWatch::note()
{
    // A page hidden and later destroyed keeps the first answer.
    if (seen_)
        return;
    seen_ = true;
    nextWasVisible_ = nextVisible_();
}

}  // namespace vsk::test
