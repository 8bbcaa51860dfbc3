// Listing lines: the source line a message names is a whole number written in it, from 1 on;
// a report written before any line ("*** строка N: ...") names N whatever follows; the first
// error of a listing is a line that reports an error and names a source line (the window goes
// to that line at once), and lines added after it do not change which it is.
#include "fuzz_support.h"
#include "listing_lines.h"
#include "text_file.h"

namespace {

using namespace tarnix;
using namespace tarnix::fuzz;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// `n` stands in `line` as a run of digits of its own (leading zeros allowed).
bool writtenIn(std::string_view line, int n)
{
    const std::string digits = std::to_string(n);
    for (std::size_t at = line.find(digits); at != std::string_view::npos; at = line.find(digits, at + 1)) {
        std::size_t start = at;
        while (start > 0 && line[start - 1] == '0') --start;
        const std::size_t end = at + digits.size();
        if ((start == 0 || !isDigit(line[start - 1])) && (end == line.size() || !isDigit(line[end]))) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const Lines lines = splitLines(bytes);
    for (const std::string& line : lines) {
        if (const auto n = SourceLineOf(line)) {
            if (*n < 1 || !writtenIn(line, *n)) fail("a named line is a number written in the message", shown(line));
        }
        const int n = static_cast<int>(line.size() % 100'000'000) + 1;
        const std::string report = cp1251("*** строка ") + std::to_string(n) + ": " + line;
        if (SourceLineOf(report) != n) fail("a report names the line written first", shown(report));
    }
    const auto error = FirstErrorLine(lines);
    if (error) {
        if (*error >= lines.size() || !SourceLineOf(lines[*error]))
            fail("the first error names a source line", shown(bytes));
        Lines more = lines;
        more.push_back(cp1251("*** Ошибка, строка 1"));
        if (FirstErrorLine(more) != error) fail("lines after the first error do not change it", shown(bytes));
    }
    return 0;
}
