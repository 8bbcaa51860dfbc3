/*
 * Runs the database window: a description area above a record area, fields for project, number and
 * length, a button bar, and menus of which only some entries have actions. The areas hold either
 * record files of a database on disk or engine objects. Records › Open and Add tie the two
 * Document objects to a record and its ".dsc" file so that Save writes them. Showing engine
 * objects (on show, Prev, Next, Find) detaches both documents, and mayReplaceRecord asks before
 * unsaved edits are dropped. DbState carries the open database between the DataBase and Records
 * commands, while context carries the object list and cursor.
 */
#include "Unit14.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <limits>

#include "code_pane.h"
#include "find_bar.h"
#include "Unit16.h"
#include "Unit17.h"
#include "Unit4.h"
#include "document.h"
#include "object_tools.h"
#include "platform/platform.h"
#include "qt_text.h"
#include "text_area.h"
#include "viewer.h"
#include "window_layout.h"
#include "fonts.h"

namespace tarnix {

TForm14* Form14 = nullptr;
// An empty dbDir means no database is open, and Records › Open and Add refuse to run then.
Tdbcont DbState;

namespace {

const char* const DbOpenFilter = "dbm файлы (*.dbm)|*DBM|Все файлы (*.*)|*.*";

}  // namespace

// ---- the window ----------------------------------------------------------------------------

TForm14::TForm14(QWidget* parent) : Form("Form14", parent)
{
    setWindowTitle(QStringLiteral("Form14[*]"));  // "*" while a record is modified
    resize(900, 640);
    createControls();
    AddFindBar(this);
    createMenu();
    // The two areas are a record and its description while Records › Open or Add put one
    // there; the object texts of the engine that they show otherwise are no file's.
    recordDoc_ = new Document(memCont, QStringLiteral("Record"), Document::WithoutFile::Scratch);
    descriptionDoc_ = new Document(MemDesc, QStringLiteral("Description"), Document::WithoutFile::Scratch);
}

void TForm14::createControls()
{
    MemDesc = makeViewerMemo(make<CodePane>("MemDesc"), "", true, false);
    MemDesc->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memCont = makeViewerMemo(make<CodePane>("memCont"), "", true, true);
    // Stretch factors 1 and 4 give the record area four times the description's share of the
    // height the splitter hands out.
    auto* areas = new QSplitter(Qt::Vertical);
    areas->setObjectName(QStringLiteral("Splitter1"));
    areas->addWidget(MemDesc);
    areas->addWidget(memCont);
    areas->setStretchFactor(0, 1);
    areas->setStretchFactor(1, 4);
    stackControls(this, {createFieldBar(), createButtonBar(), areas});
}

QWidget* TForm14::createFieldBar()
{
    // Makes a label and its edit and ties them with setBuddy; the reference parameters store both
    // in the window's fields.
    const auto field = [this](QLabel*& label, const char* labelName, const char* caption, QLineEdit*& edit,
                              const char* name) {
        label = make<QLabel>(labelName, QString::fromLatin1(caption));
        edit = make<QLineEdit>(name);
        label->setBuddy(edit);
    };
    field(Project, "Project", "Project", edProj, "edProj");
    field(Label3, "Label3", "Number", edNum, "edNum");
    field(Label5, "Label5", "Length", edLength, "edLength");
    bbFind = make<QPushButton>("bbFind", QStringLiteral("Find"));
    onClick(bbFind, [this] { bbFindClick(); });
    edFind = make<QLineEdit>("edFind");
    edFind->setFont(FixedPitchFont());
    return controlRow({{Project, 0}, {edProj, 3}, {bbFind, 0}, {edFind, 3}, {Label3, 0}, {edNum, 1}, {Label5, 0},
                       {edLength, 1}});
}

QWidget* TForm14::createButtonBar()
{
    Button1 = make<QPushButton>("Button1", QStringLiteral("DosWin"));
    onClick(Button1, [this] { Button1Click(); });
    bbCreate = make<QPushButton>("bbCreate", QStringLiteral("Create"));
    onClick(bbCreate, [this] { bbCreateClick(); });
    bbClear = make<QPushButton>("bbClear", QStringLiteral("Clear"));
    onClick(bbClear, [this] { bbClearClick(); });
    bbPrev = make<QPushButton>("bbPrev", QStringLiteral("Prev"));
    onClick(bbPrev, [this] { bbPrevClick(); });
    bbNext = make<QPushButton>("bbNext", QStringLiteral("Next"));
    onClick(bbNext, [this] { bbNextClick(); });
    Button2 = make<QPushButton>("Button2", QStringLiteral("Exit"));
    onClick(Button2, [this] { Close(); });
    return controlRow({{Button1, 0}, {bbCreate, 0}, {bbClear, 0}, {bbPrev, 0}, {bbNext, 0}, {Button2, 0}, {nullptr, 1}});
}

void TForm14::createMenu()
{
    const auto menu = [this](const char* name, const char* caption) {
        QMenu* m = menuBar()->addMenu(QString::fromLatin1(caption));
        m->setObjectName(QString::fromLatin1(name));
        return m;
    };
    // Entries built with none are shown but do nothing when chosen.
    const auto none = [] {};
    QMenu* file = menu("File1", "File");
    addCommand(file, "Project1", "Project", none);
    addCommand(file, "Kb1", "Kb", none);
    addCommand(file, "Task1", "Task", none);
    addCommand(file, "File2", "File", none);
    QMenu* project = menu("Project2", "Project");
    addCommand(project, "Comprules1", "Comp rules ", none);
    addCommand(project, "Compproj1", "Comp proj", none);
    QMenu* task = menu("Task2", "Task");
    addCommand(task, "Open1", "Open", none);
    addCommand(task, "Close1", "Close", none);
    addCommand(task, "Save1", "Save", none);
    addCommand(task, "Saveas1", "Save as", none);
    QMenu* database = menu("DataBase1", "DataBase");
    addCommand(database, "New1", "New", [this] { New1Click(); });
    addCommand(database, "Open2", "Open", [this] { Open2Click(); });
    addCommand(database, "Close2", "Close", none);
    addCommand(database, "Save2", "Save", none);
    addCommand(database, "Saveas2", "Save as", none);
    addCommand(database, "Inheritance1", "Inheritance", [this] { Inheritance1Click(); });
    QMenu* records = menu("Records1", "Records");
    addCommand(records, "Open3", "Open", [this] { Open3Click(); });
    addCommand(records, "Close3", "Close", none);
    addCommand(records, "Save3", "Save", [this] { Save3Click(); });
    addCommand(records, "SaveDos1", "Save Dos", none);
    addCommand(records, "Add1", "Add", [this] { Add1Click(); });
    QMenu* text = menu("Text1", "Text");
    addCommand(text, "Open4", "Open", [this] { Open4Click(); });
    addCommand(text, "Close4", "Close", [this] { Close4Click(); });
    addCommand(text, "Save4", "Save", none);
    addCommand(text, "SAveas1", "SAve as", none);
    QMenu* object = menu("Object1", "Object");
    addCommand(object, "Open5", "Open", none);
    addCommand(object, "Create1", "Create", none);
    addCommand(object, "Save5", "Save", none);
    addCommand(object, "Update1", "Update", none);
    addCommand(object, "Close5", "Close", none);
    addCommand(object, "Retract1", "Retract", [this] { Retract1Click(); });
    QAction* editor = menuBar()->addAction(QStringLiteral("EditOr"));
    editor->setObjectName(QStringLiteral("EditOr1"));
    // EditOr is a bare action on the menu bar rather than a menu, and its click is run through
    // dispatch.
    connect(editor, &QAction::triggered, this, [this] { dispatch([this] { EditOr1Click(); }); });
}

// Centred on the desktop when first shown.
void TForm14::FormShow()
{
    centreOnDesktop();
}

// Uses openFilter_ as last set. Open2Click sets it, so Records › Open and Text › Open show the
// database filter once a database has been opened.
std::optional<std::string> TForm14::openDialog() { return ui().openFileDialog(DialogKind::Document, openFilter_); }

// ---- menu "DataBase" -----------------------------------------------------------------------

// The chosen path names the new database folder; it is made there and given both description
// files, so that Open database finds it at once.
void TForm14::New1Click()
{
    // An empty filter is passed, and the chosen path is taken as the folder to make rather than as
    // a file.
    const auto chosen = ui().saveFileDialog(DialogKind::Document, "");
    if (!chosen)
        return;
    // An existing folder or file of that name stops the command with a Failure before anything is
    // made.
    if (platform::directoryExists(*chosen))
        throw Failure("Unable to create directory");
    if (platform::fileExists(*chosen))
        throw Failure("Unable to create directory: a file named " + *chosen + " exists");
    if (!platform::makeDirectory(*chosen))
        throwIoError(true);
    // Two lines: the description text and a record count of 0, which Open2Click reads back into
    // DbState.
    const TextBlock block{"DataBase desciption", "0"};
    const std::string folder = withTrailingSeparator(*chosen);
    // Both description files get the same two lines.
    WriteLines(folder + NewDatabaseDescriptionFile, block, 2);
    WriteLines(folder + DatabaseDescriptionFile, block, 2);
}

void TForm14::Open2Click()
{
    openFilter_ = cp1251(DbOpenFilter);
    const auto chosen = openDialog();
    // Any file other than the database description file is ignored without a message.
    if (!chosen || fileNamePart(*chosen) != DatabaseDescriptionFile)
        return;
    TextBlock block;
    ReadLines(*chosen, block, 2);
    // A second line that is not a number gives a count of 0.
    DbState.recCount = TryStrToInt(block[1]).value_or(0);
    DbState.dbDir = DatabaseFolderOf(*chosen);
    DbState.dbFile = *chosen;
    DbState.dbDesc = block[0];
    LoadTextArea(MemDesc, *chosen);
    // While MemDesc shows the database's own description, its document is detached from any record
    // file.
    descriptionDoc_->detach();
    edNum->setText(toQt(std::to_string(DbState.recCount)));
}

void TForm14::Inheritance1Click()
{
    std::string code, value;
    RunGoal(goals::Inheritance, code, value);
}

// ---- menu "Records" ------------------------------------------------------------------------

// A record opens whole or not at all: its text and its description (the ".dsc" of the same
// stem beside it; none reads as empty) are read before either area changes.
void TForm14::Open3Click()
{
    if (DbState.dbDir.empty()) {
        ShowMessage("Database is not opened!");
        return;
    }
    // Asks before any dialog, so a refusal costs no file choice.
    if (!mayReplaceRecord())
        return;
    const auto chosen = openDialog();
    // Only a file whose name without its extension is a number counts as a record; any other
    // choice is dropped without a message.
    if (!chosen || !TryStrToInt(StripExt(fileNamePart(*chosen))))
        return;
    const std::string description = RecordDescriptionPath(*chosen);
    const std::string recordText = loadFileBytes(*chosen);
    const std::string descriptionText = platform::fileExists(description) ? loadFileBytes(description) : "";
    // The description is checked to fit before the record area is touched.
    CheckBytesFitToShow(descriptionText, description);
    ShowBytes(memCont, recordText, *chosen);
    ShowBytes(MemDesc, descriptionText, description);
    // The documents take the paths only after both areas show their texts.
    recordDoc_->setFile(*chosen);
    descriptionDoc_->setFile(description);
    DbState.recFile = *chosen;
}

// Saves the record and the description the areas show; with none open, says so.
void TForm14::Save3Click()
{
    if (!recordDoc_->hasFile()) {
        ShowMessage("No record is open!");
        return;
    }
    // The description is saved only when the record's save reports success.
    if (recordDoc_->saveTo(recordDoc_->path()))
        descriptionDoc_->saveTo(descriptionDoc_->path());
}

// The new record takes the next free number; the count in "DbDesc.dbm" follows it, so the
// numbering goes on after the database is opened again. A record whose description cannot
// be written is taken back; the texts stay in the window for another try.
void TForm14::Add1Click()
{
    if (DbState.dbDir.empty()) {
        ShowMessage("Database is not opened!");
        return;
    }
    // Both texts are checked to be encodable before any file is written.
    if (!recordDoc_->confirmEncodable() || !descriptionDoc_->confirmEncodable())
        return;
    const std::int32_t n = NextFreeRecord(DbState.dbDir, DbState.recCount);
    const std::string record = RecordPath(DbState.dbDir, n, ".dbm");
    // The record file is written first, so the catch below has a file to delete before it
    // rethrows.
    SaveTextArea(memCont, record);
    try {
        SaveTextArea(MemDesc, RecordPath(DbState.dbDir, n, ".dsc"));
    } catch (const Error&) {
        platform::deleteFile(record);
        throw;
    }
    // The documents, DbState and the stored count change only after both files are written.
    recordDoc_->setFile(record);
    descriptionDoc_->setFile(RecordPath(DbState.dbDir, n, ".dsc"));
    DbState.recFile = record;
    DbState.recCount = n;
    WriteRecordCount(DbState.dbFile, n);
}

// ---- menu "Text", "EditOr", buttons --------------------------------------------------------

void TForm14::Open4Click()
{
    const auto chosen = openDialog();
    if (chosen)
        ShowFileInViewer(Form16, Form16->memtxt, *chosen);
}

void TForm14::Close4Click() { Form16->Close(); }

void TForm14::EditOr1Click() { Form17->ShowModal(); }

// The converted text is an edit of the record.
void TForm14::Button1Click()
{
    // The record area's lines are joined, converted by DosToWinText and shown with no path.
    ShowBytes(memCont, DosToWinText(joinLines(GetLines(memCont))), "");
    recordDoc_->setModified(true);
}

// Clear goes through the record document, not through the area alone.
void TForm14::bbClearClick() { recordDoc_->clear(); }

// ---- the engine's objects ------------------------------------------------------------------

// Replacing an open record with engine objects asks first when it has unsaved edits.
bool TForm14::mayReplaceRecord() { return MayDiscard({recordDoc_, descriptionDoc_}); }

// The areas show engine objects now: no record file, nothing a Save writes.
void TForm14::showingObjects()
{
    recordDoc_->detach();
    descriptionDoc_->detach();
}

// Resets the object count and cursor and empties both areas before LoadObjectList runs, with
// showObjectList passed as its callback.
void TForm14::OnShow()
{
    showingObjects();
    context.ObjectCount = 0;
    context.ObjectCursor = 0;
    edProj->setText(toQt(context.CurrentKb.str()));
    MemDesc->clear();
    memCont->clear();
    LoadObjectList(edNum, [this] { showObjectList(); });
}

// The list's lines go into the record area in one step; when a number ends the load, the
// lines read up to it are shown all the same.
void TForm14::showObjectList()
{
    std::string lines;
    // A single setPlainText for all groups, whether the loop ends normally or throws.
    const auto show = [&] { memCont->setPlainText(decodeLines(lines)); };
    try {
        for (const ObjectListGroup& group : ReadObjectList()) {
            // A group that fails this check is not appended, so the lines shown stop at the group
            // before it.
            CheckGroupFitsToShow(group);
            for (const std::string* line : {&group.number, &group.text1, &group.text2}) {
                // Each group gives three CRLF-ended lines, its number and its two texts, and its
                // number is then pushed to the object list.
                lines += *line;
                lines += "\r\n";
            }
            PushObjectNumber(group);
        }
    } catch (const Error&) {
        show();
        throw;
    }
    show();
}

// A description is made only for an object the engine has created: it names the new
// object's number.
void TForm14::bbCreateClick()
{
    std::string number;
    if (createObject(number))
        createDescription(number);
}

bool TForm14::createObject(std::string& number)
{
    // Creation stops when the record area's text cannot be saved for the engine.
    if (!SaveObjectText(memCont))
        return false;
    std::string code;
    // RunGoal puts the goal's value, the new object's number, into number; a code other than "0"
    // means no object was made.
    RunGoal(goals::CreateObject, code, number);
    if (code != "0")
        return false;
    edNum->setText(toQt(number));
    return true;
}

void TForm14::createDescription(const std::string& number)
{
    // An empty description makes nothing and leaves the object without one.
    const std::string description = DescriptionText(GetLines(MemDesc));
    if (description.empty())
        return;
    // The description term is written atomically to the object frame file before the CreateObject
    // goal runs a second time.
    saveFileAtomically(context.WorkDir + files::ObjectFrame, joinLines({DescriptionTerm(number, description)}));
    std::string code, value;
    RunGoal(goals::CreateObject, code, value);
}

void TForm14::bbNextClick()
{
    // The cursor runs from 1 to ObjectCount once a record shows. After OnShow it is 0, so the
    // first Next shows ObjectNumbers[1], and at ObjectCount Next does nothing.
    if (context.ObjectCursor >= context.ObjectCount || !mayReplaceRecord())
        return;
    context.ObjectCursor = context.ObjectCursor + 1;
    ShowRecord(context.ObjectNumbers[context.ObjectCursor]);
}

void TForm14::bbPrevClick()
{
    // Prev stops at 1, the first object.
    if (context.ObjectCursor <= 1 || !mayReplaceRecord())
        return;
    context.ObjectCursor = context.ObjectCursor - 1;
    ShowRecord(context.ObjectNumbers[context.ObjectCursor]);
    edNum->setText(toQt(std::to_string(context.ObjectNumbers[context.ObjectCursor])));
}

void TForm14::bbFindClick()
{
    const std::string pattern = fromQt(edFind->text());
    // An empty pattern does nothing, and unsaved edits are asked about before the goal runs.
    if (pattern.empty() || !mayReplaceRecord())
        return;
    std::string code, value;
    RunGoal(goals::FindObject(pattern), code, value);
    if (code != "0")
        return;
    TextBlock block;
    // The first line of the object show file is read as the found object's number; if it is not a
    // number, nothing is shown.
    ReadLines(context.WorkDir + context.ObjectShowFile, block, 1);
    if (const auto found = TryStrToInt(block[0]))
        ShowRecord(*found);
}

void TForm14::Retract1Click()
{
    std::string code, value;
    // Retracts the object whose number edNum shows as text.
    RunGoal(goals::Retract(fromQt(edNum->text())), code, value);
}

void TForm14::ShowRecord(std::int32_t n)
{
    std::string code, value;
    RunGoal(goals::ShowObject(std::to_string(n)), code, value);
    // The object's text is loaded before the same show file is reused for its description below.
    LoadTextArea(memCont, context.WorkDir + context.ObjectShowFile);
    showingObjects();
    // edNum is set before the lookup, which reads the number back from it.
    edNum->setText(toQt(std::to_string(n)));
    RunGoalQuiet(goals::FindObjectByNumber(fromQt(edNum->text())), code, value);
    // A code other than "0" from the lookup clears the description area and ends here.
    if (code != "0") {
        MemDesc->clear();
        return;
    }
    TextBlock block;
    // The first line of the object list file names the description's object; without a number
    // there, the description area keeps its previous text.
    ReadLines(context.WorkDir + context.ObjectListFile, block, 1);
    const auto description = TryStrToInt(block[0]);
    if (!description)
        return;
    // The description object is shown through the same show file, this time into MemDesc.
    RunGoal(goals::ShowObject(std::to_string(*description)), code, value);
    LoadTextArea(MemDesc, context.WorkDir + context.ObjectShowFile);
}

}  // namespace tarnix
