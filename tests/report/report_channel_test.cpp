#include <gtest/gtest.h>

#include "report/report_channel.h"
#include "temp_folder.h"

using vsk::ReportChannel;

TEST(ReportChannelSmoke, WritesLinesWithCrLf)
{
    vsk::test::TempFolder folder;
    vsk::HeldFiles held;
    ReportChannel channel(ReportChannel::Mode::Replace, held);
    channel.open("a");
    channel.writeLine("x");
    channel.close();
    EXPECT_EQ(vsk::test::readBytes("a.txt"), "x\r\n");
}
