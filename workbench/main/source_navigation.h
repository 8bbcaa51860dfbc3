// Leads from a line of the compilation listing or the run output to the line of the knowledge
// base's source that it names, shown highlighted in the source pane (the left pane of the
// compilation sheet, which shows the build log after a build).
#pragma once

#include <QString>
#include <string>

class QTabWidget;
class QWidget;

namespace tarnix {

class OutputView;

class SourceNavigator {
public:
    SourceNavigator(QTabWidget* sheets, QWidget* sourceSheet, OutputView* sourcePane)
        : sheets_(sheets), sourceSheet_(sourceSheet), sourcePane_(sourcePane)
    {
    }

    // The source pane shows the file `path`, loaded now.
    void showSource(const std::string& path);
    // The source pane shows something else now (the build log, or nothing).
    void sourceGone() { shown_.clear(); }
    // The source line that `message` names, in `source` (loaded first when the pane shows
    // something else); nothing happens for a line that names none.
    void showLineOf(const QString& message, const std::string& source);
    // The listing's first error line, and the source line it names.
    void showFirstError(OutputView* listing);

private:
    QTabWidget* sheets_;
    QWidget* sourceSheet_;
    OutputView* sourcePane_;
    std::string shown_;  // the file the source pane shows; empty for anything else
};

}  // namespace tarnix
