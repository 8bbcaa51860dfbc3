/*
 * Stores the recent projects as one string list under a single user-settings key. Each change
 * reads the whole list, edits it and writes it back. The menu is rebuilt from the stored list
 * every time it is filled, so it never keeps a copy of its own.
 */
#include "recent_projects.h"

#include <QMenu>
#include <QStringList>
#include <algorithm>

#include "project.h"
#include "qt_text.h"
#include "user_settings.h"

namespace tarnix {
namespace {

const QString RecentProjectsKey = QStringLiteral("recentProjects");

// Overwrites the whole stored list. An empty vector stores an empty list.
void keep(const std::vector<std::string>& paths)
{
    QStringList list;
    for (const std::string& path : paths)
        list << toQt(path);
    UserSettings().setValue(RecentProjectsKey, list);
}

}  // namespace

std::vector<std::string> RecentProjects()
{
    std::vector<std::string> paths;
    for (const QString& path : UserSettings().value(RecentProjectsKey).toStringList())
        paths.push_back(fromQt(path));
    return paths;
}

void KeepRecentProject(const std::string& path) { keep(WithRecentFirst(RecentProjects(), path)); }

void ForgetRecentProject(const std::string& path)
{
    std::vector<std::string> recent = RecentProjects();
    // Removes every entry equal to `path`. When `path` is absent, the same list is written back
    // unchanged.
    recent.erase(std::remove(recent.begin(), recent.end(), path), recent.end());
    keep(recent);
}

void FillRecentProjectsMenu(QMenu* menu, const std::function<void(const std::string&)>& open)
{
    menu->clear();
    int number = 0;
    for (const std::string& path : RecentProjects()) {
        ++number;
        QString caption = toQt(path);
        // A '&' in a path is doubled so that it shows literally. The leading "&%1" makes the
        // item's number its mnemonic: the third project reads "&3 path".
        caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* item = menu->addAction(QStringLiteral("&%1 %2").arg(number).arg(caption));
        item->setObjectName(QStringLiteral("RecentProject%1").arg(number));
        // The action belongs to `menu`, so `menu->clear()` on the next fill deletes it with its
        // connection. Refilling the menu therefore never stacks handlers.
        QObject::connect(item, &QAction::triggered, menu, [open, path] { open(path); });
    }
    menu->setEnabled(number > 0);
}

}  // namespace tarnix
