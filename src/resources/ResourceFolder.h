#pragma once
// Where the data files of src/resources/ (texts by id, picture records) are read from:
// the folder named by VERDANIX_RESOURCE_DIR when set, else this source folder itself.
#include <string>

std::string GetResourceFolder();

// Where the build drew the program's own pictures (laid out as the install folder's "data"
// paths): the folder named by VERDANIX_ART_DIR when set, else the build's art folder. A
// picture the install folder lacks is looked for here.
std::string GetArtFolder();

// Where the build made the program's own sounds (the sound table's files): the folder named by
// VERDANIX_SOUND_DIR when set, else the build's sound folder.
std::string GetSoundFolder();
