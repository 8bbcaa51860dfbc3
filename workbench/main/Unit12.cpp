/*
 * Runs the main window: the constructor builds the panes, then binds three Document objects to the
 * task, rule and text panes, then wires the menus, tab changes and message-line clicks. Commands
 * pass through command(), which puts the activation routine around them, and FormActivate refills
 * the project fields from the settings and the run parameters. The menu handlers and the sheet
 * loaders share state through the global context: WorkDir, KbSourceName, TaskFileName and the file
 * paths set by one step are read by later ones. The compile, build and run commands start goals
 * that write files into the project or home folder, and their results are then loaded into the
 * output views.
 */
#include "Unit12.h"

#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>

#include "Unit20.h"
#include "Unit4.h"
#include "activation.h"
#include "code_pane.h"
#include "document.h"
#include "icon.h"
#include "output_view.h"
#include "platform/platform.h"
#include "qt_text.h"
#include "recent_projects.h"
#include "text_area.h"

namespace tarnix {

TForm12* Form12 = nullptr;

namespace {

const char* const ProjectOpenFilter = "tnx файлы (*.tnx)|*TNX|Все файлы (*.*)|*.*";
const char* const ProjectNewFilter = "tnx файлы (*.tnx)|*tnx|Все файлы (*.*)|*.*";

}  // namespace

TForm12::TForm12(QWidget* parent) : Form("Form12", parent)
{
    setWindowTitle(QStringLiteral("         Tarnix[*]"));  // "*" while a document is modified
    setWindowIcon(tarnixIcon());
    resize(984, 689);
    // createControls must come first, because createDocuments, connectSheets and
    // connectSourceLines use the panes and sheets it makes.
    createControls();
    createDocuments();
    createMenu();
    createWrapCommand();
    connectSheets();
    connectSourceLines();
    watchActivation();
}

std::function<void()> TForm12::command(void (TForm12::*method)())
{
    // The member pointer is captured together with this, so the command calls the method on this
    // window whenever it runs.
    return command([this, method] { (this->*method)(); });
}

std::function<void()> TForm12::command(std::function<void()> body)
{
    // FormActivate is the routine run when an information message closes during the command.
    return WithActivation(std::move(body), [this] { FormActivate(); });
}

// ---- activation ----------------------------------------------------------------------------

// Coming back from another window of the program (a tool window) runs the activation routine.
// Message boxes and the about box run it themselves when they close; error boxes and file
// dialogs never do.
void TForm12::watchActivation()
{
    // Returning from the about box is excluded here, because About1Click runs FormActivate itself
    // once the splash closes.
    WatchActivation(
        this, [this] { dispatch([this] { FormActivate(); }); }, [](const Form* from) { return from == AboutBox; });
}

void TForm12::FormActivate()
{
    // Settings are loaded first so the fields show them, and showRunParameters may then overwrite
    // the task and knowledge base fields.
    LoadProjectSettings();
    edTask->setText(toQt(context.CurrentTask));
    edKb->setText(toQt(context.WorkDir + context.CurrentKb));
    showRunParameters();
    // A text file path left over from before is dropped at each activation.
    context.TextFilePath.clear();
    DeleteTempFiles();
}

void TForm12::showRunParameters()
{
    const auto parameters = ReadRunParameters();
    if (!parameters)
        return;
    edTask->setText(toQt(parameters->task));
    edKb->setText(toQt(parameters->kb));
    edDepth->setText(toQt(parameters->depth));
    edLength->setText(toQt(parameters->length));
}

void TForm12::FormShow() { AboutBox->ShowSplash(); }

// ---- menu "Проект" -------------------------------------------------------------------------

void TForm12::OpenProject1Click()
{
    // A cancelled dialog opens nothing.
    if (const auto chosen = ui().openFileDialog(DialogKind::Project, cp1251(ProjectOpenFilter)))
        openProject(*chosen);
}

void TForm12::openProject(const std::string& path)
{
    // The project's folder becomes the working folder, so every later path built on
    // context.WorkDir points into it.
    const std::string folder = folderPart(path);
    edProj->setText(toQt(path));
    StatusPanel1->setText(toQt(folder));
    WriteSetting("kbpath", folder);
    context.WorkDir = folder;
    KeepRecentProject(path);
    RecentProjects1->setEnabled(true);  // filled when it opens
}

// A project moved or deleted since it was opened is offered no more.
void TForm12::openRecentProject(const std::string& path)
{
    if (!platform::fileExists(path)) {
        // The reason is read before ForgetRecentProject, so the error reported is the one from the
        // existence check.
        const std::string reason = platform::lastIoErrorText(false);
        ForgetRecentProject(path);
        throw FileOpenError(path, reason);
    }
    openProject(path);
}

void TForm12::openProjectAt(const std::string& place)
{
    // A project file opens at once, and a folder is searched for one.
    if (platform::fileExists(place))
        return openProject(place);
    if (!platform::directoryExists(place))
        throw FileOpenError(place, platform::lastIoErrorText(false));
    std::string folder = place;
    // A separator is appended so that file names found in the folder can be joined to it directly.
    if (!platform::isSeparator(folder.back()))
        folder += platform::separator();
    const std::vector<std::string> projects = platform::findFiles(folder, "*.tnx");
    // With exactly one "*.tnx" file in the folder, that file is opened; with none or several, the
    // folder itself is passed on.
    openProject(projects.size() == 1 ? folder + projects.front() : folder);
}

void TForm12::NewProject1Click()
{
    const auto chosen = ui().saveFileDialog(DialogKind::Project, cp1251(ProjectNewFilter));
    // An existing file is never overwritten: choosing one does nothing.
    if (!chosen || platform::fileExists(*chosen))
        return;
    WriteProjectFile(*chosen);
    // Only the project field shows the new file; the working folder stays as it was.
    edProj->setText(toQt(*chosen));
}

void TForm12::Exit1Click()
{
    // The current task is stored before the window closes, so the next start can read it back.
    WriteSetting("currentTask", context.CurrentTask);
    Close();
}

void TForm12::CompileKb1Click()
{
    // The compiler runs twice; a failure it meets both times is reported once, and a failed
    // compiler that left no listing is not reported again as a file that cannot be opened.
    const EachMessageOnce once;
    // Only code is checked below, and "0" means the goal succeeded.
    std::string code, value;
    RunCompileGoal(goals::CompileKb, code, value);
    // Runs with the knowledge base as the field shows it now, not as the context last held it.
    comprules(field(edKb));
    sources_->showSource(context.WorkDir + context.KbSourceName);
    const std::string listing = context.WorkDir + files::Listing;
    // The listing is still loaded after a failure whenever it exists, so its error lines can be
    // shown and followed.
    if (code != "0" && !platform::fileExists(listing)) {
        mmCompR->clear();
        return;
    }
    LoadTextArea(mmCompR, listing);
    platform::deleteFile(context.WorkDir + files::CompiledKb);
    // Jumps to the first error named in the listing.
    sources_->showFirstError(mmCompR);
}

void TForm12::connectSourceLines()
{
    // The source path is built inside the lambda, so a click uses the knowledge base current at
    // that moment.
    for (OutputView* messages : {mmCompR, mmTask, mmTree})
        connect(messages, &OutputView::lineChosen, this, [this](const QString& line) {
            dispatch([this, line] { sources_->showLineOf(line, context.WorkDir + context.KbSourceName); });
        });
}

void TForm12::CompileProject1Click()
{
    // The build folder is checked before anything is cleared or run.
    CheckBuildFolder(context.WorkDir);
    sources_->sourceGone();
    mmCompL->clear();
    comprules(field(edKb));
    std::string code, value;
    RunShellGoal(goals::BuildProject, code, value);
    // The build log is read from the home folder, not the project folder.
    LoadTextArea(mmCompL, context.HomeDir + files::BuildLog);
    // Compiled knowledge base files are removed from both folders after the build.
    platform::deleteFile(context.WorkDir + files::CompiledKb);
    platform::deleteFile(context.HomeDir + files::CompiledKb);
    platform::deleteFile(context.HomeDir + files::CompiledKbPart);
    WriteBuildBatch();
    // The build batch runs only when the built program exists; otherwise a message reports that
    // the executable was not found.
    if (platform::fileExists(context.HomeDir + files::BuiltProgram))
        StartAndWait(files::BuildBatch);
    else
        ShowMessage(cp1251("Исполнительный файл не найден"));
}

void TForm12::Run1Click()
{
    // Old output is cleared before the parameters are written.
    outputs_.clearForRun();
    WriteRunParameters({field(edKb), field(edTask), field(edDepth), field(edLength)});
    const std::string parameters = context.WorkDir + files::RunParameters;
    // The check catches a parameters file that WriteRunParameters did not leave behind.
    if (!platform::fileExists(parameters)) {
        ShowMessage("Not exists exe parameters file - " + parameters);
        return;
    }
    std::string code, value;
    followOutputs(true);
    // The catch turns following off and rereads the shown sheet even when the goal throws, then
    // rethrows the error.
    try {
        RunTaskGoal(goals::RunTask, code, value);
    } catch (...) {
        followOutputs(false);
        throw;
    }
    followOutputs(false);
    // A failed run shows no results.
    if (code != "0")
        return;
    showRunResults();
}

void TForm12::followOutputs(bool on)
{
    outputs_.follow(context.WorkDir, on);
    if (!on)
        sheetShown(PageControl1->currentIndex());  // the sheet on show reads its file as it is now
}

void TForm12::showRunResults()
{
    // The task file is looked for in the working folder under the name shown in the task field.
    const std::string task = context.WorkDir + field(edTask);
    // A missing task file leaves mmTask as the run left it.
    if (platform::fileExists(task))
        mmTask->loadFile(task);
    platform::deleteFile(context.WorkDir + IntermediateName(context.TaskFileName));
    outputs_.show(mmTree, context.WorkDir);
}

// ---- documents -----------------------------------------------------------------------------

namespace {

const char* const TaskOpenFilter = "tsk файлы (*.tsk)|*TSK|Все файлы (*.*)|*.*";
const char* const TaskSaveFilter = "task файлы (*.tsk)|*tsk|Все файлы (*.*)|*.*";
const char* const KbOpenFilter = "rul файлы (*.rul)|*RUL|Все файлы (*.*)|*.*";
const char* const KbSaveFilter = "rule файлы (*.rul)|*rul|Все файлы (*.*)|*.*";
const char* const TextOpenFilter = "texts (*.txt)|*TXT|Все файлы (*.*)|*.*";
const char* const TextSaveFilter = "txt файлы (*.txt)|*txt|Все файлы (*.*)|*.*";

// Opening another file over unsaved edits asks first; then the open dialog.
std::optional<std::string> openDialog(Document* document, const char* filter)
{
    // When the user keeps unsaved edits, no dialog is shown and nullopt is returned.
    if (!MayDiscard({document}))
        return std::nullopt;
    return ui().openFileDialog(DialogKind::Document, cp1251(filter));
}

void showPathEnd(QLineEdit* edit, const std::string& path)
{
    edit->setText(toQt(path));
    // The cursor goes to the end so that the file name, not the start of the path, shows in a
    // narrow field.
    edit->setCursorPosition(static_cast<int>(edit->text().size()));
}

}  // namespace

void TForm12::createDocuments()
{
    taskDoc_ = new Document(mmTaskText, literal("Задача"));
    kbDoc_ = new Document(mmRuleText, literal("БЗ"));
    textDoc_ = new Document(mmText, literal("Текст"));
    // Each document marks its own tab.
    taskDoc_->markInTab(PageControl1, Task);
    kbDoc_->markInTab(PageControl1, Rules);
    textDoc_->markInTab(PageControl1, TabSheetText);
    taskDoc_->setSaveAsCommand([this] { return saveTaskAs(); });
    // Only the rule document gets its own save command, saveKb.
    kbDoc_->setSaveCommand([this] { return saveKb(); });
    kbDoc_->setSaveAsCommand([this] { return saveKbAs(); });
    textDoc_->setSaveAsCommand([this] { return saveTextAs(); });
}

// ---- menu "Задача" -------------------------------------------------------------------------

void TForm12::Open1Click()
{
    const auto path = openDialog(taskDoc_, TaskOpenFilter);
    if (!path)
        return;
    // If load throws, the context and the field below keep their old values.
    taskDoc_->load(*path);
    context.TaskFilePath = *path;
    // The task field holds only the file name; TaskShow later rebuilds the path as WorkDir plus
    // that name.
    context.CurrentTask = fileNamePart(*path);
    context.TaskFileName = fileNamePart(*path);
    edTask->setText(toQt(fileNamePart(*path)));
}

void TForm12::Close1Click() { taskDoc_->clear(); }
void TForm12::Save1Click() { taskDoc_->save(); }
void TForm12::SaveAs1Click() { saveTaskAs(); }

bool TForm12::saveTaskAs()
{
    const auto chosen = ui().saveFileDialog(DialogKind::Document, cp1251(TaskSaveFilter));
    // A cancelled dialog or a failed save returns false and leaves the context untouched.
    if (!chosen || !taskDoc_->saveAs(WithExtension(*chosen, ".tsk")))
        return false;
    context.TaskFilePath = taskDoc_->path();
    edTask->setText(toQt(fileNamePart(taskDoc_->path())));
    return true;
}

// ---- menu "БЗ" -----------------------------------------------------------------------------

void TForm12::Open2Click()
{
    const auto path = openDialog(kbDoc_, KbOpenFilter);
    if (!path)
        return;
    kbDoc_->load(*path);
    context.KbFilePath = *path;
    context.KbSourceName = *path;
    showPathEnd(edKb, *path);
}

void TForm12::Close2Click() { kbDoc_->clear(); }
void TForm12::Save2Click() { kbDoc_->save(); }
void TForm12::SaveAs2Click() { saveKbAs(); }

// A rule file that has gone since it was shown is not made anew: the message says so, and
// "Сохранить как" saves the text.
bool TForm12::saveKb()
{
    // A document never saved to a file goes to Save As instead.
    if (!kbDoc_->hasFile())
        return saveKbAs();
    if (!platform::fileExists(kbDoc_->path())) {
        ShowMessage("Not exists rule file - " + kbDoc_->path());
        return false;
    }
    // Saves to the same path the document already has.
    return kbDoc_->saveTo(kbDoc_->path());
}

bool TForm12::saveKbAs()
{
    const auto chosen = ui().saveFileDialog(DialogKind::Document, cp1251(KbSaveFilter));
    // A cancelled dialog or a failed save leaves the knowledge base paths as they were.
    if (!chosen || !kbDoc_->saveAs(WithExtension(*chosen, ".rul")))
        return false;
    context.KbFilePath = kbDoc_->path();
    showPathEnd(edKb, context.KbFilePath);
    // The saved file becomes the source that compilation and source navigation read.
    context.KbSourceName = context.KbFilePath;
    return true;
}

// ---- menu "Текст" --------------------------------------------------------------------------

void TForm12::Open3Click()
{
    const auto path = openDialog(textDoc_, TextOpenFilter);
    if (!path)
        return;
    textDoc_->load(*path);
    context.TextFilePath = *path;
    StatusPanel1->setText(toQt(*path));
}

void TForm12::Close3Click() { textDoc_->clear(); }
void TForm12::Save3Click() { textDoc_->save(); }
void TForm12::SaveAs3Click() { saveTextAs(); }

// The text saved under the new name is the document from then on, and the status bar says so.
bool TForm12::saveTextAs()
{
    const auto chosen = ui().saveFileDialog(DialogKind::Document, cp1251(TextSaveFilter));
    // A cancelled dialog or a failed save leaves the status bar as it was.
    if (!chosen || !textDoc_->saveAs(ChangeFileExt(*chosen, ".txt")))
        return false;
    StatusPanel1->setText(toQt(textDoc_->path()));
    return true;
}

// ---- sheets --------------------------------------------------------------------------------

void TForm12::connectSheets()
{
    // Both slots run on each tab change, in the order they are connected.
    connect(PageControl1, &QTabWidget::currentChanged, this, &TForm12::sheetShown);
    connect(PageControl1, &QTabWidget::currentChanged, this, &TForm12::followSheetShortcuts);
    // Focus into the database pane is watched in eventFilter.
    mmPresdb->installEventFilter(this);
    TabSheetPresdb->setContextMenuPolicy(Qt::CustomContextMenu);
    // The context menu of the database sheet reloads it, as focus does.
    connect(TabSheetPresdb, &QWidget::customContextMenuRequested, this,
            [this] { dispatch([this] { TabSheetPresdbContextPopup(); }); });
}

// Picks the handler for the sheet now in front; sheets without one, such as the compilation, run
// and text sheets, load nothing.
void TForm12::sheetShown(int index)
{
    QWidget* sheet = PageControl1->widget(index);
    void (TForm12::*handler)() = nullptr;
    if (sheet == Task)
        handler = &TForm12::TaskShow;
    else if (sheet == Rules)
        handler = &TForm12::RulesShow;
    else if (sheet == TabSheetPresdb)
        handler = &TForm12::TabSheetPresdbShow;
    else if (sheet == TabSheetTrace)
        handler = &TForm12::TabSheetTraceShow;
    else if (sheet == TabSheetTree)
        handler = &TForm12::TabSheetTreeShow;
    if (handler)
        dispatch([this, handler] { (this->*handler)(); });
}

// Focus moving into the database sheet from another control (a click, Tab) reloads it; focus
// coming back with the window after a message box does not.
bool TForm12::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mmPresdb && event->type() == QEvent::FocusIn) {
        // FocusIn events arrive as QFocusEvent, so the cast holds.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
            reason == Qt::ShortcutFocusReason)
            dispatch([this] { TabSheetPresdbEnter(); });
    }
    // The event is passed on in every case; this filter only adds a reload.
    return Form::eventFilter(watched, event);
}

// The task and rule sheets show their file as it is on disk, unless they hold unsaved edits.
void TForm12::TaskShow()
{
    // The name is taken from the field, so an edited field changes which file the sheet shows.
    context.TaskFileName = field(edTask);
    // The path is updated only when the document was actually loaded.
    if (taskDoc_->loadIfUnmodified(context.WorkDir + context.TaskFileName))
        context.TaskFilePath = taskDoc_->path();
}

void TForm12::RulesShow() { kbDoc_->loadIfUnmodified(context.WorkDir + context.KbSourceName); }
void TForm12::TabSheetPresdbShow() { outputs_.show(mmPresdb, context.WorkDir); }
// On entry the pane reads the database file directly, while on show it goes through outputs_.
void TForm12::TabSheetPresdbEnter() { LoadTextArea(mmPresdb, context.WorkDir + files::Database); }
void TForm12::TabSheetPresdbContextPopup() { TabSheetPresdbEnter(); }
void TForm12::TabSheetTraceShow() { outputs_.show(mmTrace, context.WorkDir); }
void TForm12::TabSheetTreeShow() { outputs_.show(mmEsExp, context.WorkDir); }

std::string TForm12::field(QLineEdit* edit) const { return fromQt(edit->text()); }

// ---- menu "Справка" ------------------------------------------------------------------------

void TForm12::Help2Click() { ui().openDocument(context.HomeDir + files::HelpFile); }

void TForm12::About1Click()
{
    // The splash is shown first, and the settings and fields are reread once it closes.
    AboutBox->ShowSplash();
    FormActivate();
}

}  // namespace tarnix
