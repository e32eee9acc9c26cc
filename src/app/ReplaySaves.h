#pragma once
// The root's direct replay saves: the quick replays under their fixed names (162, 163) and the
// automatic replay under a time-stamped name (192), written by the save-replay screen without
// showing it.
#include <string>

class CAppShell;
class CShell;

// The automatic replay's stamp of a local time: "%Y-%m-%d %I_%M_%S%p" on an English install,
// else "%Y-%m-%d %H_%M_%S".
std::string ReplayTimeStamp(int year, int month, int day, int hour, int minute, int second, bool english);

CShell* SaveQuickReplay(CAppShell& root, int nameTextId);
CShell* SaveAutomaticReplay(CAppShell& root);
