// Conversions between the workbench's code page 1251 texts and Qt's Unicode strings.
#pragma once

#include <QString>

class QMimeData;
#include <string>
#include <string_view>
#include <vector>

namespace tarnix {

// Code page 1251 bytes -> QString (lossless for every byte).
QString toQt(std::string_view cp1251Text);
// QString -> code page 1251 bytes; a character the code page cannot hold becomes '?'.
std::string fromQt(const QString& text);
// True for every line break a person can type into a text area: LF (Enter), U+2028 (Shift+Enter,
// a line separator) and U+2029 (the paragraph separator that ends a block in the raw text).
constexpr bool isLineBreak(char16_t c) { return c == u'\n' || c == 0x2028 || c == 0x2029; }

// File bytes -> the area's text: the lines joined with '\n', no trailing one. A CR that is
// not part of a CR LF is a line break of its own.
QString decodeLines(std::string_view bytes);
// Bytes -> text with every line break (CR LF, LF or a CR alone) one '\n', the last one kept.
QString decodeText(std::string_view bytes);
// The area's text -> file bytes: the text split at every line break (isLineBreak), every line
// followed by CR LF; an empty text has no lines.
std::string encodeLines(const QString& text);

// The characters of a text that code page 1251 cannot hold (each saved as '?'): how many
// there are, and the first few different ones.
struct Unencodable {
    std::vector<QString> first;
    std::size_t count = 0;
    bool more = false;  // other different ones than `first` are there too
};
Unencodable FindUnencodable(const QString& text, std::size_t shown = 5);


// Code page 1251 bytes to put on the clipboard as text: only these bytes are kept, and they are
// decoded when the text is pasted, so a large copy costs one copy of its bytes.
QMimeData* CopiedBytes(std::string bytes);

// A fixed text of the program (UTF-8 in the source) as a QString.
inline QString literal(const char* utf8) { return QString::fromUtf8(utf8); }

}  // namespace tarnix
