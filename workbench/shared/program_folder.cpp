/*
 * When the program's own folder cannot be written, ChooseProgramFolder picks a per-user folder and
 * calls PreparePerUserProgramFolder. That call creates the folder, links the engine programs into
 * it, copies the demo project once and writes a first settings file; only then is the platform
 * layer pointed at the folder. Each step leaves what is already there alone, so a later start
 * redoes only what is missing. Every failure throws Failure naming the path.
 */
#include "program_folder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "errors.h"
#include "platform/platform.h"
#include "settings.h"
#include "text_file.h"

namespace tarnix {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void cannotMake(const fs::path& path, const std::error_code& error)
{
    throw Failure("Cannot prepare the per-user program folder: \"" + platform::utf8ToCp1251(path.string()) +
                  "\": " + error.message());
}

void linkEngines(const fs::path& folder, const fs::path& engines)
{
    std::error_code error;
    for (const fs::directory_entry& engine : fs::directory_iterator(engines, error)) {
        const fs::path link = folder / engine.path().filename();
        // A link left by an older install that points nowhere now is made anew; a real file of
        // the user's is left alone.
        if (fs::is_symlink(fs::symlink_status(link)) && !fs::exists(link))
            fs::remove(link);
        // Anything now at the link's place, even a link to somewhere else, keeps this engine from
        // being linked.
        if (fs::symlink_status(link).type() != fs::file_type::not_found)
            continue;
        fs::create_symlink(fs::absolute(engine.path()).lexically_normal(), link, error);
        if (error)
            cannotMake(link, error);
    }
    // Only opening the engines folder sets this here, since a failed link has already thrown.
    if (error)
        cannotMake(engines, error);
}

// The copy is the user's from then on: folders and files writable, whatever the installed
// modes. It is made beside its place and moved there whole, so a start that fails half-way
// leaves no half copy that a later start would take for the user's.
void copyDemo(const fs::path& demo, const fs::path& copy)
{
    const fs::path part = copy.string() + ".part";
    std::error_code error;
    // A part left by an earlier failed start is removed first.
    fs::remove_all(part, error);
    fs::create_directories(part, error);
    fs::recursive_directory_iterator entry(demo, error);
    // Stops at the first error. Each target keeps its path below the demo, so <demo>/Kb1/x.rul
    // becomes <copy>.part/Kb1/x.rul.
    for (; !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
        const fs::path target = part / fs::relative(entry->path(), demo);
        if (entry->is_directory())
            fs::create_directories(target, error);
        else if (fs::copy_file(entry->path(), target, error))
            fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, error);
    }
    if (!error)
        fs::rename(part, copy, error);
    if (error)
        cannotMake(copy, error);
}

#ifndef _WIN32
std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}
#endif

}  // namespace

void PreparePerUserProgramFolder(const std::string& folder, const InstalledFiles& installed,
                                 const std::string& demoCopy)
{
    std::error_code error;
    fs::create_directories(folder, error);
    if (error)
        cannotMake(folder, error);
    linkEngines(folder, installed.engines);
    // Anything at demoCopy, even a link, counts as the user's copy and is left as it is.
    if (fs::symlink_status(demoCopy, error).type() == fs::file_type::not_found)
        copyDemo(installed.demo, demoCopy);
    const fs::path settings = fs::path(folder) / SettingsFileName;
    // An existing settings file is the user's and stays unchanged.
    if (fs::symlink_status(settings, error).type() != fs::file_type::not_found)
        return;
    std::string kbPath = platform::utf8ToCp1251(demoCopy);
    // The project folder is given with a trailing '/', so /home/u/Tarnix/demo becomes
    // /home/u/Tarnix/demo/.
    if (kbPath.empty() || kbPath.back() != '/')
        kbPath += '/';
    WriteFirstSettings(platform::utf8ToCp1251(settings.string()), kbPath);
}

void WriteFirstSettings(const std::string& file, const std::string& kbPath)
{
    const std::pair<const char*, std::string> keys[] = {
        {"kbpath", kbPath}, {"currKb", "Kb1"}, {"currentTask", "task2.tsk"}, {"rusource", "KbMovem1.rul"}};
    // Each key is read back after it is written. A write that fails, or a value that reads back
    // differently, throws, naming the key, the value and the file.
    for (const auto& [key, value] : keys)
        if (!platform::profileWrite(file, "Files", key, value) || platform::profileRead(file, "Files", key, "") != value)
            throw Failure("Cannot write \"" + std::string(key) + "=" + value + "\" into the settings file \"" + file + "\"");
}

void ChooseProgramFolder()
{
#ifndef _WIN32
    // A writable own folder is used as it is. On Windows the whole choice is skipped.
    if (platform::fileWritable(platform::programDir()))
        return;
    const std::string own = platform::programDirSystemName();
    const std::string home = environment("HOME");
    std::string data = environment("XDG_DATA_HOME");
    // XDG_DATA_HOME counts only as an absolute path. With HOME=/home/u and no such variable, the
    // folder is /home/u/.local/share/tarnix/.
    if (data.empty() || data.front() != '/')
        data = home + "/.local/share";
    const std::string folder = data + "/tarnix/";
    PreparePerUserProgramFolder(folder, {own + TARNIX_ENGINES_FROM_PROGRAM, own + TARNIX_DEMO_FROM_PROGRAM},
                                home + "/Tarnix/demo");
    // This runs only after the folder is ready, so a throw above leaves the program folder
    // unchanged.
    platform::overrideProgramDir(folder);
#endif
}

}  // namespace tarnix
