#pragma once
// The image library: pictures by numeric id, as records of the file under the install folder's
// "data" folder and its size. Nothing is decoded here; the display library loads the file.
//
// The records come from "Bitmaps.txt" of the resources folder (see Language.h): each line is
// "id<TAB>module<TAB>width<TAB>height<TAB>path", module being "image" (GetBmpInstance) or
// "language" (GetTxtInstance), path relative to the install folder ("data\bitmaps\x.png").
// Two more fields may follow: a caption, the words drawn over the picture (for buttons that
// are only a picture: what the button does; "\n" in it breaks the line), and the caption's
// size in pixels (when absent, one that fits the picture's height).
#include <string>

#include "platform/WinTypes.h"

struct BitmapRecord {
    DWORD Id = 0;
    HINSTANCE Module = nullptr;
    LONG Width = 0;
    LONG Height = 0;
    std::string Path; // relative to the install folder, Windows-style
    std::string Caption; // drawn over the picture; empty for none
    int CaptionSize = 0; // pixels; 0: from the picture's height
};

// The image library's module handle for picture ids.
HINSTANCE GetBmpInstance();

// The record of a picture id in a module (null module: the image library's); null when unknown.
const BitmapRecord* FindBitmap(HINSTANCE module, DWORD id);
bool GetBitmapSize(HINSTANCE module, DWORD id, SIZE* size);
// The picture's path relative to the install folder; empty when unknown.
std::string GetBitmapPath(HINSTANCE module, DWORD id);

// Loads the records from a file, replacing them; false (keeping the old ones) when unreadable.
bool LoadBitmapTable(const char* path);
