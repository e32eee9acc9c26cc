#pragma once
// What the parts of the display library share among themselves.
#include <string>

#include <boost/function.hpp>

#include "interfaces/Display.h"
#include "libs/display/MemoryDevice.h"

namespace displaylib {

// Calls f for every live device resource, in the order they were made. Resources deleted by
// an earlier call are skipped; resources made during the walk are not visited.
void ForEachDeviceResource(const boost::function<void(CDeviceResource*)>& f);

// The device of the current display, null without one.
CMemoryDevice* CurrentDevice();

// The native path of a Windows-style path (backslashes become slashes).
std::string NativePath(const std::string& path);

// The size and format of a picture file (DDS, TGA, BMP or PNG) held in memory, from its
// header; false when the bytes are not one of those or are cut short.
struct PictureInfo {
    UINT Width = 0;
    UINT Height = 0;
    D3DFORMAT Format = D3DFMT_A8R8G8B8;
    UINT Levels = 1;
};
bool ReadPictureInfo(const BYTE* data, size_t size, PictureInfo& info);
// A DDS header as the loaders keep it.
DDS_HEADER MakeDdsHeader(UINT width, UINT height, D3DFORMAT format, UINT levels);
D3DFORMAT DdsFormat(const DDS_HEADER& header);

// The size of a picture by id, from the picture source when one is set.
bool PictureSize(DWORD pictureId, HINSTANCE module, UINT& width, UINT& height);

} // namespace displaylib
