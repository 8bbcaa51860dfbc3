/*
 * Maps byte offsets of an OutputText to screen cells and rows, and back again. The free functions
 * work on one line at a time: tabs widen to their stops only where ExpandsTabs holds, and
 * otherwise a byte's index is its cell. TextLayout keeps the widest line in cells. When wrapped,
 * it also keeps rowStarts_, the first row of each line plus the total, so rowAt is a binary
 * search. textReplaced, textGrew and setWrap rebuild both from a given line on, and the queries
 * read them as last built.
 */
#include "text_layout.h"

#include <algorithm>
#include <cstring>

#include "output_text.h"

namespace tarnix {
namespace {

// From cell 3 a tab goes to cell 8, and from a stop such as 8 it goes on to 16; any other byte
// takes one cell.
std::size_t nextCell(char c, std::size_t cell) { return c == '\t' ? (cell / TabWidth + 1) * TabWidth : cell + 1; }

}  // namespace

bool ExpandsTabs(std::string_view line)
{
    return line.size() <= ShortLine && std::memchr(line.data(), '\t', line.size()) != nullptr;
}

std::size_t CellOf(std::string_view line, std::size_t byte)
{
    if (!ExpandsTabs(line))
        return byte;
    std::size_t cell = 0;
    // The walk stops at the line's end, so a byte past it gives the line's full width; in "a\tb",
    // byte 2 gives cell 8.
    for (std::size_t i = 0; i < byte && i < line.size(); ++i)
        cell = nextCell(line[i], cell);
    return cell;
}

std::size_t ByteAtCell(std::string_view line, std::size_t cell)
{
    if (!ExpandsTabs(line))
        return std::min(cell, line.size());
    std::size_t c = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (cell <= c)
            return i;
        const std::size_t next = nextCell(line[i], c);
        // The cell falls inside a tab's span, so the nearer boundary wins and a tie goes to the
        // one before the tab. In "a\tb" the tab spans cells 1 to 8, so cell 4 gives byte 1 and
        // cell 5 gives byte 2.
        if (cell < next)
            return cell - c <= next - cell ? i : i + 1;
        c = next;
    }
    return line.size();
}

std::string ExpandTabs(std::string_view line)
{
    if (!ExpandsTabs(line))
        return std::string(line);
    std::string expanded;
    for (char c : line)
        expanded.append(nextCell(c, expanded.size()) - expanded.size(), c == '\t' ? ' ' : c);
    return expanded;
}

std::size_t MovedCaret(const OutputText& text, std::size_t offset, CaretMove move, std::size_t page,
                       std::size_t wantedCell)
{
    const std::size_t count = text.lineCount();
    if (count == 0)
        return 0;
    const std::size_t line = text.lineOf(offset);
    const std::size_t start = text.lineStart(line), end = text.lineEnd(line);
    const auto toLine = [&](std::size_t target) { return text.lineStart(target) + ByteAtCell(text.line(target), wantedCell); };
    switch (move) {
    // Left at a line's start lands on the end of the line before, so the break is one step; at the
    // text's start the caret stays where it is.
    case CaretMove::Left: return offset > start ? offset - 1 : (line > 0 ? text.lineEnd(line - 1) : offset);
    case CaretMove::Right: return offset < end ? offset + 1 : (line + 1 < count ? text.lineStart(line + 1) : offset);
    // Subtracting min(line, n) keeps the target line at 0 or above, and the moves down clamp at
    // the last line.
    case CaretMove::LineUp: return toLine(line - std::min<std::size_t>(line, 1));
    case CaretMove::LineDown: return toLine(std::min(line + 1, count - 1));
    case CaretMove::PageUp: return toLine(line - std::min(line, page));
    case CaretMove::PageDown: return toLine(std::min(line + page, count - 1));
    case CaretMove::LineStart: return start;
    case CaretMove::LineEnd: return end;
    case CaretMove::TextStart: return 0;
    case CaretMove::TextEnd: return text.lineEnd(count - 1);
    }
    return offset;
}

void TextLayout::textReplaced()
{
    measure(0);
    layoutRows(0);
}

void TextLayout::textGrew(std::size_t fromLine)
{
    measure(fromLine);
    layoutRows(fromLine);
}

void TextLayout::setWrap(std::size_t cells)
{
    if (cells == wrapCells_)
        return;
    wrapCells_ = cells;
    rowStarts_.clear();
    layoutRows(0);
}

// The widest line, from line `fromLine` on: the bytes' count, unless tabs widen a line.
void TextLayout::measure(std::size_t fromLine)
{
    // Only a full measure starts from 0. From a later line, the width found before stays as a
    // floor, since lines before fromLine are taken as unchanged.
    if (fromLine == 0)
        longestCells_ = 0;
    const std::size_t from = fromLine < text_.lineCount() ? text_.lineStart(fromLine) : text_.size();
    longestCells_ = std::max(longestCells_, text_.longestLine());
    // With no tab from fromLine's start on, each line there takes as many cells as bytes, so the
    // walk is skipped.
    if (!std::memchr(text_.bytes().data() + from, '\t', text_.size() - from))
        return;
    for (std::size_t line = fromLine; line < text_.lineCount(); ++line)
        longestCells_ = std::max(longestCells_, CellCount(text_.line(line)));
}

void TextLayout::layoutRows(std::size_t fromLine)
{
    if (!wrapped()) {
        rowStarts_.clear();
        return;
    }
    // Keeps the first row of each line up to fromLine and drops the total and any later entries.
    // The loop then appends one entry per line, so the vector ends with lineCount + 1 entries, the
    // last being the total.
    rowStarts_.resize(std::min(rowStarts_.size(), fromLine + 1));
    if (rowStarts_.empty())
        rowStarts_.push_back(0);
    for (std::size_t line = rowStarts_.size() - 1; line < text_.lineCount(); ++line) {
        const std::size_t cells = CellCount(text_.line(line));
        // A line takes its cells divided by wrapCells_, rounded up, and at least one row: with 80
        // cells a row, 200 cells take 3 rows and an empty line takes 1.
        rowStarts_.push_back(rowStarts_.back() + std::max<std::size_t>(1, (cells + wrapCells_ - 1) / wrapCells_));
    }
}

std::size_t TextLayout::rowCount() const
{
    return std::max<std::size_t>(1, wrapped() ? rowStarts_.back() : text_.lineCount());
}

TextLayout::Row TextLayout::rowAt(std::size_t row) const
{
    if (!wrapped())
        return {row, 0};
    const auto after = std::upper_bound(rowStarts_.begin(), rowStarts_.end(), row);
    const auto line = static_cast<std::size_t>(after - rowStarts_.begin()) - 1;
    return {line, (row - rowStarts_[line]) * wrapCells_};
}

std::size_t TextLayout::cellOf(std::size_t offset) const
{
    if (text_.lineCount() == 0)
        return 0;
    const std::size_t line = text_.lineOf(offset);
    return CellOf(text_.line(line), offset - std::min(offset, text_.lineStart(line)));
}

std::size_t TextLayout::rowOf(std::size_t offset) const
{
    const std::size_t line = text_.lineOf(offset);
    if (!wrapped() || text_.lineCount() == 0)
        return line;
    const std::size_t rows = rowStarts_[line + 1] - rowStarts_[line];
    // The cell's row within the line is clamped to the line's last row. So a caret at the end of a
    // 160-cell line, with 80 cells a row, stays on the line's second row rather than an empty
    // third one.
    return rowStarts_[line] + std::min(cellOf(offset) / wrapCells_, rows - 1);
}

std::size_t TextLayout::offsetAt(std::size_t row, std::size_t cell) const
{
    if (text_.lineCount() == 0)
        return 0;
    const Row place = rowAt(std::min(row, rowCount() - 1));
    cell += place.firstCell;
    // A row is its line's last when the next line starts right after it. Any other row caps the
    // cell at its own last cell, so a click past its end stays on that row.
    const bool lastRowOfLine = !wrapped() || rowStarts_[place.line + 1] == std::min(row, rowCount() - 1) + 1;
    if (!lastRowOfLine)
        cell = std::min(cell, place.firstCell + wrapCells_ - 1);
    return text_.lineStart(place.line) + ByteAtCell(text_.line(place.line), cell);
}

}  // namespace tarnix
