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
char* GetMovieInstallDir(char* buffer);
char* GetImagePath(char* buffer, int imageId);
// The per-user data folder, without a trailing backslash.
char* GetUserDataPath(char* buffer);
// The current player-profile name (callers pass 33 bytes); empty means no profile.
void GetCurrentProfile(char* buffer, int size);
bool SetCurrentProfile(const char* name);
// Copies the files matching pattern ("*.*") from source to destination, with sub-folders when
// recursive is true.
bool CopyDirectory(const char* source, const char* destination, const char* pattern, bool recursive);
bool DeleteDirecory(const char* path);
GAMELANGUAGE GetInstallLanguage();
bool IsEnglishInstall();

DWORD GetAccurateTickCount();
ULONGLONG GetVeryAccurateTickCount();
ULONGLONG GetNSecHz();
DWORD GetGlobalFrameTickCount();
void SetGlobalFrameTickCount(DWORD ticks);

// 0 to n - 1 (0 when n <= 0).
int random(int n);
void randomize();
void randomize(unsigned seed);
// A float from 0 up to (not including) 1.
float rn();
// The angle in degrees of the direction (x, y), from 0 up to 360.
float Angle360(float x, float y);

HWND GetMainHWND();
void SetMainHWND(HWND window);
void SetDisplayAssertShouldShow(bool show);
bool GetDisplayAssertShouldShow();

std::wstring StringToWString(const std::string& text);
bool IsEqualGuid(const GUID* a, const GUID* b);
