/*
 * Builds the launcher window: a row of buttons for the tool windows, a task line and a
 * knowledge-base line with their edits, two output views and a menu bar. Clicks go to the Click
 * methods. Those wrapped by command() run with FormActivate as their activation, so the launcher
 * comes back with its fields refreshed after a message. Each activation reloads the project
 * settings and shows the current task and knowledge base. The own commands pick files through ui()
 * dialogs and hand goals to RunGoal, while the rest show tool windows held in globals such as
 * Form3 or Form14.
 */
#include "output_view.h"
#include "Unit1.h"

#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>
#include <cctype>
#include <string_view>

#include "find_bar.h"
#include "Unit10.h"
#include "Unit14.h"
#include "Unit15.h"
#include "Unit18.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit6.h"
#include "Unit9.h"
#include "activation.h"
#include "platform/platform.h"
#include "qt_text.h"
#include "text_area.h"
#include "window_layout.h"

namespace tarnix {

TForm1* Form1 = nullptr;
// Set from outside. ES1Click calls it, and calling an empty std::function throws
// std::bad_function_call.
std::function<void()> ShowWorkbench;

namespace {

// Filters in the "description|pattern" form that the ui() dialogs take; they are converted with
// cp1251 before use.
const char* const GoalFileFilter = "ari файлы (*.ari)|*ARI|Все файлы (*.*)|*.*";
const char* const KbFileFilter = "idb файлы (*.idb)|*.idb|Все файлы (*.*)|*.*";
constexpr std::string_view KbExtension = ".idb";

// The stem of a chosen file's name, without its folder: "t1" for ".../t1.old.ari".
std::string stemOf(const std::string& path) { return FileStem(fileNamePart(path)); }

}  // namespace

TForm1::TForm1(QWidget* parent) : Form("Form1", parent)
{
    setWindowTitle(QStringLiteral("Form1"));
    resize(760, 520);
    createControls();
    AddFindBar(this);
    createMenu();
    // Button1 and bbTask go through command(), so closing a message they show reactivates the
    // launcher; the other buttons call their methods directly.
    onClick(Button1, command(&TForm1::Button1Click));
    onClick(Button2, [this] { Button2Click(); });
    onClick(bbtrace, [this] { bbtraceClick(); });
    onClick(bbReq, [this] { bbReqClick(); });
    onClick(bbExec, [this] { bbExecClick(); });
    onClick(bbTask, command(&TForm1::bbTaskClick));
    onClick(Button6, [this] { Button6Click(); });
    // FormActivate is run through dispatch, not inside the activation notice itself.
    WatchActivation(this, [this] { dispatch([this] { FormActivate(); }); });
}

void TForm1::createControls()
{
    Button1 = make<QPushButton>("Button1", QStringLiteral("Run"));
    Button2 = make<QPushButton>("Button2", QStringLiteral("base"));
    bbtrace = make<QPushButton>("bbtrace", QStringLiteral("Trace"));
    Button4 = make<QPushButton>("Button4", QStringLiteral("M3"));
    Button5 = make<QPushButton>("Button5", QStringLiteral("M4"));
    bbReq = make<QPushButton>("bbReq", QStringLiteral("Request"));
    bbExec = make<QPushButton>("bbExec", QStringLiteral("Exec"));
    bbTask = make<QPushButton>("bbTask", QStringLiteral("Task"));
    edTask = make<QLineEdit>("edTask");
    Button6 = make<QPushButton>("Button6", QStringLiteral("Exit"));
    Button3 = make<QPushButton>("Button3", QStringLiteral("Button3"));
    edKb = make<QLineEdit>("edKb");
    Memo1 = make<OutputView>("Memo1");
    Memo2 = make<OutputView>("Memo2");
    Memo1->setPlainText(QStringLiteral("Memo1"));
    Memo2->setPlainText(QStringLiteral("Memo2"));
    stackControls(this, {controlRow({{Button1, 0}, {Button2, 0}, {bbtrace, 0}, {Button4, 0}, {Button5, 0},
                                     {bbReq, 0}, {bbExec, 0}, {nullptr, 1}}),
                         controlRow({{bbTask, 0}, {edTask, 2}, {Button6, 0}, {Button3, 0}, {edKb, 3}}),
                         controlRow({{Memo1, 1}, {Memo2, 1}})});
    bbReq->setFocus();
}

void TForm1::createMenu()
{
    Files1 = menuBar()->addMenu(QStringLiteral("Files"));
    Files1->setObjectName(QStringLiteral("Files1"));
    // New Project and Exit are given empty actions.
    NewProject1 = addCommand(Files1, "NewProject1", "New Project", [] {});
    NewKb1 = addCommand(Files1, "NewKb1", "New Kb", command(&TForm1::NewKb1Click));
    OpenKb1 = addCommand(Files1, "OpenKb1", "Open Kb", command(&TForm1::OpenKb1Click));
    Exit1 = addCommand(Files1, "Exit1", "Exit", [] {});
    KB1 = addCommand(menuBar(), "KB1", "KB", [this] { KB1Click(); });
    ES1 = addCommand(menuBar(), "ES1", "ES", [this] { ES1Click(); });
    DataBase1 = addCommand(menuBar(), "DataBase1", "DataBase", [this] { DataBase1Click(); });
    Test1 = addCommand(menuBar(), "Test1", "Test", [this] { Test1Click(); });
}

// The launcher's own commands: closing a message they show activates the launcher again.
std::function<void()> TForm1::command(void (TForm1::*method)())
{
    // The method is paired with FormActivate as the activation for its run.
    return WithActivation([this, method] { (this->*method)(); }, [this] { FormActivate(); });
}

void TForm1::FormShow() { centreOnDesktop(); }

// The settings are reloaded on every activation, so both edits follow whatever LoadProjectSettings
// puts in context.
void TForm1::FormActivate()
{
    LoadProjectSettings();
    edTask->setText(toQt(context.CurrentTask));
    // The edit shows the project folder and the knowledge-base name joined as they stand.
    edKb->setText(toQt(context.WorkDir + context.CurrentKb));
}

// ---- own commands ----------------------------------------------------------------------------

void TForm1::Button1Click()
{
    const auto chosen = ui().openFileDialog(DialogKind::Document, cp1251(GoalFileFilter));
    if (!chosen)
        return;
    // Only the stem goes into edTask and into the goal, so ".../t1.old.ari" runs task "t1".
    const std::string task = stemOf(*chosen);
    edTask->setText(toQt(task));
    std::string code, value;
    // The goal's code and value are not looked at; both views are refreshed whatever the outcome.
    RunGoal(goals::RunGoalFile(task), code, value);
    ShowModel(Memo1, 0);
    ShowModel(Memo2, 5);
}

void TForm1::bbTaskClick()
{
    if (const auto chosen = ui().openFileDialog(DialogKind::Document, cp1251(GoalFileFilter)))
        edTask->setText(toQt(stemOf(*chosen)));
}

void TForm1::NewKb1Click()
{
    const auto chosen = ui().saveFileDialog(DialogKind::KnowledgeBase, cp1251(KbFileFilter));
    // The .idb extension is put on the chosen name. A cancelled dialog leaves both path and kb
    // empty, which the check below reports.
    const std::string path = chosen ? WithExtension(*chosen, std::string(KbExtension)) : "";
    const std::string kb = chosen ? stemOf(path) : "";
    if (kb.empty()) {
        ShowMessage("Empty Kb Name! ");
        return;
    }
    // The name is checked before the file's existence. An existing base is never overwritten, and
    // the new one is not made current here.
    CheckKbName(kb);
    if (platform::fileExists(path)) {
        ShowMessage("Kb " + path + " exists!");
        return;
    }
    std::string code, value;
    RunGoal(goals::NewKb(kb), code, value);
}

void TForm1::OpenKb1Click()
{
    const auto chosen = ui().openFileDialog(DialogKind::KnowledgeBase, cp1251(KbFileFilter));
    const std::string path = chosen.value_or("");
    const std::string kb = chosen ? stemOf(path) : "";
    if (kb.empty()) {
        ShowMessage("Empty Kb Name! ");
        return;
    }
    // Unlike New Kb, this requires the file to exist already, and the existence check comes before
    // the name check.
    if (!platform::fileExists(path)) {
        ShowMessage("Kb " + path + " not exists!");
        return;
    }
    CheckKbName(kb);
    // Only after every check does the choice reach context, and it is then written as the "currKb"
    // setting.
    context.CurrentKb = kb;
    context.HomeDir = platform::programDir();
    WriteSetting("currKb", context.CurrentKb);
    edKb->setText(toQt(context.WorkDir + context.CurrentKb));
}

void TForm1::Button6Click() { Close(); }

// ---- the tool windows ------------------------------------------------------------------------

void TForm1::Button2Click() { Form3->ShowModal(); }
void TForm1::bbtraceClick() { Form6->Show(); }
void TForm1::bbReqClick() { Form9->ShowModal(); }
void TForm1::bbExecClick() { Form18->Show(); }
void TForm1::KB1Click() { Form10->Show(); }
void TForm1::ES1Click() { ShowWorkbench(); }
void TForm1::DataBase1Click() { Form14->ShowModal(); }
void TForm1::Test1Click() { Form15->Show(); }

}  // namespace tarnix
