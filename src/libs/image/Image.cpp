/*
 * Finds bitmap records by module handle and id in a table read from a text file. The first lookup
 * fills the one shared table from the resource folder, unless LoadBitmapTable has filled it
 * before; later lookups only search the map. The size and path queries go through FindBitmap, so
 * they share its default module and its answer for unknown ids.
 */
#include "interfaces/Image.h"

#include <fstream>
#include <map>
#include <utility>

#include "interfaces/Language.h"
#include "libs/image/PictureTable.h"
#include "resources/ResourceFolder.h"

namespace {

using BitmapKey = std::pair<HINSTANCE, DWORD>;

struct BitmapTable {
    bool Loaded = false;
    std::map<BitmapKey, BitmapRecord> Records;
};

BitmapTable& Table() {
    static BitmapTable table;
    return table;
}

// Reads the table's lines (see PictureTable.h); malformed lines and unknown modules are skipped.
bool ReadTable(const std::string& path, std::map<BitmapKey, BitmapRecord>& records) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::string line;
    image::PictureTableLine entry;
    while (std::getline(in, line)) {
        if (!image::ParsePictureTableLine(line, entry))
            continue;
        BitmapRecord record;
        // The module names become handles here because both modules may use the same id, and the
        // handle keeps their records apart.
        if (entry.Module == "image")
            record.Module = GetBmpInstance();
        else if (entry.Module == "language")
            record.Module = GetTxtInstance();
        else
            continue;
        record.Id = static_cast<DWORD>(entry.Id);
        record.Width = static_cast<LONG>(entry.Width);
        record.Height = static_cast<LONG>(entry.Height);
        record.Path = entry.Path;
        record.Caption = entry.Caption;
        record.CaptionSize = entry.CaptionSize;
        // emplace keeps a record that is already there, so the first line of a repeated module and
        // id wins.
        records.emplace(BitmapKey(record.Module, record.Id), record);
    }
    return true;
}

const BitmapTable& LoadedTable() {
    BitmapTable& table = Table();
    if (!table.Loaded) {
        // Set before the read, so that a missing file is not tried again at each lookup.
        table.Loaded = true;
        ReadTable(GetResourceFolder() + "/Bitmaps.txt", table.Records);
    }
    return table;
}

} // namespace

// The handle is the address of a static object, unique and unchanged for the whole run, which lets
// it serve as a map key.
HINSTANCE GetBmpInstance() {
    static HINSTANCE__ module{};
    return &module;
}

// A null module means the image module. The returned pointer leads into the shared table and is no
// longer valid after a successful LoadBitmapTable.
const BitmapRecord* FindBitmap(HINSTANCE module, DWORD id) {
    const BitmapTable& table = LoadedTable();
    const auto it = table.Records.find(BitmapKey(module ? module : GetBmpInstance(), id));
    return it == table.Records.end() ? nullptr : &it->second;
}

bool GetBitmapSize(HINSTANCE module, DWORD id, SIZE* size) {
    const BitmapRecord* record = FindBitmap(module, id);
    if (!record || !size)
        return false;
    size->cx = record->Width;
    size->cy = record->Height;
    return true;
}

std::string GetBitmapPath(HINSTANCE module, DWORD id) {
    const BitmapRecord* record = FindBitmap(module, id);
    return record ? record->Path : std::string();
}

bool LoadBitmapTable(const char* path) {
    if (!path)
        return false;
    // Reading into a local map leaves the current records in place when the file can't be opened.
    std::map<BitmapKey, BitmapRecord> records;
    if (!ReadTable(path, records))
        return false;
    BitmapTable& table = Table();
    table.Loaded = true;
    table.Records.swap(records);
    return true;
}
