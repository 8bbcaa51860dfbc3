/*
 * Tests of the forms layer: code page 1251 conversion in both directions, how line breaks pass
 * between a text area and its file, which files the loader refuses, how file dialog filters become
 * Qt filters, and how windows behave under a modal window and where they open. The text area tests
 * load and save through real files in a temporary workspace. The window tests show real windows,
 * wait until they are exposed or active, and send clicks and keys through their window handles.
 */
#include <QApplication>
#include <QKeyEvent>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <gtest/gtest.h>

#include "errors.h"
#include "form.h"
#include "qt_text.h"
#include "qt_ui.h"
#include "text_area.h"
#include "tests/workspace.h"

namespace tarnix {
namespace {

TEST(QtText, EveryByteSurvivesTheRoundTrip)
{
    // All 256 byte values in order must come back unchanged from fromQt(toQt(...)), as the header
    // promises.
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(fromQt(toQt(all)), all);
    EXPECT_EQ(toQt("\x98").at(0).unicode(), 0x98);
    EXPECT_EQ(toQt(cp1251("Проект")), QStringLiteral("Проект"));
    // A character the code page lacks becomes '?', while the Cyrillic letter keeps its one byte.
    EXPECT_EQ(fromQt(QStringLiteral("a\u4e2dб")), "a?\xe1");
}

TEST(TextArea, LinesAndBytesConvertBothWays)
{
    EXPECT_EQ(decodeLines(""), QString());
    EXPECT_EQ(decodeLines("a\r\nb\r\n"), QStringLiteral("a\nb"));
    EXPECT_EQ(decodeLines("a\nb"), QStringLiteral("a\nb"));
    // Only the last terminator is dropped, so an empty last line stays as a trailing '\n'.
    EXPECT_EQ(decodeLines("a\r\n\r\n"), QStringLiteral("a\n"));
    // A CR without an LF ends a line, in the middle as well as at the end.
    EXPECT_EQ(decodeLines("a\rb\r"), QStringLiteral("a\nb"));
    EXPECT_EQ(encodeLines(QString()), "");
    EXPECT_EQ(encodeLines(QStringLiteral("a\nb")), "a\r\nb\r\n");
    // A trailing '\n' means an empty last line, and it is ended with CR LF as well.
    EXPECT_EQ(encodeLines(QStringLiteral("a\n")), "a\r\n\r\n");
    // The emoji is a surrogate pair and becomes a single '?'.
    EXPECT_EQ(encodeLines(QStringLiteral("\U0001F600я")), "?\xff\r\n");
}

TEST(TextArea, LoadSaveLoadIsStable)
{
    test::Workspace ws;
    QPlainTextEdit area;
    // CR LF lines, LF with an unended last line, two empty lines and a Cyrillic line.
    for (const std::string& content : {std::string("x\r\ny\r\n"), std::string("x\ny"), std::string("\r\n\r\n"),
                                       std::string(cp1251("правило 1\r\n"))}) {
        ws.write(ws.work + "f.txt", content);
        LoadTextArea(&area, ws.work + "f.txt");
        SaveTextArea(&area, ws.work + "g.txt");
        // The first save normalises the line ends; loading and saving that result again must give
        // the same bytes, and the lines must match the original's.
        const std::string once = ws.read(ws.work + "g.txt");
        LoadTextArea(&area, ws.work + "g.txt");
        SaveTextArea(&area, ws.work + "g.txt");
        EXPECT_EQ(ws.read(ws.work + "g.txt"), once);
        EXPECT_EQ(splitLines(once), splitLines(content));
    }
}

TEST(TextArea, EveryTypedLineBreakEndsALine)
{
    // All three kinds of typed line break become CR LF.
    EXPECT_EQ(encodeLines(QStringLiteral("a\u2028b\u2029c\nd")), "a\r\nb\r\nc\r\nd\r\n");

    test::Workspace ws;
    QPlainTextEdit area;
    area.setPlainText(QStringLiteral("one"));
    area.moveCursor(QTextCursor::End);
    QKeyEvent shiftEnter(QEvent::KeyPress, Qt::Key_Return, Qt::ShiftModifier, QStringLiteral("\r"));
    QApplication::sendEvent(&area, &shiftEnter);
    area.insertPlainText(QStringLiteral("two"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(&area, &enter);
    area.insertPlainText(QStringLiteral("three"));
    // Checks that Shift+Enter really put a U+2028 into the block, so the test exercises that kind
    // of break.
    ASSERT_TRUE(area.document()->toRawText().contains(QChar(0x2028)));
    // GetLines splits at U+2028 as well as at block ends.
    EXPECT_EQ(GetLines(&area), (Lines{"one", "two", "three"}));
    SaveTextArea(&area, ws.work + "f.txt");
    EXPECT_EQ(ws.read(ws.work + "f.txt"), "one\r\ntwo\r\nthree\r\n");
}

// A file that cannot be read, or holds a line too long to lay out (it would freeze the window
// for minutes), is refused by the one loader, and the area keeps its text.
TEST(TextArea, FailedLoadKeepsTheText)
{
    test::Workspace ws;
    // A line of exactly LongestShownLine bytes is the longest that loads; the cases below add one
    // byte.
    const std::string line(LongestShownLine, 'x');
    const struct {
        const char* name;
        std::optional<std::string> bytes;
        bool loads;
    } cases[] = {
        {"absent", std::nullopt, false},
        {"longest line", "a\r\n" + line + "\r\n", true},
        {"lines ended by CR alone", line + "\r" + line, true},
        {"one byte more", "a\n" + line + "x\n", false},
        {"last line unended", line + "x", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Deletes the previous case's file so that the "absent" case really has no file.
        std::remove((ws.work + "f.txt").c_str());
        if (c.bytes)
            ws.write(ws.work + "f.txt", *c.bytes);
        QPlainTextEdit area;
        area.setPlainText(QStringLiteral("mine"));
        if (c.loads) {
            LoadTextArea(&area, ws.work + "f.txt");
            // Both loadable cases hold two lines, so the area must show two blocks.
            EXPECT_EQ(area.document()->blockCount(), 2);
        } else {
            EXPECT_THROW(LoadTextArea(&area, ws.work + "f.txt"), Error);
            EXPECT_EQ(area.toPlainText(), QStringLiteral("mine"));
        }
    }
}

TEST(QtUi, FiltersBecomeCaseBlindQtFilters)
{
    // The filter string alternates description and pattern; "*TSK" becomes a case-blind bracket
    // pattern and "*.*" becomes "*".
    const QStringList filters = qtNameFilters(cp1251("tsk файлы (*.tsk)|*TSK|Все файлы (*.*)|*.*"));
    ASSERT_EQ(filters.size(), 2);
    EXPECT_EQ(filters[0], QStringLiteral("tsk файлы (*.tsk) (*[tT][sS][kK])"));
    EXPECT_EQ(filters[1], QStringLiteral("Все файлы (*.*) (*)"));
}

// What a file dialog lists under each filter, found as the dialog finds it: the patterns in
// the filter's last parentheses, compared with case as on POSIX.
TEST(QtUi, FiltersListWhatTheirPatternsMeanOnWindows)
{
    test::Workspace ws;
    for (const char* name : {"Kb1", "KB", "a.tsk", "B.TSK", "kb.rul", "notes.txt"})
        ws.write(ws.work + name, "");
    const auto listed = [&](const QString& filter) {
        // The patterns are the text inside the filter's last parentheses.
        const QString patterns = filter.mid(filter.lastIndexOf(QLatin1Char('(')) + 1).chopped(1);
        // The listing is case-sensitive, so any case blindness must come from the translated
        // patterns.
        QDir folder(toQt(ws.work), {}, QDir::Name, QDir::Files | QDir::CaseSensitive);
        folder.setNameFilters(patterns.split(QLatin1Char(' ')));
        return folder.entryList().join(QLatin1Char(' '));
    };
    const QStringList filters =
        qtNameFilters(cp1251("tsk файлы (*.tsk)|*TSK|Все файлы (*.*)|*.*|kb|kb.*|texts|*.txt; *.RUL"));
    ASSERT_EQ(filters.size(), 4);
    EXPECT_EQ(listed(filters[0]), QStringLiteral("B.TSK a.tsk"));
    // "*" lists every file, those without an extension included.
    EXPECT_EQ(listed(filters[1]), QStringLiteral("B.TSK KB Kb1 a.tsk kb.rul notes.txt"));
    // "kb.*" also matches "KB", a name with no dot, but not "Kb1".
    EXPECT_EQ(listed(filters[2]), QStringLiteral("KB kb.rul"));
    // Both patterns of "*.txt; *.RUL" are kept, and "*.RUL" matches "kb.rul".
    EXPECT_EQ(listed(filters[3]), QStringLiteral("kb.rul notes.txt"));
}


// A window shown without blocking while a modal window runs takes clicks and keys; a window
// that does not belong to the modal one is blocked, as the toolkit does everywhere.
TEST(FormBase, WindowShownFromAModalWindowTakesInput)
{
    // A Form holding a button that counts clicks and a line edit, so the test can see whether
    // input reached it.
    struct Probe {
        Form window;
        QPushButton* button = new QPushButton(QStringLiteral("Go"));
        QLineEdit* edit = new QLineEdit;
        int clicks = 0;
        explicit Probe(const char* name) : window(name)
        {
            auto* box = new QWidget;
            auto* layout = new QVBoxLayout(box);
            layout->addWidget(button);
            layout->addWidget(edit);
            window.setCentralWidget(box);
            QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
        }
        void clickAndType()
        {
            QWindow* handle = window.windowHandle();
            // The click goes through the window handle, as real input does, so modal blocking
            // applies to it.
            QTest::mouseClick(handle, Qt::LeftButton, {}, button->mapTo(&window, button->rect().center()));
            edit->setFocus();
            QTest::keyClick(handle, Qt::Key_A);
        }
    };
    Form modal("Modal");
    Probe tool("Tool");
    Probe stranger("Stranger");
    // ShowModal blocks until Close, so the checks are queued to run inside its event loop.
    QTimer::singleShot(0, [&] {
        EXPECT_EQ(QApplication::activeModalWidget(), &modal);
        // The tool window is shown with Form::Show and the stranger with plain show; only the
        // first is expected to take input.
        tool.window.Show();
        stranger.window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&tool.window));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&stranger.window));
        tool.clickAndType();
        stranger.clickAndType();
        // Ends ShowModal, so the checks after it run.
        modal.Close();
    });
    modal.ShowModal();

    EXPECT_EQ(tool.clicks, 1);
    EXPECT_EQ(tool.edit->text(), QStringLiteral("a"));
    EXPECT_EQ(stranger.clicks, 0);
    EXPECT_EQ(stranger.edit->text(), QString());
    EXPECT_EQ(modal.windowModality(), Qt::NonModal);  // shown again with Show, it blocks nothing

    // Outside a modal window the tool window belongs to no one again.
    tool.window.Show();
    // Shown outside the modal window, Show leaves the tool window with no transient parent.
    EXPECT_EQ(tool.window.windowHandle()->transientParent(), nullptr);
    tool.window.hide();
    stranger.window.hide();
}

// A window that centres itself on the desktop is centred the first time it is shown, not put
// beside the window it was opened from; one that does not goes beside it.
TEST(FormBase, ACentredWindowOpensCentredTheFirstTime)
{
    struct Centred : Form {
        Centred() : Form("CentredProbe") { resize(300, 200); }
        // FormShow is overridden so that this window centres itself when shown.
        void FormShow() override { centreOnDesktop(); }
    };
    Form opener("OpenerProbe");
    opener.setGeometry(10, 10, 200, 100);
    opener.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&opener));
    Centred centred;
    centred.Show();
    const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
    EXPECT_LE((centred.geometry().center() - centre).manhattanLength(), 12);  // give or take the frame
    centred.hide();
    // The opener is made active again so that the next window opens beside it.
    opener.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&opener));
    Form beside("BesideProbe");
    beside.resize(300, 200);
    beside.Show();
    // The new window is expected 40 pixels right of and below the opener, give or take 12.
    EXPECT_LE((beside.pos() - opener.pos() - QPoint(40, 40)).manhattanLength(), 12);
    beside.hide();
    opener.hide();
}

}  // namespace
}  // namespace tarnix
