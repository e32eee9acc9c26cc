/*
 * Each folder is looked up afresh on every call: an environment variable first, where an empty
 * value counts as unset, then a path compiled in by the build.
 */
#include "resources/ResourceFolder.h"

#include <cstdlib>

std::string GetResourceFolder() {
    if (const char* dir = std::getenv("VERDANIX_RESOURCE_DIR"); dir && *dir)
        return dir;
    // The build names the source folder that holds the data files.
    return VERDANIX_RESOURCE_SOURCE_DIR;
}

std::string GetArtFolder() {
    if (const char* dir = std::getenv("VERDANIX_ART_DIR"); dir && *dir)
        return dir;
#ifdef VERDANIX_ART_BUILD_DIR
    return VERDANIX_ART_BUILD_DIR;
#else
    // No build folder was compiled in, so the caller gets an empty path.
    return {};
#endif
}

std::string GetSoundFolder() {
    if (const char* dir = std::getenv("VERDANIX_SOUND_DIR"); dir && *dir)
        return dir;
#ifdef VERDANIX_SOUND_BUILD_DIR
    return VERDANIX_SOUND_BUILD_DIR;
#else
    return {};
#endif
}
