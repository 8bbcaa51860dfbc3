// The main window's parts that work without it: the table of output sheets and the way from a
// message to its source line.
#include <QTabWidget>
#include <gtest/gtest.h>

#include "output_sheets.h"
#include "output_view.h"
#include "qt_text.h"
#include "source_navigation.h"
#include "tests/workspace.h"
#include "text_file.h"

namespace tarnix {
namespace {

std::string shown(const OutputView& view) { return fromQt(view.toPlainText()); }

// A run empties the run's panes; a pane with an engine file follows it during the run and is
// read from its file afterwards; a pane a command fills, or whose file is missing, keeps its text.
TEST(OutputSheets, RunsClearFollowAndShowByTheTable)
{
    test::Workspace ws;
    QWidget sheet;
    OutputView listing, trace;
    OutputSheets sheets;
    sheets.add({&sheet, &listing, nullptr, false});
    sheets.add({&sheet, &trace, "trace.ari", true});
    listing.showBytes("listing");
    trace.showBytes("old");
    sheets.clearForRun();
    EXPECT_EQ(shown(listing), "listing");
    EXPECT_EQ(shown(trace), "");

    ws.write(ws.work + "trace.ari", "new\r\n");
    sheets.follow(ws.work, true);
    EXPECT_TRUE(trace.following());
    EXPECT_FALSE(listing.following());
    sheets.follow(ws.work, false);
    EXPECT_FALSE(trace.following());
    sheets.show(&trace, ws.work);
    EXPECT_EQ(shown(trace), "new");
    sheets.show(&listing, ws.work);
    EXPECT_EQ(shown(listing), "listing");
    std::remove((ws.work + "trace.ari").c_str());
    sheets.show(&trace, ws.work);
    EXPECT_EQ(shown(trace), "new");
}

// A line that names no source line changes nothing; one that does shows the source (read first
// when the pane shows something else) on its sheet at that line; a listing's first error is
// marked with its source line.
TEST(SourceNavigator, LeadsFromAMessageToItsSourceLine)
{
    test::Workspace ws;
    std::string rules;
    for (int i = 1; i <= 20; ++i)
        rules += "rule " + std::to_string(i) + "\r\n";
    ws.write(ws.work + "kb.rul", rules);
    QTabWidget sheets;
    auto* compilation = new QWidget;
    sheets.addTab(new QWidget, QStringLiteral("other"));
    sheets.addTab(compilation, QStringLiteral("compilation"));
    OutputView source, listing;
    SourceNavigator navigator(&sheets, compilation, &source);
    source.showBytes("build log");

    navigator.showLineOf(QStringLiteral("nothing to see"), ws.work + "kb.rul");
    EXPECT_EQ(shown(source), "build log");
    EXPECT_EQ(sheets.currentIndex(), 0);
    navigator.showLineOf(literal("*** Ошибка, строка 12: bad"), ws.work + "kb.rul");
    EXPECT_EQ(sheets.currentWidget(), compilation);
    EXPECT_EQ(source.highlightedLine(), 12);
    EXPECT_EQ(fromQt(source.toPlainText()).substr(0, 6), "rule 1");

    listing.showBytes(cp1251("   1  rule 1\r\n*** Ошибка, строка 7\r\n"));
    navigator.showFirstError(&listing);
    EXPECT_EQ(listing.highlightedLine(), 2);
    EXPECT_EQ(source.highlightedLine(), 7);
}

}  // namespace
}  // namespace tarnix
