#include <gtest/gtest.h>

#include <limits>

#include "errors.h"
#include "records.h"
#include "workspace.h"

namespace tarnix {
namespace {

// A new record skips every number whose record or description is already there, also past the
// count (a record written by hand), so none is overwritten.
TEST(Records, NextFreeRecordSkipsTakenRecordsAndDescriptions)
{
    test::Workspace ws;
    ws.write(ws.work + "3.dbm", "taken");
    ws.write(ws.work + "4.dsc", "taken");
    EXPECT_EQ(NextFreeRecord(ws.work, 2), 5);
    EXPECT_EQ(NextFreeRecord(ws.work, 5), 6);
    EXPECT_THROW(NextFreeRecord(ws.work, std::numeric_limits<std::int32_t>::max()), OverflowError);
}

// Only line 2 changes: the description, further lines and a file of one line all keep their text.
TEST(Records, RecordCountChangesOnlyTheSecondLine)
{
    test::Workspace ws;
    const std::string file = ws.work + DatabaseDescriptionFile;
    ws.write(file, "Films\r\n7\r\nkept\r\n");
    WriteRecordCount(file, 8);
    EXPECT_EQ(ws.read(file), "Films\r\n8\r\nkept\r\n");
    ws.write(file, "Films");
    WriteRecordCount(file, 1);
    EXPECT_EQ(ws.read(file), "Films\r\n1\r\n");
}

}  // namespace
}  // namespace tarnix
