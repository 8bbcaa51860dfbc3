// Follows a file that another program is writing: looks at it every 150 ms while started, and
// tells what was added at its end ("grew"), or that it was written anew from the start
// ("rewritten", with its whole bytes). A missing file is waited for.
#pragma once

#include <QObject>
#include <QTimer>
#include <string>

namespace tarnix {

class FileFollower : public QObject {
    Q_OBJECT

public:
    explicit FileFollower(QObject* parent = nullptr);

    // Follows `path` from its start: the first look tells all of it as grown.
    void follow(const std::string& path);
    void stopFollowing();
    bool following() const { return !path_.empty(); }
    const std::string& path() const { return path_; }
    // Looks at the file only while resumed (a hidden view need not).
    void resume();
    void pause() { timer_.stop(); }
    // Looks now.
    void look();

signals:
    void grew(std::string_view more);
    // The receiver may take the bytes.
    void rewritten(std::string& whole);

private:
    void told(std::string_view bytes);

    std::string path_;
    QTimer timer_;
    std::size_t offset_ = 0;  // how much of the file has been told
    std::string tail_;        // its last bytes told, to notice a file written anew
};

}  // namespace tarnix
