/*
 * Paints rows of text in fixed-width cells. measure takes the cell width, row height and ascent
 * from a font and must run before painting. paintRow draws the row's highlight, then its text
 * (coloured by rule parts where paintText allows), then the selection redrawn on top and clipped
 * to its span, then a one-pixel caret. CellsOf turns a stretch of a line into the characters to
 * draw, and drawCells puts them out as one string or one cell at a time.
 */
#include "cell_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QtMath>
#include <algorithm>
#include <string>

#include "qt_text.h"
#include "rule_colouring.h"
#include "text_layout.h"

namespace tarnix {

QString CellsOf(std::string_view line, std::size_t first, std::size_t count)
{
    // `first` and `count` are cells of the expanded line, and any tab left after expansion is
    // drawn as a space.
    std::string expanded;  // only a short line with tabs is widened: a long one is not copied
    if (ExpandsTabs(line)) {
        expanded = ExpandTabs(line);
        line = expanded;
    }
    // A row starting past the line's end is empty; a count running past the end is cut short by
    // substr.
    if (first >= line.size())
        return {};
    QString cells = decodeText(line.substr(first, count));
    cells.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return cells;
}

void CellPainter::measure(const QFont& font)
{
    const QFontMetricsF metrics(font);
    // The width of 'M' sets the cell, and the 1-pixel floor keeps a zero-width font from putting
    // every cell at the same x.
    charWidth_ = std::max(1.0, metrics.horizontalAdvance(QLatin1Char('M')));
    lineHeight_ = std::max(1, qCeil(metrics.height()));
    ascent_ = qRound(metrics.ascent());
    std::string all;
    // Every byte from 0x20 up is decoded. evenCells_ holds only when each decoded character's
    // width is within 0.01 of the cell width.
    for (int b = 0x20; b < 0x100; ++b)
        all += static_cast<char>(b);
    const QString characters = decodeText(all);
    evenCells_ = std::all_of(characters.begin(), characters.end(),
                             [&](QChar c) { return qAbs(metrics.horizontalAdvance(c) - charWidth_) < 0.01; });
}

void CellPainter::paintNumber(QPainter& painter, const QPalette& palette, std::size_t line, bool current, int y,
                              int width) const
{
    QFont font = painter.font();
    font.setBold(current);
    painter.setFont(font);
    painter.setPen(palette.color(QPalette::PlaceholderText));
    // Numbers are shown from 1: line index 0 shows "1", right-aligned 4 pixels short of the edge.
    painter.drawText(0, y, width - 4, lineHeight_, Qt::AlignRight, QString::number(line + 1));
    // Bold is switched back off, so later drawing with this painter is not bold.
    font.setBold(false);
    painter.setFont(font);
}

void CellPainter::paintRow(QPainter& painter, const QPalette& palette, const PaintedRow& row, int left, int y,
                           int width) const
{
    const auto xOf = [&](std::size_t cell) {
        // Cells are clamped into the row: with firstCell 10 and count 5, cell 8 gives 0 cells,
        // cell 12 gives 2 and cell 30 gives 6.
        const std::size_t shown = std::min<std::size_t>(cell - std::min(cell, row.firstCell), row.count + 1);
        return left + qRound(static_cast<qreal>(shown) * charWidth_);
    };
    if (row.highlighted)
        painter.fillRect(left, y, width, lineHeight_, palette.color(QPalette::Highlight).lighter(170));

    const QString cells = CellsOf(row.line, row.firstCell, row.count);
    paintText(painter, palette, row, left, y, cells);

    // The selected part, drawn again over the selection's colour.
    if (row.selFrom < row.selTo) {
        const int x0 = xOf(std::max(row.selFrom, row.firstCell)), x1 = xOf(std::min(row.selTo, row.firstCell + row.count));
        // The test on selTo leaves out a selection that ends before this row starts.
        if (x1 > x0 && row.selTo > row.firstCell) {
            painter.save();
            painter.setClipRect(QRect(x0, y, x1 - x0, lineHeight_), Qt::IntersectClip);
            painter.fillRect(x0, y, x1 - x0, lineHeight_, palette.color(QPalette::Highlight));
            painter.setPen(palette.color(QPalette::HighlightedText));
            drawCells(painter, left, y, cells);
            painter.restore();
        }
    }
    // A caret at firstCell+count, just past the row's last cell, is still drawn.
    if (row.caret != NoCaret && row.caret >= row.firstCell && row.caret <= row.firstCell + row.count)
        painter.fillRect(xOf(row.caret), y, 1, lineHeight_, palette.color(QPalette::Text));
}

// Rule text is coloured part by part; the parts are found on the whole line, which a quote may
// span, and only in lines short enough to lay out quickly.
void CellPainter::paintText(QPainter& painter, const QPalette& palette, const PaintedRow& row, int left, int y,
                            const QString& cells) const
{
    // Text that is not rule text, or a line longer than ShortLine, is drawn in one colour.
    if (!row.ruleText || row.line.size() > ShortLine) {
        painter.setPen(palette.color(QPalette::Text));
        drawCells(painter, left, y, cells);
        return;
    }
    // The parts come from the whole line, so a quote opened before this row's first cell still
    // colours the row; they are indexed from firstCell. Each run of equal parts is drawn at its
    // own cell's x.
    const std::basic_string<RulePart> parts = RuleParts(CellsOf(row.line, 0, std::string::npos));
    for (qsizetype i = 0; i < cells.size();) {
        const RulePart part = parts[row.firstCell + static_cast<std::size_t>(i)];
        qsizetype j = i + 1;
        while (j < cells.size() && parts[row.firstCell + static_cast<std::size_t>(j)] == part)
            ++j;
        const QColor colour = RulePartColour(part);
        painter.setPen(colour.isValid() ? colour : palette.color(QPalette::Text));
        drawCells(painter, left + static_cast<qreal>(i) * charWidth_, y, QStringView(cells).mid(i, j - i));
        i = j;
    }
}

// Where the face gives some letters (Cyrillic ones, from another face) another width, they are
// drawn one by one.
void CellPainter::drawCells(QPainter& painter, qreal x, int y, QStringView cells) const
{
    // With even widths the whole stretch goes out in one call. Otherwise each non-blank character
    // is drawn at its own cell's x, and blanks are skipped.
    if (evenCells_) {
        painter.drawText(QPointF(x, y + ascent_), cells.toString());
        return;
    }
    for (qsizetype i = 0; i < cells.size(); ++i)
        if (cells[i] != QLatin1Char(' '))
            painter.drawText(QPointF(x + static_cast<qreal>(i) * charWidth_, y + ascent_), QString(cells[i]));
}

}  // namespace tarnix
