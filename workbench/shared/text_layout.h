// Where an output text goes on screen, in cells and rows, for a view that draws only the rows
// on show. A character takes one cell; a tab in a line of up to ShortLine bytes goes on to the
// next stop every TabWidth cells, while in a longer line every byte is one cell, so a place in
// it is found without walking the line. Unwrapped, a row is a line; wrapped, a line takes as
// many rows of `wrapCells` cells as it needs (at least one), and the first row of every line is
// kept, so any row is found by a binary search. The layout follows the text as it grows.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tarnix {

class OutputText;

inline constexpr std::size_t TabWidth = 8;
inline constexpr std::size_t ShortLine = 4096;

// The cell where byte `byte` of the line is drawn (its count of cells for the line's end).
std::size_t CellOf(std::string_view line, std::size_t byte);
inline std::size_t CellCount(std::string_view line) { return CellOf(line, line.size()); }
// The byte boundary of the line nearest to the boundary before cell `cell`.
std::size_t ByteAtCell(std::string_view line, std::size_t cell);
// Whether the line's tabs take more than one cell (a short line with a tab in it).
bool ExpandsTabs(std::string_view line);
// The line with its tabs widened to blanks up to their stops: one byte a cell.
std::string ExpandTabs(std::string_view line);

// The caret's moves by key.
enum class CaretMove { Left, Right, LineUp, LineDown, PageUp, PageDown, LineStart, LineEnd, TextStart, TextEnd };

// Where the caret at `offset` goes: left and right step over a line break as one place, up and
// down (by one line, or `page` lines) go to the cell nearest `wantedCell`.
std::size_t MovedCaret(const OutputText& text, std::size_t offset, CaretMove move, std::size_t page,
                       std::size_t wantedCell);

class TextLayout {
public:
    struct Row {
        std::size_t line;
        std::size_t firstCell;  // 0 when unwrapped: the view scrolls sideways on its own
    };

    explicit TextLayout(const OutputText& text) : text_(text) {}

    // The text was replaced: everything is laid out again.
    void textReplaced();
    // Bytes were added: line `fromLine` (the last line before) and those after it are laid out.
    void textGrew(std::size_t fromLine);
    // Rows of `cells` cells (0: unwrapped). Laid out again only when that changes.
    void setWrap(std::size_t cells);

    bool wrapped() const { return wrapCells_ > 0; }
    std::size_t wrapCells() const { return wrapCells_; }
    // The widest line in cells.
    std::size_t longestCells() const { return longestCells_; }
    // At least one: an empty text shows one empty row.
    std::size_t rowCount() const;
    Row rowAt(std::size_t row) const;
    // The row that shows byte `offset`.
    std::size_t rowOf(std::size_t offset) const;
    // The cell of byte `offset` in its line.
    std::size_t cellOf(std::size_t offset) const;
    // The byte nearest to cell `cell` of row `row`; past a wrapped row's end, its last place
    // before the next row.
    std::size_t offsetAt(std::size_t row, std::size_t cell) const;

private:
    void measure(std::size_t fromLine);
    void layoutRows(std::size_t fromLine);

    const OutputText& text_;
    std::size_t wrapCells_ = 0;
    std::size_t longestCells_ = 0;
    std::vector<std::size_t> rowStarts_;  // when wrapped: the first row of each line, and the total
};

}  // namespace tarnix
