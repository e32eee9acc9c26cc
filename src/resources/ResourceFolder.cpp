#include "resources/ResourceFolder.h"

#include <cstdlib>

std::string GetResourceFolder() {
    if (const char* dir = std::getenv("VERDANIX_RESOURCE_DIR"); dir && *dir)
        return dir;
    // The build names the source folder that holds the data files.
    return VERDANIX_RESOURCE_SOURCE_DIR;
}
