#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/application.h"
#include "forms/messages.h"
#include "forms/form_registry.h"
#include "temp_folder.h"

class QWidget;

namespace vsk::test {

// What a control shows as its caption: a label's or button's text, a frame's title, a box's text.
QString captionOf(QWidget* widget);

// Typed key by key; QTest's ASCII helper knows no umlauts, so those come as text-only key events.
void typeInto(QWidget* widget, const QString& text);

// The top-level windows on screen.
int visibleWindows();

// Runs action in the event loop under the program's own rule, quit with the last visible window
// (the test programs keep it off), and tells whether the loop then ended by itself.
bool endsWithTheLastVisibleWindow(const std::function<void()>& action);

// Replaces the modal message box for as long as it lives; every message is kept in order.
class MessageRecorder {
public:
    MessageRecorder();
    ~MessageRecorder();

    const std::vector<forms::Message>& messages() const { return messages_; }
    void clear() { messages_.clear(); }
    // Runs at the moment a message is shown, e.g. to read a report file while the box would be open.
    void onShow(std::function<void(const forms::Message&)> hook) { hook_ = std::move(hook); }

private:
    std::vector<forms::Message> messages_;
    std::function<void(const forms::Message&)> hook_;
};

// Base fixture of every widget test: a fresh current folder, recorded messages, fresh report
// channels, every form discarded afterwards, and the program's end recorded instead of quitting.
class UiTest : public ::testing::Test {
protected:
    UiTest();
    ~UiTest() override;

    ReportChannels& channels() { return channels_; }
    const std::vector<forms::Message>& messages() const { return recorder_.messages(); }
    int informations() const;  // the messages with the information icon
    // Exactly one message: a warning under title that names the file and carries the reason.
    void expectOneWarning(const QString& title, const QString& file, const QString& reason) const;
    int quitCount() const { return quits_; }

    TempFolder folder_;
    MessageRecorder recorder_;

private:
    ReportChannels channels_;
    int quits_ = 0;
};

}  // namespace vsk::test
