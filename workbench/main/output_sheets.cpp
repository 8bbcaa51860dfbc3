/*
 * Runs each table operation by walking `sheets_` in the order the entries were added. The entry's
 * `file` and `clearedByRun` fields decide which panes an operation touches.
 */
#include "output_sheets.h"

#include <algorithm>

#include "output_view.h"
#include "platform/platform.h"

namespace tarnix {

std::vector<OutputView*> OutputSheets::views() const
{
    std::vector<OutputView*> views;
    for (const Sheet& s : sheets_)
        views.push_back(s.view);
    return views;
}

void OutputSheets::clearForRun() const
{
    for (const Sheet& s : sheets_)
        if (s.clearedByRun)
            s.view->clear();
}

// `folder` and the entry's file are joined by plain concatenation, so `folder` has to end with a
// separator, as in "proj/" followed by the file name.
void OutputSheets::follow(const std::string& folder, bool on) const
{
    for (const Sheet& s : sheets_) {
        if (!s.file)
            continue;
        if (on) {
            s.view->follow(folder + s.file);
        } else if (s.view->following()) {
            s.view->stopFollowing();
            s.view->clear();
        }
    }
}

void OutputSheets::show(OutputView* view, const std::string& folder) const
{
    // Nothing happens for a view that is not in the table, for a pane with no engine file, or for
    // a pane that is following its file.
    const auto s = std::find_if(sheets_.begin(), sheets_.end(), [view](const Sheet& o) { return o.view == view; });
    if (s == sheets_.end() || !s->file || view->following())
        return;
    const std::string path = folder + s->file;
    if (platform::fileExists(path))
        view->loadFile(path);
}

}  // namespace tarnix
