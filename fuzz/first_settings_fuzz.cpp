// The first settings file of a per-user program folder: whatever the folder's name, the file
// either names it exactly (kbpath reads back byte for byte, the demo's task and knowledge base
// beside it) or is refused with a Failure; it never names another folder.
#include "errors.h"
#include "fuzz_support.h"
#include "platform.h"
#include "program_folder.h"

namespace {

using namespace tarnix;
using namespace tarnix::fuzz;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static ScratchFolder scratch;
    const std::string file = scratch.fresh() + "Ordo.ini";
    const std::string kbPath(reinterpret_cast<const char*>(data), size);
    try {
        WriteFirstSettings(file, kbPath);
    } catch (const Failure&) {
        return 0;
    }
    if (platform::profileRead(file, "Files", "kbpath", "") != kbPath)
        fail("the settings name the folder given", "folder: " + shown(kbPath));
    if (platform::profileRead(file, "Files", "currentTask", "") != "task2.tsk" ||
        platform::profileRead(file, "Files", "currKb", "") != "Kb1")
        fail("the demo's task and knowledge base are named", "folder: " + shown(kbPath));
    return 0;
}
