#pragma once
// Free functions of the utilities library: folders, the player profile, tick counts, random
// numbers and small conversions.
#include <string>

#include "platform/WinTypes.h"

enum GAMELANGUAGE {
    LANGUAGE_ENGLISH = 0,
    LANGUAGE_FRENCH = 1,
    LANGUAGE_GERMAN = 2,
    LANGUAGE_ITALIAN = 3,
    LANGUAGE_SPANISH = 4,
};

// Finds the install folder (VERDANIX_INSTALL_DIR, else "install" beside the program); false
// when it does not exist.
bool SetInstallDir();
// The install folder with a trailing backslash, as a Windows-style path.
char* GetInstallDir(char* buffer);
// Buffers take MAX_PATH characters. A folder too long for that is cut to MAX_PATH - 1
// characters, so that every path built on it is over-long and fails clearly.
// The movies folder: "Movies\" in the install folder.
char* GetMovieInstallDir(char* buffer);
// The picture of an image id: "Images\<id>.bmp" in the install folder.
char* GetImagePath(char* buffer, int imageId);
// The per-user data folder, without a trailing backslash.
char* GetUserDataPath(char* buffer);
// The current player-profile name (callers pass 33 bytes); empty means no profile. Kept in
// HKEY_CURRENT_USER "Software\Quorvane\Verdanix\Users", text value "CurrentProfile".
void GetCurrentProfile(char* buffer, int size);
// false for a null name or one longer than 32 characters.
bool SetCurrentProfile(const char* name);
// Copies the files matching pattern ("*.*") from source to destination (created when
// missing), with sub-folders when recursive is true. Files already at the destination are
// kept, not overwritten. False when the source is missing or a copy failed.
bool CopyDirectory(const char* source, const char* destination, const char* pattern, bool recursive);
// Removes a folder with everything in it. Refuses the file-system root, the install folder,
// the user data folder itself and the home folder.
bool DeleteDirecory(const char* path);
GAMELANGUAGE GetInstallLanguage();
bool IsEnglishInstall();

DWORD GetAccurateTickCount();
ULONGLONG GetVeryAccurateTickCount();
ULONGLONG GetNSecHz();
DWORD GetGlobalFrameTickCount();
void SetGlobalFrameTickCount(DWORD ticks);

// One seeded generator behind all three: the same seed gives the same sequence.
// 0 to n - 1 (0 when n <= 0).
int random(int n);
// Seeds from the platform clock (so a virtual clock gives a repeatable run).
void randomize();
void randomize(unsigned seed);
// A float from 0 up to (not including) 1.
float rn();
// The heading of the direction (a, b) in radians, from 0 up to 2 pi: atan2(a, b), the same
// measure as APosition::Angle180 and the renderer's heading.
float Angle360(float a, float b);

HWND GetMainHWND();
void SetMainHWND(HWND window);
void SetDisplayAssertShouldShow(bool show);
bool GetDisplayAssertShouldShow();

std::wstring StringToWString(const std::string& text);
bool IsEqualGuid(const GUID* a, const GUID* b);
