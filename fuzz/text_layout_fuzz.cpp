// Text layout: every byte of the text lies in the row that rowOf names, and pointing at its cell
// there gives the byte back (a tab's cells give the tab or the byte after it); a wrapped line
// takes the rows its cells need and no row is wider than the wrap; the layout of a text that
// grew in pieces is the layout of the same text read whole; the widest line is measured,
// give or take its terminator.
#include "fuzz_support.h"
#include "output_text.h"
#include "text_layout.h"

#include <algorithm>

namespace {

using namespace tarnix;
using namespace tarnix::fuzz;

std::string describe(std::size_t wrap, std::string_view bytes, std::size_t at)
{
    return "wrap " + std::to_string(wrap) + ", byte " + std::to_string(at) + ", text: " + shown(bytes);
}

void checkPlaces(const OutputText& text, const TextLayout& layout, std::string_view bytes, std::size_t wrap)
{
    std::size_t longest = 0, rows = 0;
    for (std::size_t line = 0; line < text.lineCount(); ++line) {
        const std::string_view l = text.line(line);
        longest = std::max(longest, CellCount(l));
        rows += wrap ? std::max<std::size_t>(1, (CellCount(l) + wrap - 1) / wrap) : 1;
        for (std::size_t b = 0; b <= l.size(); ++b) {
            const std::size_t offset = text.lineStart(line) + b;
            const std::size_t row = layout.rowOf(offset);
            const TextLayout::Row place = layout.rowAt(row);
            if (place.line != line)
                fail("the row of a byte shows its line", describe(wrap, bytes, offset));
            const std::size_t cell = CellOf(l, b);
            if (cell < place.firstCell || (wrap && b < l.size() && cell >= place.firstCell + wrap))
                fail("a byte's cell lies in its row", describe(wrap, bytes, offset));
            if (ByteAtCell(l, cell) != b || layout.offsetAt(row, cell - place.firstCell) != offset)
                fail("pointing at a byte's cell gives the byte", describe(wrap, bytes, offset));
        }
    }
    if (layout.longestCells() < longest || layout.longestCells() > longest + 2)  // a terminator may count
        fail("the widest line is measured", describe(wrap, bytes, 0));
    if (layout.rowCount() != std::max<std::size_t>(1, rows))
        fail("the rows are the lines' rows", describe(wrap, bytes, 0));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2 || size > 8192) return 0;  // every byte is checked, so inputs stay small
    const std::size_t wrap = data[0] % 12;  // 0: unwrapped
    const std::size_t piece = data[1] % 9 + 1;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 2, size - 2);

    OutputText whole;
    TextLayout wholeLayout(whole);
    whole.assign(std::string(bytes));
    wholeLayout.setWrap(wrap);
    wholeLayout.textReplaced();
    checkPlaces(whole, wholeLayout, bytes, wrap);

    OutputText growing;
    TextLayout grownLayout(growing);
    grownLayout.setWrap(wrap);
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
        const std::size_t lastLine = growing.lineCount() ? growing.lineCount() - 1 : 0;
        growing.append(bytes.substr(at, piece));
        grownLayout.textGrew(lastLine);
    }
    for (std::size_t row = 0; row < wholeLayout.rowCount(); ++row) {
        const auto a = wholeLayout.rowAt(row), b = grownLayout.rowAt(row);
        if (a.line != b.line || a.firstCell != b.firstCell)
            fail("a text grown in pieces is laid out as the text read whole", describe(wrap, bytes, row));
    }
    if (grownLayout.rowCount() != wholeLayout.rowCount() || grownLayout.longestCells() != wholeLayout.longestCells())
        fail("a text grown in pieces is measured as the text read whole", describe(wrap, bytes, 0));
    return 0;
}
