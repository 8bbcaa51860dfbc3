// The pane for what engines and builds write: a read-only view of a file of any size. The file is
// read once and its lines indexed in one pass (OutputText); only the lines on screen are decoded
// from code page 1251 and drawn, so a 100 MB trace or a 10 MB line shows at once. Long lines
// scroll sideways, or wrap at the pane's edge. The text can be selected with the mouse and the
// keys, copied (the copy is made when it is pasted), searched (in the background for a large
// file) and followed while the engine still writes it.
#pragma once

#include <QAbstractScrollArea>
#include <string>

#include "background_search.h"
#include "cell_painter.h"
#include "file_follower.h"
#include "output_text.h"
#include "text_layout.h"

namespace tarnix {

class OutputView : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit OutputView(QWidget* parent = nullptr);
    ~OutputView() override;

    // Replaces the whole content.
    void showBytes(std::string bytes);
    // Replaces the whole content with the file (FileOpenError when it cannot be read; the view
    // then keeps what it had).
    void loadFile(const std::string& path);
    void setPlainText(const QString& text);
    void clear() { showBytes({}); }
    const OutputText& text() const { return text_; }
    // The lines joined with '\n'.
    QString toPlainText() const;
    // The number of lines shown: an empty text shows one empty line.
    int lineCount() const;

    // Shows the file as it is, or nothing while it is missing, and then what is written to it:
    // the file is read only while the view is on show. New lines keep the view where it is, unless it was at the
    // end.
    void follow(const std::string& path);
    void stopFollowing();
    bool following() const { return follower_.following(); }

    // Puts the caret at the start of line `line` (from 1), centres it and highlights it until
    // the text is replaced.
    void goToLine(int line);
    int highlightedLine() const { return highlighted_; }
    // The caret's line and column (both from 1).
    std::pair<int, int> cursorPlace() const;
    // The cell of byte `offset` in the viewport (empty when it is not on screen).
    QRect placeRect(std::size_t offset) const;
    // The byte at a point of the viewport.
    std::size_t offsetAt(const QPoint& point) const;
    std::size_t caretByte() const { return caret_; }
    std::pair<std::size_t, std::size_t> selectionBytes() const { return {std::min(anchor_, caret_), std::max(anchor_, caret_)}; }
    // Byte offsets and the offsets of the characters of toPlainText(), where every line break
    // is one character.
    int charOf(std::size_t byte) const;
    std::size_t byteOf(int character) const { return text_.byteOf(static_cast<std::size_t>(std::max(0, character))); }
    // Selects bytes [from, to) of the text; the caret goes to `to`.
    void select(std::size_t from, std::size_t to);
    void selectAll();
    QString selectedText() const;
    void copy() const;

    void setWrapped(bool on);
    bool wrapped() const { return wrapped_; }
    // Rule text: the lines on screen are coloured as in the rule editor.
    void setRuleText() { ruleText_ = true; }
    // An item for the context menu, after the standard ones (in place of the view's own
    // «Перенос строк»).
    void addMenuAction(QAction* action) { menuActions_.push_back(action); }

    enum class Search { Found, NotFound, Running };
    // Selects the next (previous) match after (before) the selection, round the end of the text.
    // A large text is searched in the background: Running, and searchDone tells the outcome.
    Search find(const QString& needle, bool matchCase, bool backwards);
    bool searching() const { return search_.running(); }

    qreal charWidth() const { return cells_.charWidth(); }
    int lineHeight() const { return cells_.lineHeight(); }

signals:
    // A double click or Enter on a line: the line's text.
    void lineChosen(const QString& text);
    void cursorPositionChanged();
    void searchDone(bool found);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void scrollContentsBy(int, int) override { viewport()->update(); }

private:
    using Row = TextLayout::Row;
    void textReplaced();
    void measureFont();
    void relayout();
    void updateScrollBars();
    Row rowAt(std::size_t row) const;
    int textLeft() const;
    int pageRows() const;
    int pageCells() const;
    void moveCaret(std::size_t offset, bool extend);
    void moveByKey(QKeyEvent* event);
    void ensureVisible(std::size_t offset, bool centre = false);
    void askLine();
    void chooseLine();
    void grew(std::string_view more);
    void searchFinished(std::size_t found, std::size_t length);
    PaintedRow paintedRow(const Row& row) const;

    OutputText text_;
    TextLayout layout_{text_};
    FileFollower follower_;
    BackgroundSearch search_;
    std::size_t caret_ = 0;
    std::size_t anchor_ = 0;
    std::size_t wantedCell_ = 0;  // where up and down go, kept across short lines
    int highlighted_ = 0;
    bool wrapped_ = false;
    bool ruleText_ = false;
    CellPainter cells_;
    QList<QAction*> menuActions_;
};

// Lets screen readers read output views; the view installs it.
void InstallOutputViewAccessibility();
// Tells screen readers where the view's caret and selection are now.
void TellAccessibility(OutputView* view);

}  // namespace tarnix
