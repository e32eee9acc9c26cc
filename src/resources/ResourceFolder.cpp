#include "resources/ResourceFolder.h"

#include <cstdlib>

std::string GetResourceFolder() {
    if (const char* dir = std::getenv("VERDANIX_RESOURCE_DIR"); dir && *dir)
        return dir;
    // The build compiles this file from its place in the source tree, beside the data files.
    std::string file = __FILE__;
    const std::string::size_type slash = file.find_last_of("/\\");
    return slash == std::string::npos ? std::string(".") : file.substr(0, slash);
}
