// The projects opened last, latest first, kept per user (not in "Ordo.ini"), and the menu that
// offers them.
#pragma once

#include <functional>
#include <string>
#include <vector>

class QMenu;

namespace tarnix {

std::vector<std::string> RecentProjects();
// `path` becomes the latest (at most eight are kept).
void KeepRecentProject(const std::string& path);
void ForgetRecentProject(const std::string& path);

// Fills `menu` with one item a project, "&1 path" ..., each calling `open` with its path; the
// menu is disabled when there are none.
void FillRecentProjectsMenu(QMenu* menu, const std::function<void(const std::string&)>& open);

}  // namespace tarnix
