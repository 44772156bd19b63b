#include "ui_test.h"

namespace vsk::test {

MessageRecorder::MessageRecorder()
{
    forms::setPresenter([this](const forms::Message& message, QWidget*) {
        messages_.push_back(message);
        if (hook_)
            hook_(message);
    });
}

MessageRecorder::~MessageRecorder()
{
    forms::setPresenter({});
}

UiTest::UiTest()
{
    forms::setChannels(&channels_);
    forms::Registry::instance().resetEnding();
    forms::Registry::instance().setQuitHandler([this] { ++quits_; });
}

UiTest::~UiTest()
{
    forms::Registry& registry = forms::Registry::instance();
    registry.discardAll();
    channels_.closeAll();
    forms::setChannels(nullptr);
    registry.setQuitHandler({});
    registry.resetEnding();
}

}  // namespace vsk::test
