#include <gtest/gtest.h>

#include "output_text.h"
#include "text_layout.h"

namespace tarnix {
namespace {

// A tab goes on to the next stop of eight cells; pointing into its cells gives the nearer of
// its two sides. A line longer than ShortLine keeps one cell a byte, tabs and all.
TEST(TextLayout, TabsStopEveryEightCellsInShortLines)
{
    EXPECT_EQ(CellOf("a\tb", 2), 8u);
    EXPECT_EQ(CellCount("ab\t\tc"), 17u);
    EXPECT_EQ(ByteAtCell("a\tb", 3), 1u);
    EXPECT_EQ(ByteAtCell("a\tb", 6), 2u);
    EXPECT_EQ(ByteAtCell("a\tb", 99), 3u);
    EXPECT_EQ(ExpandTabs("a\tb"), "a       b");
    const std::string longLine = std::string(ShortLine, 'x') + "\ty";
    EXPECT_EQ(CellCount(longLine), longLine.size());
}

// Wrapped at four cells: "abcdefghij" takes three rows, the empty line one; a byte at a row's
// start lies in that row, and pointing past a row's end stays in that row.
TEST(TextLayout, WrappedLinesTakeTheRowsTheirCellsNeed)
{
    OutputText text;
    TextLayout layout(text);
    text.assign("abcdefghij\r\n\r\nxy");
    layout.textReplaced();
    layout.setWrap(4);
    EXPECT_EQ(layout.rowCount(), 5u);
    EXPECT_EQ(layout.rowAt(2).line, 0u);
    EXPECT_EQ(layout.rowAt(2).firstCell, 8u);
    EXPECT_EQ(layout.rowAt(3).line, 1u);
    EXPECT_EQ(layout.rowOf(4), 1u);
    EXPECT_EQ(layout.rowOf(text.lineStart(2) + 1), 4u);
    EXPECT_EQ(layout.offsetAt(0, 9), 3u);
    EXPECT_EQ(layout.offsetAt(2, 9), 10u);
    EXPECT_EQ(layout.offsetAt(99, 0), text.lineStart(2));

    layout.setWrap(0);
    EXPECT_EQ(layout.rowCount(), 3u);
    EXPECT_EQ(layout.longestCells(), 12u);  // at most the line with its terminator
}

// A text that grows lays out again from its last line on, which may go on past the wrap.
TEST(TextLayout, GrowingTextLaysOutItsLastLineAgain)
{
    OutputText text;
    TextLayout layout(text);
    layout.setWrap(4);
    text.append("ab");
    layout.textGrew(0);
    EXPECT_EQ(layout.rowCount(), 1u);
    text.append("cdefg\n\tz");
    layout.textGrew(0);
    EXPECT_EQ(layout.rowCount(), 5u);
    EXPECT_EQ(layout.rowAt(4).firstCell, 8u);
    EXPECT_EQ(layout.longestCells(), 9u);
}

// Up and down keep to the wanted cell across a shorter line; left and right step over a line
// break as one place; the keys stop at the ends of the text.
TEST(TextLayout, CaretMovesByKey)
{
    OutputText text;
    text.assign("abcdef\r\nxy\r\n\tlong line");
    const std::size_t second = text.lineStart(1), third = text.lineStart(2);
    EXPECT_EQ(MovedCaret(text, 4, CaretMove::LineDown, 1, 4), second + 2);
    EXPECT_EQ(MovedCaret(text, second + 2, CaretMove::LineDown, 1, 4), third + 0);
    EXPECT_EQ(MovedCaret(text, second + 2, CaretMove::LineDown, 1, 9), third + 2);
    EXPECT_EQ(MovedCaret(text, 2, CaretMove::PageDown, 10, 2), third + 0);
    EXPECT_EQ(MovedCaret(text, second, CaretMove::Left, 1, 0), 6u);
    EXPECT_EQ(MovedCaret(text, 6, CaretMove::Right, 1, 0), second);
    EXPECT_EQ(MovedCaret(text, 0, CaretMove::LineUp, 1, 3), 3u);
    EXPECT_EQ(MovedCaret(text, 3, CaretMove::TextEnd, 1, 0), text.size());
    EXPECT_EQ(MovedCaret(text, text.size(), CaretMove::Right, 1, 0), text.size());
}

}  // namespace
}  // namespace tarnix
