#include "interfaces/Image.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <utility>

#include "interfaces/Language.h"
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

// A number of at most ten digits within the limit; false for anything else.
bool ParseNumber(const std::string& text, unsigned long long limit, unsigned long long& value) {
    if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    value = std::strtoull(text.c_str(), nullptr, 10);
    return value <= limit;
}

// The caption field with its "\n" escapes made line breaks.
std::string UnescapeCaption(const std::string& field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 1 < field.size() && field[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += field[i];
        }
    }
    return out;
}

// Reads "id<TAB>module<TAB>width<TAB>height<TAB>path[<TAB>caption[<TAB>size]]" lines; malformed
// lines are skipped.
bool ReadTable(const std::string& path, std::map<BitmapKey, BitmapRecord>& records) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> fields;
        std::stringstream split(line);
        std::string field;
        while (std::getline(split, field, '\t'))
            fields.push_back(field);
        unsigned long long id = 0, width = 0, height = 0, captionSize = 0;
        if (fields.size() < 5 || fields.size() > 7 ||
            (fields.size() == 7 && (!ParseNumber(fields[6], 256, captionSize) || captionSize < 4)) || !ParseNumber(fields[0], 0xFFFFFFFFull, id) || !ParseNumber(fields[2], 65535, width) ||
            !ParseNumber(fields[3], 65535, height) || fields[4].empty())
            continue;
        BitmapRecord record;
        if (fields[1] == "image")
            record.Module = GetBmpInstance();
        else if (fields[1] == "language")
            record.Module = GetTxtInstance();
        else
            continue;
        record.Id = static_cast<DWORD>(id);
        record.Width = static_cast<LONG>(width);
        record.Height = static_cast<LONG>(height);
        record.Path = fields[4];
        if (fields.size() >= 6)
            record.Caption = UnescapeCaption(fields[5]);
        record.CaptionSize = static_cast<int>(captionSize);
        records.emplace(BitmapKey(record.Module, record.Id), record);
    }
    return true;
}

const BitmapTable& LoadedTable() {
    BitmapTable& table = Table();
    if (!table.Loaded) {
        table.Loaded = true;
        ReadTable(GetResourceFolder() + "/Bitmaps.txt", table.Records);
    }
    return table;
}

} // namespace

HINSTANCE GetBmpInstance() {
    static HINSTANCE__ module{};
    return &module;
}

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
    std::map<BitmapKey, BitmapRecord> records;
    if (!ReadTable(path, records))
        return false;
    BitmapTable& table = Table();
    table.Loaded = true;
    table.Records.swap(records);
    return true;
}
