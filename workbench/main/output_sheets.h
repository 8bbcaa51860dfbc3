// The main window's panes of what the engine and the build write, in one table: each pane, its
// sheet and the engine's file it shows (in the project folder; none for a pane that a command
// fills, such as the listing). Clearing before a run, following the files during it and reading
// them after it all go by this table, so a new output file is one line of it.
#pragma once

#include <string>
#include <vector>

class QWidget;

namespace tarnix {

class OutputView;

class OutputSheets {
public:
    struct Sheet {
        QWidget* sheet;
        OutputView* view;
        const char* file;   // the engine's file; nullptr when a command fills the pane
        bool clearedByRun;  // emptied when a run starts
    };

    void add(const Sheet& sheet) { sheets_.push_back(sheet); }
    std::vector<OutputView*> views() const;

    // Before a run: the run's panes are emptied.
    void clearForRun() const;
    // During a run each pane with an engine file follows it in `folder`; after it, a pane that
    // followed is emptied, to be read as it is now when its sheet is shown.
    void follow(const std::string& folder, bool on) const;
    // Reads the engine file of `view` from `folder` when it exists; a missing file leaves the
    // pane as it is, and a pane that follows its file has it already.
    void show(OutputView* view, const std::string& folder) const;

private:
    std::vector<Sheet> sheets_;
};

}  // namespace tarnix
