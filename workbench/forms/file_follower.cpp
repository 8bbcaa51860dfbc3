#include "file_follower.h"

#include "errors.h"
#include "platform/platform.h"
#include "text_file.h"

namespace tarnix {
namespace {

// How often the file is looked at: new lines show within 0.2 s.
constexpr int LookMs = 150;
// How many of the last bytes told are compared with the file's, to notice it written anew.
constexpr std::size_t Overlap = 64;

}  // namespace

FileFollower::FileFollower(QObject* parent) : QObject(parent)
{
    timer_.setInterval(LookMs);
    connect(&timer_, &QTimer::timeout, this, &FileFollower::look);
}

void FileFollower::follow(const std::string& path)
{
    path_ = path;
    offset_ = 0;
    tail_.clear();
}

void FileFollower::stopFollowing()
{
    path_.clear();
    timer_.stop();
}

void FileFollower::resume()
{
    if (!following())
        return;
    look();
    timer_.start();
}

void FileFollower::told(std::string_view bytes)
{
    offset_ += bytes.size();
    tail_ += bytes.substr(bytes.size() - std::min(bytes.size(), Overlap));
    tail_.erase(0, tail_.size() - std::min(tail_.size(), Overlap));
}

// What was written since is told. A file that got shorter, or whose last bytes told so far
// changed, was written anew (by another run): it is read again whole.
void FileFollower::look()
{
    if (!following())
        return;
    const auto more = loadFileBytesFrom(path_, offset_ - tail_.size());
    const bool anew = more && std::string_view(*more).substr(0, tail_.size()) != tail_;
    if (!more || anew) {
        if (!platform::fileExists(path_))
            return;
        std::string whole;
        try {
            whole = loadFileBytes(path_);
        } catch (const Failure&) {  // it is being replaced: the next look reads it
            return;
        }
        offset_ = 0;
        tail_.clear();
        told(whole);
        emit rewritten(whole);
        return;
    }
    if (more->size() == tail_.size())
        return;
    const std::string_view added = std::string_view(*more).substr(tail_.size());
    told(added);
    emit grew(added);
}

}  // namespace tarnix
