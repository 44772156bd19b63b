#pragma once

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "channels_access.h"
#include "forms/messages.h"
#include "forms/form_registry.h"
#include "temp_folder.h"

class QWidget;

namespace vsk::test {

// Twips in pixels, worked out here rather than by the toolkit's own conversion, so a fault there
// cannot cancel out.
inline int pixels(int twips)
{
    return static_cast<int>(std::lround(twips / 15.0));
}

// What a control shows as its caption: a label's or button's text, a frame's title, a box's text.
QString captionOf(QWidget* widget);

// Typed key by key; QTest's ASCII helper knows no umlauts, so those come as text-only key events.
void typeInto(QWidget* widget, const QString& text);

// The top-level windows on screen.
int visibleWindows();

// Runs action in the event loop under the program's own rule, quit with the last visible window
// (the test programs keep it off), and tells whether the loop then ended by itself.
bool endsWithTheLastVisibleWindow(const std::function<void()>& action);

// Replaces the modal message box for as long as it lives; every message is kept in order. A
// question (Ja/Nein) is kept apart and answered as prepared; one nobody prepared for fails the
// test and is answered Nein, so no box ever waits for a hand.
class MessageRecorder {
public:
    MessageRecorder();
    ~MessageRecorder();

    const std::vector<forms::Message>& messages() const { return messages_; }
    const std::vector<forms::Question>& questions() const { return questions_; }
    void clear()
    {
        messages_.clear();
        questions_.clear();
    }
    // The answers to the next questions, in order: true for Ja.
    void answer(std::vector<bool> answers) { answers_ = std::move(answers); }
    // Runs at the moment a message is shown, e.g. to read a report file while the box would be open.
    void onShow(std::function<void(const forms::Message&)> hook) { hook_ = std::move(hook); }

private:
    std::vector<forms::Message> messages_;
    std::vector<forms::Question> questions_;
    std::vector<bool> answers_;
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
