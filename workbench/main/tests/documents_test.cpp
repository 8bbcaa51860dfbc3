/*
 * Drives the main window's task, knowledge-base and text document menus through the fixture. Each
 * step scripts the file dialog's answer, chooses a menu item by its object name, then checks the
 * pane text, the context's paths, the field bar and the files on disk. The cases cover failed and
 * cancelled opens, Save As extension and backup handling, a file deleted behind the window, and a
 * full disk.
 */
#include <QLabel>
#include <QStatusBar>
#include <filesystem>
#include <sys/mount.h>

#include "main_fixture.h"

namespace tarnix {
namespace {

using test::MainWindowTest;

class DocumentsTest : public MainWindowTest {
protected:
    // Every test starts from the state the window has after activation.
    DocumentsTest() { w->FormActivate(); }
    // Chooses a menu item after the dialog has been told what to answer.
    void chooseWith(const char* item, std::optional<std::string> answer)
    {
        ws.ui.answerDialog(std::move(answer));
        choose(item);
    }
};

TEST_F(DocumentsTest, TaskOpenSetsPathsThenTextThenFields)
{
    ws.write(ws.work + "t7.tsk", "goal(x).\r\n");
    chooseWith("Open1", ws.work + "t7.tsk");
    // The open dialog's filter string is compared byte for byte in code page 1251.
    EXPECT_EQ(ws.ui.shown()[0].text, cp1251("tsk файлы (*.tsk)|*TSK|Все файлы (*.*)|*.*"));
    // The file's trailing CRLF does not reach the pane.
    EXPECT_EQ(text(w->mmTaskText), "goal(x).");
    EXPECT_EQ(context.TaskFilePath, ws.work + "t7.tsk");
    EXPECT_EQ(context.CurrentTask, "t7.tsk");
    EXPECT_EQ(context.TaskFileName, "t7.tsk");
    EXPECT_EQ(text(w->edTask), "t7.tsk");

    chooseWith("Open1", ws.work + "gone.tsk");  // a failed open changes nothing
    EXPECT_EQ(ws.ui.errors().size(), 1u);
    EXPECT_EQ(context.TaskFilePath, ws.work + "t7.tsk");
    EXPECT_EQ(context.CurrentTask, "t7.tsk");
    EXPECT_EQ(text(w->edTask), "t7.tsk");
    EXPECT_EQ(text(w->mmTaskText), "goal(x).");
    w->mmTaskText->setPlainText("saved");
    choose("Save1");
    // Save appends CRLF to the pane's text: "saved" becomes "saved\r\n".
    EXPECT_EQ(ws.read(ws.work + "t7.tsk"), "saved\r\n");

    // A cancelled open leaves the task path where it was.
    chooseWith("Open1", std::nullopt);
    EXPECT_EQ(context.TaskFilePath, ws.work + "t7.tsk");
}

TEST_F(DocumentsTest, TaskCloseThenSaveEmptiesTheFile)
{
    ws.write(ws.work + "a.tsk", "content\r\n");
    chooseWith("Open1", ws.work + "a.tsk");
    // Close empties the pane but keeps the file, so the following Save writes an empty file.
    choose("Close1");
    choose("Save1");
    EXPECT_EQ(ws.read(ws.work + "a.tsk"), "");
}

TEST_F(DocumentsTest, KbOpenShowsTheWholePathAndTheNextCompilationTakesTheName)
{
    ws.script("goal *\ncode 0\nfile comp.ari x\n");
    const std::string folder = ws.root + "x/";
    std::filesystem::create_directory(folder);
    ws.write(folder + "a.rul", "r1\r\n");
    ws.write(ws.work + "estrpar.ari", "estrfiles(\r\n");
    chooseWith("Open2", folder + "a.rul");
    EXPECT_EQ(text(w->edKb), folder + "a.rul");
    // The cursor sits at the end of the field, so the file name's end stays visible even for a
    // long path.
    EXPECT_EQ(w->edKb->cursorPosition(), w->edKb->text().size());
    EXPECT_EQ(context.KbSourceName, folder + "a.rul");

    w->PageControl1->setCurrentWidget(w->Rules);  // a whole path prefixed: not found, text stays
    EXPECT_EQ(text(w->mmRuleText), "r1");

    ws.write(ws.work + "a.rul", "r1\r\n");
    // The compilation writes only the bare name, quoted and followed by a comma, as the second
    // line of estrpar.ari, although the field shows the whole path.
    choose("CompileKb1");
    EXPECT_EQ(splitLines(ws.read(ws.work + "estrpar.ari"))[1], "'a.rul',");
}

// A rule file gone since it was opened is not made anew, and the message's activation does not
// point Save at another file.
TEST_F(DocumentsTest, KbSaveOfAFileThatHasGoneSaysSo)
{
    ws.write(ws.work + "a.rul", "r1\r\n");
    chooseWith("Open2", ws.work + "a.rul");
    std::remove((ws.work + "a.rul").c_str());
    choose("Save2");
    // Both Saves give the same message, and the save target stays the document's default rather
    // than moving to the deleted file.
    choose("Save2");
    EXPECT_EQ(ws.ui.messages(), std::vector<std::string>(2, "Not exists rule file - " + ws.work + "a.rul"));
    EXPECT_EQ(context.KbFilePath, ws.work + "Kb1");
    EXPECT_FALSE(ws.exists(ws.work + "a.rul"));
}

TEST_F(DocumentsTest, KbSaveAsAppendsRulAndBecomesTheSource)
{
    w->mmRuleText->setPlainText("if a then b");
    // A name without an extension gets ".rul".
    chooseWith("SaveAs2", ws.work + "kb2");
    EXPECT_EQ(ws.read(ws.work + "kb2.rul"), "if a then b\r\n");
    EXPECT_EQ(context.KbFilePath, ws.work + "kb2.rul");
    EXPECT_EQ(context.KbSourceName, ws.work + "kb2.rul");
    EXPECT_EQ(text(w->edKb), ws.work + "kb2.rul");
    w->mmRuleText->setPlainText("changed");
    choose("Save2");
    EXPECT_EQ(ws.read(ws.work + "kb2.rul"), "changed\r\n");
}

TEST_F(DocumentsTest, TextSaveAsReplacesTheExtensionAndNeverReplacesABackup)
{
    w->mmText->setPlainText(QStringLiteral("заметки"));
    // A foreign extension is replaced: "notes.md" becomes "notes.txt".
    chooseWith("SaveAs3", ws.work + "notes.md");
    EXPECT_EQ(ws.read(ws.work + "notes.txt"), cp1251("заметки\r\n"));
    chooseWith("SaveAs3", ws.work + "plain");
    EXPECT_TRUE(ws.exists(ws.work + "plain.txt"));

    chooseWith("SaveAs3", ws.work + "notes.txt");  // notes.txt -> notes.BAK, then written anew
    EXPECT_TRUE(ws.exists(ws.work + "notes.BAK"));
    EXPECT_TRUE(ws.exists(ws.work + "notes.txt"));
    w->mmText->setPlainText("second");
    // This time notes.BAK already exists, so the backup fails, the error is reported, and both
    // files keep the first text.
    chooseWith("SaveAs3", ws.work + "notes.txt");
    EXPECT_EQ(ws.ui.errors(), std::vector<std::string>{"Unable to create backup file."});
    EXPECT_EQ(ws.read(ws.work + "notes.txt"), cp1251("заметки\r\n"));
    EXPECT_EQ(ws.read(ws.work + "notes.BAK"), cp1251("заметки\r\n"));
}

TEST_F(DocumentsTest, TextOpenShowsThePathAndSaveFollowsIt)
{
    ws.write(ws.work + "n.txt", "one\r\n");
    chooseWith("Open3", ws.work + "n.txt");
    EXPECT_EQ(fromQt(w->StatusPanel1->text()), ws.work + "n.txt");
    w->mmText->setPlainText("two");
    choose("Save3");
    EXPECT_EQ(ws.read(ws.work + "n.txt"), "two\r\n");
    std::remove((ws.work + "n.txt").c_str());
    choose("Save3");  // the file is created again
    EXPECT_EQ(ws.read(ws.work + "n.txt"), "two\r\n");
    w->FormActivate();  // empties the shared text path, but the document keeps its file
    w->mmText->setPlainText("three");
    choose("Save3");
    EXPECT_EQ(ws.read(ws.work + "n.txt"), "three\r\n");
}

TEST_F(DocumentsTest, FullDiskKeepsTheEarlierFile)
{
    const std::string small = ws.root + "small/";
    std::filesystem::create_directory(small);
    // Mounting needs privileges, so without them the test is skipped.
    if (::mount("tmpfs", small.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a small file system here";
    // 20000 bytes fit in 64k but 200000 do not, so the Save must fail and leave the old 20000
    // bytes in place.
    ws.write(small + "big.txt", std::string(20000, 'a'));
    chooseWith("Open3", small + "big.txt");
    w->mmText->setPlainText(QString(200000, QLatin1Char('b')));
    choose("Save3");
    const std::string afterwards = ws.read(small + "big.txt");
    ::umount(small.c_str());
    ASSERT_EQ(ws.ui.errors().size(), 1u);
    // An `rfind` from position 0 tests that the message starts with this prefix.
    EXPECT_EQ(ws.ui.errors()[0].rfind("Cannot create file \"" + small + "big.txt\". ", 0), 0u) << ws.ui.errors()[0];
    EXPECT_EQ(afterwards, std::string(20000, 'a'));
}

}  // namespace
}  // namespace tarnix
