#include <gtest/gtest.h>

#include "temp_folder.h"

namespace vsk::test {
namespace {

TEST(SplitLines, ShowsEveryLineAndAMissingFinalLineEnd)
{
    const struct {
        std::string bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"\r\n\r\n", {"", ""}},
        {"a\r\nb", {"a", "b", missingLineEnd}},
        {"a\nb\r\n", {"a\nb"}},
        {"a\rb\r\nc\r", {"a\rb", "c\r", missingLineEnd}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(splitLines(c.bytes), c.lines);
    }
}

TEST(Cp1252, MapsByTheCodePageNotByTheProgram)
{
    EXPECT_EQ(cp1252("Abc 09"), "Abc 09");
    EXPECT_EQ(cp1252("ÄÖÜäöüß"), "\xC4\xD6\xDC\xE4\xF6\xFC\xDF");
    EXPECT_EQ(cp1252("€‚„…–—‘’“”•™Ÿ"), "\x80\x82\x84\x85\x96\x97\x91\x92\x93\x94\x95\x99\x9F");
    EXPECT_EQ(cp1252("\u00A0°±×÷ÿ"), "\xA0\xB0\xB1\xD7\xF7\xFF");
    // What the code page lacks: one "?" a character, whatever its length in UTF-8.
    EXPECT_EQ(cp1252("a\u0100b\u20B9c\U0001F600d\u0081"), "a?b?c?d?");
    EXPECT_THROW(cp1252("\xC3"), std::invalid_argument);
}

}  // namespace
}  // namespace vsk::test
