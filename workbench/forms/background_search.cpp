/*
 * Runs FindAround on a worker thread and posts the outcome back through the event loop to finish.
 * A generation number, raised on each start and on each stop of a running search, lets finish drop
 * outcomes of searches already ended.
 */
#include "background_search.h"

#include "output_text.h"

namespace tarnix {

void BackgroundSearch::start(std::shared_ptr<const std::string> text, std::string needle, bool matchCase,
                             std::size_t from, bool backwards)
{
    // Ending the earlier search joins its thread, so worker_ can take the new one.
    stop();
    running_ = true;
    const unsigned generation = ++generation_;
    worker_ = std::thread([this, text = std::move(text), needle = std::move(needle), matchCase, from, backwards,
                           generation] {
        const std::size_t found = FindAround(*text, needle, matchCase, from, backwards, &stop_);
        QMetaObject::invokeMethod(
            this, [this, generation, found, length = needle.size()] { finish(generation, found, length); },
            Qt::QueuedConnection);
    });
}

void BackgroundSearch::finish(unsigned generation, std::size_t found, std::size_t length)
{
    // An outcome queued before a stop or a newer start arrives here and is dropped.
    if (generation != generation_ || !running_)
        return;
    running_ = false;
    if (worker_.joinable())
        worker_.join();
    emit done(found, length);
}

void BackgroundSearch::stop()
{
    if (worker_.joinable()) {
        stop_ = true;
        worker_.join();
        stop_ = false;
    }
    if (running_) {
        running_ = false;
        ++generation_;
    }
}

}  // namespace tarnix
