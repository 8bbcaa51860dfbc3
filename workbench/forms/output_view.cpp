/*
 * Shows a byte text, possibly a file another program keeps writing, as numbered rows of
 * fixed-pitch cells, either wrapped to the pane or scrolled sideways. Positions are byte offsets
 * into text_: caret_ and anchor_ bound the selection, layout_ maps offsets to rows and cells, and
 * the vertical scroll bar's value is the first row shown, while the horizontal one's is the first
 * cell when unwrapped. Painting hands each visible row to the cell painter. Mouse and keys move
 * the caret through moveCaret, which scrolls it into view. The file follower appends to the text
 * or replaces it, and a search of a large text runs in the background and reports through
 * searchDone.
 */
#include "output_view.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputDialog>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <climits>

#include "fonts.h"
#include "qt_text.h"
#include "text_file.h"

namespace tarnix {
namespace {

// A text this large is searched in the background.
constexpr std::size_t BackgroundSearchSize = 4 << 20;

// Scroll bars and Qt counts take int; a larger size_t is capped at INT_MAX instead of wrapping
// negative.
int clampToInt(std::size_t n) { return static_cast<int>(std::min<std::size_t>(n, INT_MAX)); }

}  // namespace

OutputView::OutputView(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    connect(&follower_, &FileFollower::grew, this, &OutputView::grew);
    connect(&follower_, &FileFollower::rewritten, this, [this](std::string& whole) { showBytes(std::move(whole)); });
    connect(&search_, &BackgroundSearch::done, this, &OutputView::searchFinished);
    connect(this, &OutputView::cursorPositionChanged, this, [this] { TellAccessibility(this); });
    InstallOutputViewAccessibility();
    setFont(FixedPitchFont());  // a cell a character: the view draws in a fixed-pitch face
    // The cell width and row height found here feed textLeft, pageCells and the scroll ranges, so
    // they are measured before any layout.
    measureFont();
}

OutputView::~OutputView() = default;

void OutputView::showBytes(std::string bytes)
{
    // A search of the old text is stopped before the text changes under it.
    search_.stop();
    text_.assign(std::move(bytes));
    textReplaced();
}

void OutputView::loadFile(const std::string& path) { showBytes(loadFileBytes(path)); }

void OutputView::setPlainText(const QString& text)
{
    std::string bytes = encodeLines(text);
    if (!bytes.empty())
        bytes.resize(bytes.size() - 2);
    showBytes(std::move(bytes));
}

QString OutputView::toPlainText() const
{
    if (text_.lineCount() == 0)
        return {};
    const std::size_t last = text_.lineCount() - 1;
    return decodeText(text_.bytes().substr(0, text_.lineEnd(last)));
}

int OutputView::lineCount() const { return std::max(1, clampToInt(text_.lineCount())); }

void OutputView::textReplaced()
{
    // A new text puts caret, selection and wanted cell at the start; highlighted_ is 0 for none,
    // otherwise a line number counted from 1.
    caret_ = anchor_ = wantedCell_ = 0;
    highlighted_ = 0;
    layout_.textReplaced();
    updateScrollBars();
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    viewport()->update();
    emit cursorPositionChanged();
}

// ---- rows ------------------------------------------------------------------------------------

// Unwrapped, the row's first cell is where the view has scrolled sideways to.
OutputView::Row OutputView::rowAt(std::size_t row) const
{
    const Row place = layout_.rowAt(row);
    return wrapped_ ? place : Row{place.line, static_cast<std::size_t>(horizontalScrollBar()->value())};
}

// Wrapped, the rows are as wide as the pane.
void OutputView::relayout()
{
    layout_.setWrap(wrapped_ ? static_cast<std::size_t>(pageCells()) : 0);
    updateScrollBars();
}

int OutputView::textLeft() const
{
    // The margin fits the line count's digits, at least three, plus 12 pixels: 12345 lines at
    // 8-pixel cells give 12 + 5 × 8 = 52.
    int digits = 1;
    for (int count = lineCount(); count >= 10; count /= 10)
        ++digits;
    return 12 + qRound(charWidth() * std::max(digits, 3));
}

// Both are at least 1, so a tiny viewport never gives a zero page step or wrap width.
int OutputView::pageRows() const { return std::max(1, viewport()->height() / lineHeight()); }
int OutputView::pageCells() const { return std::max(1, static_cast<int>((viewport()->width() - textLeft()) / charWidth())); }

void OutputView::updateScrollBars()
{
    const auto rows = static_cast<std::size_t>(pageRows()), count = layout_.rowCount();
    // The range lets the last row reach the bottom: 100 rows in a 30-row page scroll from 0 to 70.
    verticalScrollBar()->setRange(0, clampToInt(count > rows ? count - rows : 0));
    verticalScrollBar()->setPageStep(pageRows());
    const std::size_t longest = wrapped_ ? 0 : layout_.longestCells();
    const auto cells = static_cast<std::size_t>(pageCells());
    // One cell past the longest line is allowed for a caret after its end: a 120-cell line in an
    // 80-cell page scrolls from 0 to 41.
    horizontalScrollBar()->setRange(0, clampToInt(longest + 1 > cells ? longest + 1 - cells : 0));
    horizontalScrollBar()->setPageStep(pageCells());
}

void OutputView::setWrapped(bool on)
{
    if (on == wrapped_)
        return;
    wrapped_ = on;
    // A sideways scroll has no place in wrapped rows, and on unwrapping the rows start from the
    // left again.
    horizontalScrollBar()->setValue(0);
    relayout();
    ensureVisible(caret_);
    viewport()->update();
}

void OutputView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The width sets pageCells, so wrapped rows and both scroll ranges are redone.
    relayout();
}

// The font sets the cell: the panes use a fixed-pitch face.
void OutputView::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        measureFont();
}

void OutputView::measureFont()
{
    cells_.measure(font());
    relayout();
}

// ---- painting --------------------------------------------------------------------------------

void OutputView::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    painter.setFont(font());
    painter.fillRect(event->rect(), palette().color(QPalette::Base));
    // The margin is 4 pixels narrower than textLeft, leaving a gap between the numbers and the
    // text.
    painter.fillRect(0, 0, textLeft() - 4, viewport()->height(), palette().color(QPalette::AlternateBase));
    const auto top = static_cast<std::size_t>(verticalScrollBar()->value());
    const std::size_t caretLine = text_.lineOf(caret_);
    // The condition draws one row beyond the full ones, so a partly shown last row is painted too:
    // a height of 100 with 16-pixel rows paints rows 0 to 6.
    for (int r = 0; r * lineHeight() <= viewport()->height(); ++r) {
        const std::size_t row = top + static_cast<std::size_t>(r);
        if (row >= layout_.rowCount())
            break;
        const int y = r * lineHeight();
        const Row place = rowAt(row);
        // An empty text has no line to paint; when focused it shows its caret as a one-pixel bar
        // at the start of the first row.
        if (text_.lineCount() > 0) {
            painter.save();
            // The clip keeps characters of a long row from spilling into the margin.
            painter.setClipRect(textLeft(), y, viewport()->width() - textLeft(), lineHeight());
            cells_.paintRow(painter, palette(), paintedRow(place), textLeft(), y, viewport()->width());
            painter.restore();
        } else if (hasFocus()) {
            painter.fillRect(textLeft(), y, 1, lineHeight(), palette().color(QPalette::Text));
        }
        // Wrapped, only a line's first row carries its number; the rows that go on from it leave
        // the margin blank.
        if (!wrapped_ || place.firstCell == 0)
            cells_.paintNumber(painter, palette(), place.line, text_.lineCount() > 0 && place.line == caretLine, y,
                               textLeft() - 4);
    }
}

// What the row shows, in cells: the selection (a selected line break is one more cell), the
// caret when it is in this row.
PaintedRow OutputView::paintedRow(const Row& row) const
{
    const std::string_view line = text_.line(row.line);
    const std::size_t start = text_.lineStart(row.line), end = start + line.size();
    const std::size_t selFrom = std::min(anchor_, caret_), selTo = std::max(anchor_, caret_);
    // Unwrapped, one cell more than the page is drawn so a partly visible cell at the right edge
    // still shows; highlighted_ counts from 1 while row.line counts from 0.
    PaintedRow painted{line, row.firstCell, wrapped_ ? layout_.wrapCells() : static_cast<std::size_t>(pageCells()) + 1,
                       0, 0, NoCaret, highlighted_ == static_cast<int>(row.line) + 1, ruleText_};
    // The selection must be non-empty and overlap the line; selFrom equal to end still counts, so
    // a selection starting at the line's end marks that end.
    if (selFrom < selTo && selFrom <= end && selTo > start) {
        painted.selFrom = CellOf(line, std::max(selFrom, start) - start);
        // For a line at bytes 10 to 20 and a selection from 15 to 25, the cells run from that of
        // byte 5 to that of byte 10, plus one for the line break.
        painted.selTo = CellOf(line, std::min(selTo, end) - start) + (selTo > end ? 1 : 0);
    }
    // A wrapped line has several rows, and the caret is drawn only in the row holding its offset,
    // matched by first cell.
    if (hasFocus() && text_.lineOf(caret_) == row.line && rowAt(layout_.rowOf(caret_)).firstCell == row.firstCell)
        painted.caret = layout_.cellOf(caret_);
    return painted;
}

// ---- caret and selection ---------------------------------------------------------------------

std::size_t OutputView::offsetAt(const QPoint& point) const
{
    const std::size_t row = static_cast<std::size_t>(verticalScrollBar()->value()) +
                            static_cast<std::size_t>(std::max(0, point.y()) / lineHeight());
    // Adding 0.5 rounds to the nearest cell boundary, so a click on a character's right half puts
    // the caret after it: 13.6 cells in gives cell 14.
    const auto cell = static_cast<std::size_t>(std::max(0, point.x() - textLeft()) / charWidth() + 0.5);
    // Unwrapped, cells are counted from the line's start, so the sideways scroll is added.
    return layout_.offsetAt(row, cell + (wrapped_ ? 0 : static_cast<std::size_t>(horizontalScrollBar()->value())));
}

QRect OutputView::placeRect(std::size_t offset) const
{
    const auto top = static_cast<std::size_t>(verticalScrollBar()->value());
    const std::size_t row = layout_.rowOf(offset);
    // An offset outside the visible rows, counting the partly shown one, gets an empty rect; so
    // does one scrolled off the left.
    if (row < top || row >= top + static_cast<std::size_t>(pageRows()) + 1)
        return {};
    const Row place = rowAt(row);
    const std::size_t cell = layout_.cellOf(offset);
    if (cell < place.firstCell)
        return {};
    const qreal x = textLeft() + static_cast<qreal>(cell - place.firstCell) * charWidth();
    // x is capped at INT_MAX / 2 so a cell far to the right cannot overflow the int rect.
    return {static_cast<int>(std::min<qreal>(x, INT_MAX / 2)), static_cast<int>(row - top) * lineHeight(), qCeil(charWidth()),
            lineHeight()};
}

void OutputView::moveCaret(std::size_t offset, bool extend)
{
    caret_ = offset;
    if (!extend)
        anchor_ = offset;
    // wantedCell_ holds the caret's cell for up and down moves, which moveByKey keeps through
    // shorter lines.
    wantedCell_ = layout_.cellOf(offset);
    ensureVisible(caret_);
    viewport()->update();
    emit cursorPositionChanged();
}

void OutputView::select(std::size_t from, std::size_t to)
{
    // Both ends are clamped to the text's size, so an offset past the end selects up to it.
    anchor_ = std::min(from, text_.size());
    moveCaret(std::min(to, text_.size()), true);
    // moveCaret has already scrolled the caret into view; this centres it in the pane.
    ensureVisible(caret_, true);
}

void OutputView::selectAll()
{
    if (text_.lineCount() == 0)
        return;
    const std::size_t last = text_.lineCount() - 1;
    // The caret is set directly rather than through moveCaret, so the view does not scroll to the
    // end.
    anchor_ = 0;
    caret_ = text_.lineEnd(last);
    viewport()->update();
    emit cursorPositionChanged();
}

QString OutputView::selectedText() const
{
    const std::size_t from = std::min(anchor_, caret_), to = std::max(anchor_, caret_);
    return decodeText(text_.bytes().substr(from, to - from));
}

void OutputView::copy() const
{
    if (anchor_ == caret_)
        return;
    const auto [from, to] = selectionBytes();
    // The selected bytes are put on the clipboard undecoded.
    QApplication::clipboard()->setMimeData(CopiedBytes(std::string(text_.bytes().substr(from, to - from))));
}

std::pair<int, int> OutputView::cursorPlace() const
{
    if (text_.lineCount() == 0)
        return {1, 1};
    const std::size_t line = text_.lineOf(caret_);
    // The column counts bytes from the line's start, from 1.
    return {clampToInt(line + 1), clampToInt(caret_ - text_.lineStart(line) + 1)};
}

void OutputView::goToLine(int line)
{
    if (line < 1 || line > lineCount())
        return;
    const std::size_t offset = text_.lineCount() ? text_.lineStart(static_cast<std::size_t>(line) - 1) : 0;
    // The chosen line is highlighted and shown from its left edge, centred in the pane.
    highlighted_ = line;
    horizontalScrollBar()->setValue(0);
    moveCaret(offset, false);
    ensureVisible(offset, true);
}

void OutputView::ensureVisible(std::size_t offset, bool centre)
{
    // Signed arithmetic lets row - pageRows() / 2 go below zero before it is clamped.
    const auto row = static_cast<long long>(layout_.rowOf(offset));
    QScrollBar* v = verticalScrollBar();
    // Centring puts the row half a page down, so row 100 in a 30-row page scrolls to 85; otherwise
    // the view moves only as far as brings the row to its top or bottom edge.
    if (centre)
        v->setValue(clampToInt(static_cast<std::size_t>(std::max(0LL, row - pageRows() / 2))));
    else if (row < v->value())
        v->setValue(clampToInt(static_cast<std::size_t>(row)));
    else if (row >= v->value() + pageRows())
        v->setValue(clampToInt(static_cast<std::size_t>(row - pageRows() + 1)));
    // Wrapped rows never scroll sideways, and an empty text has no cell to reach.
    if (wrapped_ || text_.lineCount() == 0)
        return;
    const auto cell = static_cast<long long>(layout_.cellOf(offset));
    QScrollBar* h = horizontalScrollBar();
    if (cell < h->value())
        h->setValue(clampToInt(static_cast<std::size_t>(cell)));
    else if (cell >= h->value() + pageCells())
        h->setValue(clampToInt(static_cast<std::size_t>(cell - pageCells() + 1)));
}

// ---- characters, for screen readers ------------------------------------------------------------

int OutputView::charOf(std::size_t byte) const { return clampToInt(text_.charOf(byte)); }

// ---- mouse and keys --------------------------------------------------------------------------

void OutputView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QAbstractScrollArea::mousePressEvent(event);
    setFocus(Qt::MouseFocusReason);
    // Shift with the click extends the selection from the anchor.
    moveCaret(offsetAt(event->position().toPoint()), event->modifiers() & Qt::ShiftModifier);
}

// Dragging past an edge scrolls that way.
void OutputView::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const QPoint at = event->position().toPoint();
    // Each move event above or below the viewport scrolls one row, and the caret then follows the
    // point, whose y offsetAt clamps at 0.
    if (at.y() < 0)
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    else if (at.y() > viewport()->height())
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    moveCaret(offsetAt(at), true);
}

void OutputView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The caret goes to the clicked point first, so the line chosen is the one under the pointer.
    moveCaret(offsetAt(event->position().toPoint()), false);
    chooseLine();
}

void OutputView::chooseLine()
{
    if (text_.lineCount() > 0)
        emit lineChosen(decodeText(text_.line(text_.lineOf(caret_))));
}

void OutputView::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        copy();
    } else if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
    } else if (event->key() == Qt::Key_G && event->modifiers() == Qt::ControlModifier) {
        askLine();
    } else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        chooseLine();
    } else {
        moveByKey(event);
    }
}

// The caret keys; with Shift they extend the selection. Up and down keep to the cell where
// the caret was before them, across shorter lines.
void OutputView::moveByKey(QKeyEvent* event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const std::pair<int, CaretMove> keys[] = {
        {Qt::Key_Left, CaretMove::Left},         {Qt::Key_Right, CaretMove::Right},
        {Qt::Key_Up, CaretMove::LineUp},         {Qt::Key_Down, CaretMove::LineDown},
        {Qt::Key_PageUp, CaretMove::PageUp},     {Qt::Key_PageDown, CaretMove::PageDown},
        {Qt::Key_Home, ctrl ? CaretMove::TextStart : CaretMove::LineStart},
        {Qt::Key_End, ctrl ? CaretMove::TextEnd : CaretMove::LineEnd}};
    const auto key = std::find_if(std::begin(keys), std::end(keys), [&](const auto& k) { return k.first == event->key(); });
    // Other keys, and every key on an empty text, go to the base class.
    if (key == std::end(keys) || text_.lineCount() == 0)
        return QAbstractScrollArea::keyPressEvent(event);
    const bool vertical = key->second >= CaretMove::LineUp && key->second <= CaretMove::PageDown;
    const std::size_t cell = wantedCell_;
    // moveCaret sets wantedCell_ to the cell the caret lands on, so after up and down the earlier
    // cell is put back: from cell 40 through a 10-cell line, the next line down still aims at 40.
    moveCaret(MovedCaret(text_, caret_, key->second, static_cast<std::size_t>(pageRows()), cell),
              event->modifiers() & Qt::ShiftModifier);
    if (vertical)
        wantedCell_ = cell;
}

void OutputView::askLine()
{
    bool ok = false;
    // The dialog offers the caret's line and accepts only 1 to lineCount.
    const int line = QInputDialog::getInt(this, literal("Перейти к строке"), literal("Номер строки (1-%1):").arg(lineCount()),
                                          cursorPlace().first, 1, lineCount(), 1, &ok);
    if (ok)
        goToLine(line);
}

void OutputView::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    QAction* copyItem = menu.addAction(literal("Копировать"), QKeySequence::Copy, this, &OutputView::copy);
    // Copy is greyed out when nothing is selected.
    copyItem->setEnabled(anchor_ != caret_);
    menu.addAction(literal("Выделить все"), QKeySequence::SelectAll, this, &OutputView::selectAll);
    menu.addAction(literal("Перейти к строке..."), QKeySequence(Qt::CTRL | Qt::Key_G), this, &OutputView::askLine);
    menu.addSeparator();
    if (menuActions_.isEmpty()) {  // a view on its own wraps itself
        QAction* wrap = menu.addAction(literal("Перенос строк"), this, [this](bool on) { setWrapped(on); });
        wrap->setCheckable(true);
        wrap->setChecked(wrapped_);
    }
    menu.addActions(menuActions_);
    menu.exec(event->globalPos());
}

void OutputView::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void OutputView::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

// ---- a file that grows -----------------------------------------------------------------------

void OutputView::follow(const std::string& path)
{
    follower_.follow(path);
    clear();
    // A hidden view's follower waits until showEvent resumes it.
    if (isVisible())
        follower_.resume();
}

void OutputView::stopFollowing() { follower_.stopFollowing(); }

// Only a followed view on show looks at its file.
void OutputView::showEvent(QShowEvent* event)
{
    QAbstractScrollArea::showEvent(event);
    // For a view that follows no file, resume returns at once.
    follower_.resume();
}

void OutputView::hideEvent(QHideEvent* event)
{
    QAbstractScrollArea::hideEvent(event);
    // A hidden view stops looking at its file until shown again.
    follower_.pause();
}

// New lines keep the view where it is, unless it was at the end.
void OutputView::grew(std::string_view more)
{
    QScrollBar* v = verticalScrollBar();
    // This is read before appending, since the new rows raise the maximum.
    const bool atEnd = v->value() >= v->maximum();
    const std::size_t lastLine = text_.lineCount() > 0 ? text_.lineCount() - 1 : 0;  // it may go on
    text_.append(more);
    // The layout counts rows again from the old last line, which the new bytes may lengthen.
    layout_.textGrew(lastLine);
    updateScrollBars();
    if (atEnd)
        v->setValue(v->maximum());
    viewport()->update();
}

// ---- find ------------------------------------------------------------------------------------

OutputView::Search OutputView::find(const QString& needle, bool matchCase, bool backwards)
{
    search_.stop();
    if (needle.isEmpty() || FindUnencodable(needle).count > 0)  // such a text cannot be in the file
        return Search::NotFound;
    std::string bytes = encodeLines(needle);
    bytes.resize(bytes.size() - 2);
    // A forward search starts at the selection's end so the current match is skipped; a backward
    // one starts at its start.
    const std::size_t from = backwards ? std::min(anchor_, caret_) : std::max(anchor_, caret_);
    // Texts of 4 MiB or more are searched in the background, and the result comes back through
    // searchFinished.
    if (text_.size() >= BackgroundSearchSize) {
        search_.start(text_.share(), std::move(bytes), matchCase, from, backwards);
        return Search::Running;
    }
    const std::size_t found = FindAround(text_.bytes(), bytes, matchCase, from, backwards);
    if (found == NotFound)
        return Search::NotFound;
    select(found, found + bytes.size());
    return Search::Found;
}

void OutputView::searchFinished(std::size_t found, std::size_t length)
{
    // A match found in the background is selected, then searchDone tells whether there was one.
    if (found != NotFound)
        select(found, found + length);
    emit searchDone(found != NotFound);
}

}  // namespace tarnix
