// The main window's controls: the field bar, the sheets with their panes, the status bar, the
// menu and the window-wide commands that only change how the panes show their text.
#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "Unit12.h"
#include "Unit4.h"
#include "code_pane.h"
#include "find_bar.h"
#include "fonts.h"
#include "output_view.h"
#include "qt_text.h"
#include "recent_projects.h"

namespace tarnix {
namespace {

CodePane* makeTextArea(const char* name)
{
    auto* area = new CodePane;
    area->setObjectName(QString::fromLatin1(name));
    area->setLineWrapMode(QPlainTextEdit::NoWrap);
    area->setFont(FixedPitchFont());
    return area;
}

OutputView* makeOutputView(const char* name)
{
    auto* view = new OutputView;
    view->setObjectName(QString::fromLatin1(name));
    return view;
}

QWidget* sideBySide(const char* name, QWidget* left, QWidget* right, int leftShare)
{
    auto* splitter = new QSplitter(Qt::Horizontal);
    splitter->setObjectName(QString::fromLatin1(name));  // the window keeps its position
    splitter->addWidget(left);
    splitter->addWidget(right);
    splitter->setStretchFactor(0, leftShare);
    splitter->setStretchFactor(1, 1);
    return splitter;
}

QWidget* alone(QWidget* area)
{
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area);
    return box;
}

}  // namespace

// ---- controls ------------------------------------------------------------------------------

void TForm12::createControls()
{
    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(6, 6, 6, 0);
    layout->addWidget(createFieldBar());
    createSheets();
    layout->addWidget(PageControl1, 1);
    const std::vector<OutputView*> outputs = outputPanes();
    std::vector<QWidget*> panes(outputs.begin(), outputs.end());
    for (CodePane* pane : editPanes())
        panes.push_back(pane);
    FindBar1 = new FindBar(this, panes);
    layout->addWidget(FindBar1);
    setCentralWidget(central);

    StatusPanel0 = make<QLabel>("StatusPanel0");
    StatusPanel0->setMinimumWidth(120);
    StatusPanel1 = make<QLabel>("StatusPanel1");
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    statusBar()->addWidget(StatusPanel0);
    statusBar()->addWidget(StatusPanel1, 1);
    CursorPlace = make<QLabel>("CursorPlace");
    statusBar()->addPermanentWidget(CursorPlace);
}

QWidget* TForm12::createFieldBar()
{
    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    const auto field = [&](QLineEdit*& edit, const char* name, const char* caption, int stretch) {
        edit = make<QLineEdit>(name);
        auto* label = new QLabel(QString::fromUtf8(caption));
        label->setObjectName(QStringLiteral("lb") + QString::fromLatin1(name + 2));
        label->setBuddy(edit);
        row->addWidget(label);
        row->addWidget(edit, stretch);
    };
    field(edProj, "edProj", "Проект", 3);
    field(edTask, "edTask", "Задача", 2);
    field(edKb, "edKb", "БЗ", 4);
    field(edDepth, "edDepth", "Глубина", 0);
    field(edLength, "edLength", "Размер", 0);
    edDepth->setMaximumWidth(70);
    edLength->setMaximumWidth(70);
    return bar;
}

QWidget* TForm12::addSheet(const char* name, const char* caption)
{
    auto* sheet = new QWidget;
    sheet->setObjectName(QString::fromLatin1(name));
    auto* layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(2, 2, 2, 2);
    PageControl1->addTab(sheet, QString::fromUtf8(caption));
    return sheet;
}

void TForm12::createSheets()
{
    PageControl1 = make<QTabWidget>("PageControl1");
    // What the engine and the build write is only shown, in views that take a file of any size.
    mmCompL = makeOutputView("mmCompL");
    mmCompR = makeOutputView("mmCompR");
    mmTask = makeOutputView("mmTask");
    mmTree = makeOutputView("mmTree");
    mmTaskText = makeTextArea("mmTaskText");
    mmRuleText = makeTextArea("mmRuleText");
    mmPresdb = makeOutputView("mmPresdb");
    mmTrace = makeOutputView("mmTrace");
    mmEsExp = makeOutputView("mmEsExp");
    mmText = makeTextArea("mmText");

    mmCompL->setRuleText();
    mmRuleText->setRuleText();
    const auto showPlace = [this](std::pair<int, int> place) {
        CursorPlace->setText(literal("Строка %1, столбец %2").arg(place.first).arg(place.second));
    };
    for (OutputView* view : outputPanes())
        connect(view, &OutputView::cursorPositionChanged, this, [view, showPlace] { showPlace(view->cursorPlace()); });
    for (CodePane* pane : editPanes())
        connect(pane, &QPlainTextEdit::cursorPositionChanged, this, [pane, showPlace] { showPlace(pane->cursorPlace()); });

    TabSheetComp = addSheet("TabSheetComp", "Компиляция");
    TabSheetComp->layout()->addWidget(sideBySide("SplitterComp", mmCompL, mmCompR, 2));
    TabSheetRun = addSheet("TabSheetRun", "Выполнение");
    TabSheetRun->layout()->addWidget(sideBySide("SplitterRun", mmTask, mmTree, 1));
    Task = addSheet("Task", "Задача");
    Task->layout()->addWidget(alone(mmTaskText));
    Rules = addSheet("Rules", "БЗ");
    Rules->layout()->addWidget(alone(mmRuleText));
    TabSheetPresdb = addSheet("TabSheetPresdb", "БД");
    TabSheetPresdb->layout()->addWidget(alone(mmPresdb));
    TabSheetTrace = addSheet("TabSheetTrace", "Трасса");
    TabSheetTrace->layout()->addWidget(alone(mmTrace));
    TabSheetTree = addSheet("TabSheetTree", "ДЛВ");
    TabSheetTree->layout()->addWidget(alone(mmEsExp));
    TabSheetText = addSheet("TabSheetText", "Текст");
    TabSheetText->layout()->addWidget(alone(mmText));
    createOutputSheets();
}

void TForm12::createOutputSheets()
{
    outputs_.add({TabSheetComp, mmCompL, nullptr, false});  // the source, or the build log
    outputs_.add({TabSheetComp, mmCompR, nullptr, false});  // the listing
    outputs_.add({TabSheetRun, mmTask, nullptr, true});     // the task run
    outputs_.add({TabSheetRun, mmTree, files::Results, true});
    outputs_.add({TabSheetPresdb, mmPresdb, files::Database, true});
    outputs_.add({TabSheetTrace, mmTrace, files::Trace, true});
    outputs_.add({TabSheetTree, mmEsExp, files::Tree, true});
    sources_ = std::make_unique<SourceNavigator>(PageControl1, TabSheetComp, mmCompL);
}

void TForm12::createMenu()
{
    QMenu* project = menuBar()->addMenu(literal("&Проект"));
    project->setObjectName(QStringLiteral("Project1"));
    addCommand(project, "OpenProject1", "Открыть проект", command(&TForm12::OpenProject1Click));
    RecentProjects1 = project->addMenu(literal("Недавние проекты"));
    RecentProjects1->setObjectName(QStringLiteral("RecentProjects1"));
    const auto fillRecent = [this] {
        FillRecentProjectsMenu(RecentProjects1, [this](const std::string& path) {
            dispatch(command([this, path] { openRecentProject(path); }));
        });
    };
    connect(RecentProjects1, &QMenu::aboutToShow, this, fillRecent);
    fillRecent();
    addCommand(project, "CompileKb1", "Компиляция БЗ", command(&TForm12::CompileKb1Click))->setShortcut(Qt::Key_F9);
    addCommand(project, "CompileProject1", "Компиляция проекта", command(&TForm12::CompileProject1Click))
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F9));
    addCommand(project, "NewProject1", "Новый проект", command(&TForm12::NewProject1Click));
    addCommand(project, "Run1", "Выполнить", command(&TForm12::Run1Click))->setShortcut(Qt::Key_F5);
    addCommand(project, "Exit1", "Выход", command(&TForm12::Exit1Click));

    const auto documentMenu = [&](const char* caption, const char* name, int digit,
                                  std::array<void (TForm12::*)(), 4> methods) {
        QMenu* menu = menuBar()->addMenu(QString::fromUtf8(caption));
        menu->setObjectName(QString::fromLatin1(name));
        const char* captions[] = {"Открыть", "Закрыть", "Сохранить", "Сохранить как"};
        const char* names[] = {"Open", "Close", "Save", "SaveAs"};
        std::array<QAction*, 4> items{};
        for (int i = 0; i < 4; ++i) {
            const std::string itemName = names[i] + std::to_string(digit);
            items[i] = addCommand(menu, itemName.c_str(), captions[i], command(methods[i]));
        }
        openItems_[digit - 1] = items[0];
        saveItems_[digit - 1] = items[2];
    };
    documentMenu("&Задача", "TaskMenu1", 1,
                 {&TForm12::Open1Click, &TForm12::Close1Click, &TForm12::Save1Click, &TForm12::SaveAs1Click});
    documentMenu("&БЗ", "KbMenu1", 2,
                 {&TForm12::Open2Click, &TForm12::Close2Click, &TForm12::Save2Click, &TForm12::SaveAs2Click});
    documentMenu("&Текст", "TextMenu1", 3,
                 {&TForm12::Open3Click, &TForm12::Close3Click, &TForm12::Save3Click, &TForm12::SaveAs3Click});

    QMenu* help = menuBar()->addMenu(literal("&Справка"));
    help->setObjectName(QStringLiteral("Help1"));
    addCommand(help, "Help2", "Справка", command(&TForm12::Help2Click));
    addCommand(help, "About1", "О программе", command(&TForm12::About1Click));
}

// Long lines of the output panes wrap at the pane's edge, or scroll: Ctrl+W anywhere in the
// window, or the item in the panes' context menu.
void TForm12::createWrapCommand()
{
    auto* wrap = new QAction(literal("Перенос строк"), this);
    wrap->setObjectName(QStringLiteral("WrapLines1"));
    wrap->setCheckable(true);
    wrap->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    addAction(wrap);
    for (OutputView* output : outputPanes())
        output->addMenuAction(wrap);
    connect(wrap, &QAction::toggled, this, [this](bool on) {
        for (OutputView* output : outputPanes())
            output->setWrapped(on);
    });
}

std::vector<CodePane*> TForm12::editPanes() const { return {mmTaskText, mmRuleText, mmText}; }

std::vector<OutputView*> TForm12::outputPanes() const { return outputs_.views(); }

// Ctrl+O and Ctrl+S open and save the document of the sheet on show: they move to the items of
// that document's menu, where the menu shows them.
void TForm12::followSheetShortcuts(int index)
{
    const QWidget* sheets[] = {Task, Rules, TabSheetText};
    for (int i = 0; i < 3; ++i) {
        const bool shown = PageControl1->widget(index) == sheets[i];
        openItems_[i]->setShortcut(shown ? QKeySequence(QKeySequence::Open) : QKeySequence());
        saveItems_[i]->setShortcut(shown ? QKeySequence(QKeySequence::Save) : QKeySequence());
    }
}

}  // namespace tarnix
