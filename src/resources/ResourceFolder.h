#pragma once
// Where the data files of src/resources/ (texts by id, picture records) are read from:
// the folder named by VERDANIX_RESOURCE_DIR when set, else this source folder itself.
#include <string>

std::string GetResourceFolder();
