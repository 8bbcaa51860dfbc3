/*
 * Moves text between files, byte strings and two kinds of panes. Plain text edits get a
 * line-length check before any text goes in, while output views take lines of any length. Bytes
 * become pane text through decodeLines and go back through encodeLines over the document's raw
 * text, and lines are joined or split with joinLines and splitLines. Model texts are read from the
 * shared context after LoadModel and reach a pane through the same SetLines path as any other
 * lines.
 */
#include "text_area.h"

#include <QPlainTextEdit>
#include <QTextDocument>
#include <algorithm>

#include "context.h"
#include "errors.h"
#include "output_view.h"
#include "platform/platform.h"
#include "qt_text.h"
#include "rule_files.h"

namespace tarnix {
void ShowBytes(QPlainTextEdit* area, std::string_view bytes, const std::string& source)
{
    // The check runs before setPlainText, so a refused text throws while the area still holds its
    // old content.
    CheckBytesFitToShow(bytes, source);
    area->setPlainText(decodeLines(bytes));
}

void LoadTextArea(QPlainTextEdit* area, const std::string& path) { ShowBytes(area, loadFileBytes(path), path); }

void SaveTextArea(QPlainTextEdit* area, const std::string& path)
{
    // Reads the raw text, as GetLines does, so what is saved matches what readers of the area get.
    saveFileAtomically(path, encodeLines(area->document()->toRawText()));
}

// The raw text keeps non-breaking spaces (byte 0xA0), which toPlainText() would turn into blanks.
Lines GetLines(QPlainTextEdit* area) { return splitLines(encodeLines(area->document()->toRawText())); }

namespace {

[[noreturn]] void throwTooLongToShow(const std::string& source)
{
    throw Failure("Line too long to show (over " + std::to_string(LongestShownLine) + " characters) - " + source);
}

}  // namespace

void CheckLinesFitToShow(const Lines& lines, const std::string& source)
{
    // The limit is inclusive: a line of exactly LongestShownLine bytes passes, and one byte more
    // throws.
    for (const std::string& line : lines)
        if (line.size() > LongestShownLine)
            throwTooLongToShow(source);
}

// A CR alone breaks the line in the text area too.
void CheckBytesFitToShow(std::string_view bytes, const std::string& source)
{
    // For "ab\r\ncd" the segments are "ab" (0 to 2), the empty one between CR and LF (3 to 3),
    // then "cd" (4 to 6), after which start is 7 and the loop ends.
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = bytes.size();
        if (end - start > LongestShownLine)
            throwTooLongToShow(source);
        // Steps one byte past the break, so the LF of a CR LF pair ends an empty segment, which
        // always passes.
        start = end + 1;
    }
}

void CheckRuleFitsToShow(const rcont& rule, const std::string& source)
{
    // A field over the limit is handed on as a one-line list, so it throws with the same message
    // as any other line.
    for (const std::string* field : {&rule.Number, &rule.Comment, &rule.Type, &rule.P2, &rule.P3, &rule.P4})
        if (field->size() > LongestShownLine)
            CheckLinesFitToShow({*field}, source);
}

void SetLines(QPlainTextEdit* area, const Lines& lines, const std::string& source)
{
    CheckLinesFitToShow(lines, source);
    area->setPlainText(decodeLines(joinLines(lines)));
}

std::string OneLineText(QPlainTextEdit* area)
{
    std::string bytes = encodeLines(area->document()->toRawText());
    if (!bytes.empty())
        bytes.resize(bytes.size() - 2);  // the last line's CR LF
    return OneLine(bytes);
}

Lines ModelLines(int k)
{
    LoadModel(k);
    const Mtext& model = context.Models[k];
    Lines lines;
    lines.reserve(static_cast<std::size_t>(model.count));
    // Model lines are indexed from 1: a count of 3 copies lines[1], lines[2] and lines[3].
    for (std::int32_t i = 1; i <= model.count; ++i)
        lines.push_back(model.lines[i]);
    return lines;
}

void ShowModel(QPlainTextEdit* area, int k) { SetLines(area, ModelLines(k), ModelPath(k)); }

// ---- output views ----------------------------------------------------------------------------

void ShowBytes(OutputView* view, std::string_view bytes, const std::string&) { view->showBytes(std::string(bytes)); }

void LoadTextArea(OutputView* view, const std::string& path) { view->loadFile(path); }

Lines GetLines(OutputView* view)
{
    Lines lines;
    // Lines are copied out of the view's text one by one, in index order.
    lines.reserve(view->text().lineCount());
    for (std::size_t i = 0; i < view->text().lineCount(); ++i)
        lines.emplace_back(view->text().line(i));
    return lines;
}

// The view takes any line length, so the source name is not used for a check.
void SetLines(OutputView* view, const Lines& lines, const std::string&) { view->showBytes(joinLines(lines)); }

void ShowModel(OutputView* view, int k) { SetLines(view, ModelLines(k), ModelPath(k)); }

}  // namespace tarnix
