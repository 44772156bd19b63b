#pragma once

#include <functional>

#include <QObject>

class QEvent;
class QWidget;

namespace vsk::test {

// Records, when a page disappears, whether the page that follows it is already visible.
class DisappearWatch : public QObject {
public:
    DisappearWatch(QWidget* page, std::function<bool()> nextVisible);
    bool seen() const { return seen_; }
    bool nextWasVisible() const { return nextWasVisible_; }

protected:
    bool eventFilter(QObject*, QEvent* event) override;

private:
    void note();

    std::function<bool()> nextVisible_;
    bool seen_ = false;
    bool nextWasVisible_ = false;
};

}  // namespace vsk::test
