#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "forms/channels.h"
#include "forms/messages.h"
#include "forms/registry.h"
#include "temp_folder.h"

namespace vsk::test {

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

    forms::ReportChannels& channels() { return channels_; }
    const std::vector<forms::Message>& messages() const { return recorder_.messages(); }
    int quitCount() const { return quits_; }

    TempFolder folder_;
    MessageRecorder recorder_;

private:
    forms::ReportChannels channels_;
    int quits_ = 0;
};

}  // namespace vsk::test
