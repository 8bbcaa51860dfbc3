// Draws the rows of an output view in cells of a fixed-pitch face: a row's text (coloured part
// by part for rule text), the selection over it, the caret and the line's number in the margin.
// Every character stays in its cell, whatever width the face gives it.
#pragma once

#include <QFont>
#include <QPalette>
#include <QString>
#include <string_view>

class QPainter;

namespace tarnix {

// `count` cells of the line from cell `first`, decoded, tabs drawn as blanks.
QString CellsOf(std::string_view line, std::size_t first, std::size_t count);

// One row as it is to be drawn.
struct PaintedRow {
    std::string_view line;   // the whole line
    std::size_t firstCell;   // its first cell in the row
    std::size_t count;       // how many cells the row shows
    std::size_t selFrom, selTo;  // the selected cells (selFrom == selTo: none); a selected line end is one more
    std::size_t caret;       // the caret's cell, or NoCaret
    bool highlighted;
    bool ruleText;
};
inline constexpr std::size_t NoCaret = std::string_view::npos;

class CellPainter {
public:
    // Measures the face's cells.
    void measure(const QFont& font);
    qreal charWidth() const { return charWidth_; }
    int lineHeight() const { return lineHeight_; }

    // Draws the row at `y`, its text starting at `left`, over `width` pixels.
    void paintRow(QPainter& painter, const QPalette& palette, const PaintedRow& row, int left, int y, int width) const;
    // The line's number, right-aligned in a margin `width` wide; bold for the caret's line.
    void paintNumber(QPainter& painter, const QPalette& palette, std::size_t line, bool current, int y, int width) const;

private:
    void paintText(QPainter& painter, const QPalette& palette, const PaintedRow& row, int left, int y, const QString& cells) const;
    void drawCells(QPainter& painter, qreal x, int y, QStringView cells) const;

    qreal charWidth_ = 8;
    int lineHeight_ = 16;
    int ascent_ = 12;
    bool evenCells_ = true;  // every character of the code page is one cell wide in the face
};

}  // namespace tarnix
