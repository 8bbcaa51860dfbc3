#include "records.h"

#include <algorithm>
#include <limits>

#include "errors.h"
#include "platform/platform.h"
#include "text_file.h"

namespace tarnix {
namespace {

void checkBlockCount(int n)
{
    // n must be 0 to 10, the size of a TextBlock, or RangeError is thrown.
    if (n < 0 || n > static_cast<int>(TextBlock().size()))
        throw RangeError();
}

}  // namespace

void WriteLines(const std::string& path, const TextBlock& block, int n)
{
    checkBlockCount(n);
    saveFileAtomically(path, joinLines(Lines(block.begin(), block.begin() + n)));
}

void ReadLines(const std::string& path, TextBlock& block, int n)
{
    checkBlockCount(n);
    // The block is emptied first, so texts past those the file holds stay empty.
    block = TextBlock();
    const Lines lines = readLines(path, static_cast<std::size_t>(n));
    std::copy(lines.begin(), lines.end(), block.begin());
}

std::string StripExt(const std::string& name)
{
    const std::size_t dot = name.find('.');
    // "a.b.dbm" gives "a".
    return dot == std::string::npos ? std::string() : name.substr(0, dot);
}

std::string RecordDescriptionPath(const std::string& record)
{
    return folderPart(record) + StripExt(fileNamePart(record)) + ".dsc";
}

std::string DatabaseFolderOf(const std::string& descriptionFile)
{
    std::string folder = folderPart(descriptionFile);
    // The trailing separator is dropped except at a root: "/db/" becomes "/db", while "/" and
    // "C:\" stay.
    if (folder.size() > 1 && platform::isSeparator(folder.back()) && folder[folder.size() - 2] != ':')
        folder.pop_back();
    return folder;
}

std::string RecordPath(const std::string& folder, std::int32_t n, const char* extension)
{
    return withTrailingSeparator(folder) + std::to_string(n) + extension;
}

std::int32_t NextFreeRecord(const std::string& folder, std::int32_t count)
{
    for (std::int32_t n = count;;) {
        // The check comes before the step, so the largest number is never passed.
        if (n == std::numeric_limits<std::int32_t>::max())
            throw OverflowError();
        ++n;
        if (!platform::fileExists(RecordPath(folder, n, ".dbm")) && !platform::fileExists(RecordPath(folder, n, ".dsc")))
            return n;
    }
}

void WriteRecordCount(const std::string& descriptionFile, std::int32_t n)
{
    Lines lines = readLines(descriptionFile);
    // A file of one line gets an empty second line to overwrite.
    lines.resize(std::max<std::size_t>(lines.size(), 2));
    lines[1] = std::to_string(n);
    saveFileAtomically(descriptionFile, joinLines(lines));
}

}  // namespace tarnix
