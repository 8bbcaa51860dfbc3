/*
 * Converts between the workbench's code page 1251 bytes and QString in two ways: toQt and fromQt
 * hand the whole text to the platform converter, while decodeText, decodeLines, encodeLines and
 * FindUnencodable go through two lookup tables. The decode table is built first, one byte at a
 * time, from the platform converter, and the encode table is then built by inverting it, so both
 * agree on every byte. The line functions also map every line break to '\n' one way and to CR LF
 * the other. CopiedText keeps raw bytes for the clipboard and decodes them only when the text is
 * asked for.
 */
#include "qt_text.h"

#include <QMimeData>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <array>

#include "platform/platform.h"

namespace tarnix {
namespace {

// Code page 1251 byte -> UTF-16 unit.
const std::array<char16_t, 256>& decodeTable()
{
    // Built once, on the first call, by a function-local static; each byte is decoded on its own
    // and its first UTF-16 unit is kept.
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> t{};
        for (int b = 0; b < 256; ++b)
            t[b] = platform::cp1251ToUtf16(std::string(1, static_cast<char>(b)))[0];
        return t;
    }();
    return table;
}

// UTF-16 unit -> code page 1251 byte ('?' for what the code page cannot hold).
const std::array<char, 65536>& encodeTable()
{
    // Every unit starts as '?' and only the units the decode table produces map back to a byte, so
    // encoding after decoding returns the original byte.
    static const std::array<char, 65536> table = [] {
        std::array<char, 65536> t;
        t.fill('?');
        const auto& decode = decodeTable();
        for (int b = 0; b < 256; ++b)
            t[decode[b]] = static_cast<char>(b);
        return t;
    }();
    return table;
}

// True when in[i] and in[i + 1] are one character beyond the basic plane (a surrogate pair).
bool surrogatePair(const char16_t* in, std::size_t i, std::size_t n)
{
    // i + 1 < n is tested before in[i + 1] is read, so a high surrogate in the last unit is never
    // a pair and never reads past the end.
    return in[i] >= 0xD800 && in[i] <= 0xDBFF && i + 1 < n && in[i + 1] >= 0xDC00 && in[i + 1] <= 0xDFFF;
}

}  // namespace

QString decodeLines(std::string_view bytes)
{
    // The last line's terminator is not part of the text.
    if (!bytes.empty() && bytes.back() == '\n') {
        // Only one terminator is dropped: "a\r\n" gives "a", and "a\r\n\r\n" leaves "a\r\n", which
        // decodes to "a\n", an empty last line.
        bytes.remove_suffix(1);
        if (!bytes.empty() && bytes.back() == '\r')
            bytes.remove_suffix(1);
    } else if (!bytes.empty() && bytes.back() == '\r') {
        // A lone CR at the end is a terminator too: "a\rb\r" becomes "a\rb" and then "a\nb".
        bytes.remove_suffix(1);
    }
    return decodeText(bytes);
}

QString decodeText(std::string_view bytes)
{
    const auto& table = decodeTable();
    // Each byte yields at most one unit and the CR of a CR LF yields none, so n units are always
    // enough; the unused tail is cut off below.
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    auto* out = reinterpret_cast<char16_t*>(text.data());
    const std::size_t n = bytes.size();
    std::size_t w = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        // The CR of a CR LF is skipped and its LF, decoded through the table, becomes the one
        // '\n'.
        if (b == '\r' && i + 1 < n && bytes[i + 1] == '\n')
            continue;
        out[w++] = b == '\r' ? u'\n' : table[b];
    }
    text.truncate(static_cast<qsizetype>(w));
    return text;
}

std::string encodeLines(const QString& text)
{
    const auto& table = encodeTable();
    std::string bytes;
    // An estimate: room for CR LF growth at one break in sixteen characters plus the final CR LF;
    // the string grows if the text needs more.
    bytes.reserve(static_cast<std::size_t>(text.size()) + static_cast<std::size_t>(text.size()) / 16 + 2);
    const auto* in = reinterpret_cast<const char16_t*>(text.utf16());
    const std::size_t n = static_cast<std::size_t>(text.size());
    for (std::size_t i = 0; i < n; ++i) {
        const char16_t c = in[i];
        // LF, U+2028 and U+2029 all become CR LF, so a Shift+Enter break is saved as a real line
        // end.
        if (isLineBreak(c)) {
            bytes += "\r\n";
        } else if (surrogatePair(in, i, n)) {
            // The pair's second unit is skipped, so one character outside the basic plane writes
            // one '?'; a lone surrogate goes through the table and also gives '?'.
            bytes += '?';  // one character outside the basic plane
            ++i;
        } else {
            bytes += table[c];
        }
    }
    // Every line, the last one included, ends in CR LF: "a\n" gives "a\r\n\r\n", and an empty text
    // gives no bytes.
    if (n > 0)
        bytes += "\r\n";
    return bytes;
}

Unencodable FindUnencodable(const QString& text, std::size_t shown)
{
    const auto& table = encodeTable();
    Unencodable found;
    const auto* in = reinterpret_cast<const char16_t*>(text.utf16());
    const std::size_t n = static_cast<std::size_t>(text.size());
    for (std::size_t i = 0; i < n; ++i) {
        const char16_t c = in[i];
        const bool pair = surrogatePair(in, i, n);
        // A real '?' encodes to '?' but is not lost, and line breaks become CR LF, so neither is
        // counted.
        if (!pair && (table[c] != '?' || c == u'?' || isLineBreak(c)))
            continue;
        const QString character = text.mid(static_cast<qsizetype>(i), pair ? 2 : 1);
        // A pair counts as one character of two units and is compared and stored as both.
        i += pair ? 1 : 0;
        ++found.count;
        // Every occurrence raises count, but each distinct character is listed once.
        if (std::find(found.first.begin(), found.first.end(), character) != found.first.end())
            continue;
        // more is set only when a distinct character arrives after `shown` are already listed;
        // with shown at 0 nothing is listed and any find sets it.
        if (found.first.size() < shown)
            found.first.push_back(character);
        else
            found.more = true;
    }
    return found;
}


QString toQt(std::string_view cp1251Text)
{
    // Goes through the platform converter, not the table.
    const std::u16string wide = platform::cp1251ToUtf16(cp1251Text);
    return QString(reinterpret_cast<const QChar*>(wide.data()), static_cast<qsizetype>(wide.size()));
}

std::string fromQt(const QString& text)
{
    return platform::utf16ToCp1251(
        std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())));
}

namespace {

class CopiedText : public QMimeData {
public:
    explicit CopiedText(std::string bytes) : bytes_(std::move(bytes)) {}
    // Only plain text is offered, so paste targets never ask for another format.
    QStringList formats() const override { return {QStringLiteral("text/plain")}; }
    bool hasFormat(const QString& type) const override { return type == QStringLiteral("text/plain"); }

protected:
    QVariant retrieveData(const QString& type, QMetaType) const override
    {
        // The bytes are decoded again on every request; nothing is cached.
        return type == QStringLiteral("text/plain") ? QVariant(decodeText(bytes_)) : QVariant();
    }

private:
    std::string bytes_;
};

}  // namespace

// Returns a new object that the caller owns until it is handed on, for example to the clipboard.
QMimeData* CopiedBytes(std::string bytes) { return new CopiedText(std::move(bytes)); }

}  // namespace tarnix
