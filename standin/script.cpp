#include "script.h"

#include "engine.h"
#include "os.h"
#include "platform.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>

namespace tarnix::standin {
namespace {

using Block = ScriptBlock;

// Content escapes: \n \r \t \\ \xHH; any other backslash stays as it is.
std::string unescape(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash that ends the text is copied as it is.
        if (text[i] != '\\' || i + 1 >= text.size()) {
            out += text[i];
            continue;
        }
        const char e = text[i + 1];
        auto hex = [](char c) {
            return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        };
        if (e == 'n') out += '\n', ++i;
        else if (e == 'r') out += '\r', ++i;
        else if (e == 't') out += '\t', ++i;
        else if (e == '\\') out += '\\', ++i;
        else if (e == 'x' && i + 3 < text.size() && hex(text[i + 2]) >= 0 && hex(text[i + 3]) >= 0) {
            // For "\x4a" this gives 4*16+10 = 74; i += 3 plus the loop's ++i steps over all four
            // characters.
            out += static_cast<char>(hex(text[i + 2]) * 16 + hex(text[i + 3]));
            i += 3;
        } else {
            // An unknown escape such as "\q" keeps the backslash here, and the next pass copies
            // the 'q'.
            out += '\\';
        }
    }
    return out;
}

// "name content": the first blank-free word, then everything after the one blank behind it.
std::pair<std::string, std::string> nameAndContent(const std::string& rest) {
    // Only the first blank splits: "a.txt  b" gives the name "a.txt" and the content " b". The
    // name is not unescaped. A rest without a blank is all name with empty content.
    const auto blank = rest.find(' ');
    if (blank == std::string::npos) return {rest, {}};
    return {rest.substr(0, blank), unescape(std::string_view(rest).substr(blank + 1))};
}

}  // namespace

std::vector<ScriptBlock> parseScript(const std::vector<std::string>& lines) {
    std::vector<Block> blocks;
    for (const std::string& raw : lines) {
        // Blank lines and lines whose first non-blank character is '#' are skipped.
        std::size_t start = raw.find_first_not_of(" \t");
        if (start == std::string::npos || raw[start] == '#') continue;
        const std::string line = raw.substr(start);
        const auto blank = line.find(' ');
        const std::string keyword = line.substr(0, blank);
        const std::string rest = blank == std::string::npos ? std::string() : line.substr(blank + 1);
        if (keyword == "goal") {
            // Each goal line starts its own block, even when it repeats an earlier goal. Because
            // answerFromScript plays the first match, a later block with the same goal and program
            // never plays.
            blocks.emplace_back().goal = rest;
            continue;
        }
        if (blocks.empty()) continue;  // directives before the first block belong to none
        Block& b = blocks.back();
        // Unknown keywords are ignored. result-lines with no readable number becomes 4 and is
        // clamped to 0..4 (7 gives 4, -2 gives 0). Unparsable seconds for hang or replace read as
        // 0 through atof, which turns the hang off and makes replace write the file once.
        if (keyword == "program") b.program = rest;
        else if (keyword == "code") b.answer.code = rest;
        else if (keyword == "message") b.answer.message = rest;
        else if (keyword == "value") b.answer.value = rest;
        else if (keyword == "result-lines") b.resultLines = std::clamp<int>(static_cast<int>(toInteger(rest).value_or(4)), 0, 4);
        else if (keyword == "no-result") b.noResult = true;
        else if (keyword == "file") b.files.push_back(nameAndContent(rest));
        else if (keyword == "home-file") b.homeFiles.push_back(nameAndContent(rest));
        else if (keyword == "record") b.records.push_back(trim(rest));
        else if (keyword == "child") b.children.push_back(trim(rest));
        else if (keyword == "hang") b.hangSeconds = std::atof(rest.c_str());
        else if (keyword == "replace") {
            // "replace name seconds": the file in WorkDir, then how long to churn it.
            const auto [name, seconds] = nameAndContent(rest);
            b.replaced = name;
            b.replaceSeconds = std::atof(seconds.c_str());
        }
        else if (keyword == "crash") b.crash = true;
        else if (keyword == "no-build") b.noBuild = true;
    }
    return blocks;
}

namespace {

// A goal of "*" fits any session goal. A block without a program line fits any program; otherwise
// the names are compared ignoring case.
bool matches(const Block& b, const Session& session) {
    if (b.goal != "*" && b.goal != session.goal) return false;
    return !b.program || platform::equalsNoCase(*b.program, session.program);
}

// Writes the file anew, a line longer each time, renames it away and deletes the renamed copy,
// over and over for `seconds`, as an engine that replaces its output does. The step that fails
// first, if any.
std::optional<std::string> replaceRepeatedly(const std::string& path, double seconds) {
    // Each round appends "line N\r\n", so round 3 writes three lines. The round ends by deleting
    // the renamed copy, so the file is absent between rounds.
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    std::string text;
    for (int round = 1; std::chrono::steady_clock::now() < end; ++round) {
        text += "line " + std::to_string(round) + "\r\n";
        if (!writeBytes(path, text)) return "write";
        if (!platform::renameFile(path, path + ".old")) return "rename";
        if (!platform::deleteFile(path + ".old")) return "delete";
    }
    // The last write leaves the file in place with the final text. When seconds is 0 or less the
    // loop never runs, and an empty file is written.
    return writeBytes(path, text) ? std::nullopt : std::optional<std::string>("write");
}

void play(const Block& b, const Session& session) {
    // Each child's process number goes into WorkDir/<name>.
    for (const std::string& name : b.children) {
        // A zero from startSleepingChild writes nothing for that name.
        if (const long child = startSleepingChild()) writeBytes(session.work(name), std::to_string(child) + "\n");
    }
    // The hang comes before any file is written, so the result appears only after it.
    if (b.hangSeconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(b.hangSeconds));
    // The build program builds whatever it answers, unless the script says it must not.
    if (!b.noBuild && session.goal == " " && platform::equalsNoCase(session.program, "sh.exe"))
        buildProgram(session);
    // Each record names the program, the argument count, homeDir without its last character, and
    // the probe variable converted to code page 1251; an unset variable gives "probe=".
    for (const std::string& name : b.records) {
        const char* probe = std::getenv("TARNIX_STANDIN_PROBE");
        writeLines(session.work(name), {"program=" + session.program, "argc=" + std::to_string(session.argc),
                                        "cwd=" + session.homeDir.substr(0, session.homeDir.size() - 1),
                                        "probe=" + platform::utf8ToCp1251(probe ? probe : "")});
    }
    for (const auto& [name, content] : b.files) writeBytes(session.work(name), content);
    for (const auto& [name, content] : b.homeFiles) writeBytes(session.home(name), content);
    // The answer is a copy, so a failed churn can change it without touching the block: a failed
    // rename gives code "1" and the message "rename failed: <name>".
    Answer answer = b.answer;
    if (!b.replaced.empty()) {
        if (const auto failed = replaceRepeatedly(session.work(b.replaced), b.replaceSeconds))
            answer = {"1", *failed + " failed: " + b.replaced, ""};
    }
    // crash is called before the result is written.
    if (b.crash) crash();
    if (!b.noResult) writeResult(session, answer, b.resultLines);
}

}  // namespace

// The first `lines` of the four are written: 2 gives code and message only, and 0 gives an empty
// file. `lines` must lie in 0..4, which parseScript's clamp keeps.
bool writeResult(const Session& session, const Answer& answer, int lines) {
    const std::vector<std::string> all = {answer.code, answer.message, answer.value, ""};
    return writeLines(session.work("ovc17.ari"), std::vector<std::string>(all.begin(), all.begin() + lines));
}

// An unreadable script gives false, the same as a script with no matching block.
bool answerFromScript(const Session& session, const std::string& scriptPath) {
    const auto lines = readLines(scriptPath);
    if (!lines) return false;
    for (const Block& b : parseScript(*lines)) {
        if (matches(b, session)) {
            play(b, session);
            return true;
        }
    }
    return false;
}

}  // namespace tarnix::standin
