/*
 * Remembers which file the source pane shows, so a jump to a source line loads the source only
 * when the pane holds something else. Line numbers come from `SourceLineOf` applied to the text of
 * a message or a listing line.
 */
#include "source_navigation.h"

#include <QTabWidget>

#include "listing_lines.h"
#include "output_view.h"
#include "qt_text.h"
#include "text_area.h"

namespace tarnix {

void SourceNavigator::showSource(const std::string& path)
{
    // `shown_` is emptied first, so it names the path only after `LoadTextArea` has returned.
    shown_.clear();
    LoadTextArea(sourcePane_, path);
    shown_ = path;
}

void SourceNavigator::showLineOf(const QString& message, const std::string& source)
{
    const auto line = SourceLineOf(fromQt(message));
    if (!line)
        return;
    // `shown_` is not compared with `source`: any file already loaded counts as the source.
    if (shown_.empty())
        showSource(source);
    sheets_->setCurrentWidget(sourceSheet_);
    sourcePane_->goToLine(*line);
}

void SourceNavigator::showFirstError(OutputView* listing)
{
    const Lines lines = GetLines(listing);
    const auto error = FirstErrorLine(lines);
    if (!error)
        return;
    listing->goToLine(static_cast<int>(*error) + 1);
    sourcePane_->goToLine(*SourceLineOf(lines[*error]));
}

}  // namespace tarnix
