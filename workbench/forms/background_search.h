// A search of a large text on a thread of its own, so the window goes on answering: "done" tells
// where the match is (NotFound for none) on the window's thread. A new search or a stop ends
// the one running; the outcome of an ended search is never told.
#pragma once

#include <QObject>
#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace tarnix {

class BackgroundSearch : public QObject {
    Q_OBJECT

public:
    explicit BackgroundSearch(QObject* parent = nullptr) : QObject(parent) {}
    ~BackgroundSearch() override { stop(); }

    // Looks for `needle` in `text` as FindAround does.
    void start(std::shared_ptr<const std::string> text, std::string needle, bool matchCase, std::size_t from,
               bool backwards);
    // Ends the search running, if any, without an answer.
    void stop();
    bool running() const { return running_; }

signals:
    void done(std::size_t found, std::size_t length);

private:
    void finish(unsigned generation, std::size_t found, std::size_t length);

    std::thread worker_;
    std::atomic<bool> stop_{false};
    bool running_ = false;
    unsigned generation_ = 0;  // an outcome counts only for the search that is running
};

}  // namespace tarnix
