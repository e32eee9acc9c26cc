// The golfer's look: the feature table and the item catalogue of the install folder (read as
// outside input), the look each golfer keeps, and the drawn body's record made from it.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <vector>

#include "interfaces/Body.h"
#include "interfaces/CreatePlayerEngine.h"
#include "interfaces/DebugStrings.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/GolferData.h"
#include "interfaces/GolferLook.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/PlayerRecords.h"
#include "interfaces/UtilFunctions.h"
#include "libs/engine/ClubShape.h"
#include "libs/engine/GolferDraw.h"
#include "libs/engine/Scene3D.h"
#include "platform/Clock.h"
#include "platform/Files.h"

namespace {

// Turns slider values and worn items into the golfer that is drawn. The two text tables are read
// on first need into one shared LookTables, and the catalogue queries answer from it by index or
// by asset id. UpdateCRaPStates changes a golfer's GolferLookData and then calls ApplyGolferLook,
// which works out sizes, colours and pieces, writes them to the body record and hands that to the
// body. DrawGolferFramed reads the same record, so a changed look shows there only once
// ApplyGolferLook has run. It queues a corner source that makes its triangles when its corners are
// first asked for.
constexpr int LookMaxCategory = 29;
// A count, where LookMaxCategory is the highest value itself: sub-categories run from 0 to 24,
// categories from 0 to 29.
constexpr int LookMaxSubCategories = 25;
constexpr int LookMaxEntries = 64;
constexpr int LookMaxStates = 32;
constexpr int LookMaxWords = 12;
constexpr std::size_t LookMaxName = 64;
constexpr int LookMaxPrice = 1000000;
constexpr int LookMaxAsset = 100000;

// One slider of the feature table. States above 0 means that many fixed steps; 0 means a smooth
// slider whose words are spread evenly over its range. Default lies in 0 to 1 and stands in when a
// golfer's own value is out of range.
struct LookFeatureRow {
    bool Known = false;
    int States = 0;
    bool Slow = false;
    float Default = 0.5f;
    std::vector<std::string> Words;
};

// One catalogue line. Asset is the id unique over the whole catalogue, Slot the place it is worn,
// and a second item in the same slot replaces the first. Kind1 and Kind2 are -1 where the item
// gives no upgrade.
struct LookItem {
    int Asset = 0;
    short Slot = 0;
    int Price = 0;
    int Sponsor = 11;
    COLORREF Colour = 0;
    int Shape = 0;
    int Kind1 = -1, Value1 = 0, Kind2 = -1, Value2 = 0;
    std::string Motion;
    std::string Name;
};

struct LookSubCategory {
    std::string Name;
    std::vector<LookItem> Items;
};

// What both readers fill. Categories holds the items by category, sub-category and entry; Assets
// is the way back from an asset id to those three numbers. The two must be replaced together, or
// an id would lead to another item.
struct LookTables {
    LookFeatureRow Features[LookFeatureCount + 1];
    std::map<int, std::vector<LookSubCategory>> Categories;
    // Positions and not pointers, so they stay right while the item lists grow and when the
    // finished maps are moved into place.
    struct Where {
        int Category, Sub, Entry;
    };
    std::map<int, Where> Assets;
    bool FeaturesRead = false;
    bool CatalogueRead = false;
};

LookTables& Tables() {
    static LookTables tables;
    return tables;
}

// Keyed by the golfer's address and held in a std::map, so a reference to one golfer's look stays
// good while looks for others are added. An entry lasts until DropGolferLookData is called.
std::map<const CPlayer*, GolferLookData>& LookOfGolfers() {
    static std::map<const CPlayer*, GolferLookData> looks;
    return looks;
}

// Bodies registered to a golfer through RegisterLookBody. Both sides are bare pointers: the map
// owns neither, and an entry stays until the body is registered again with a null golfer.
std::map<const BodyC*, CPlayer*>& LookBodies() {
    static std::map<const BodyC*, CPlayer*> bodies;
    return bodies;
}

int LookStateUpdates = 0;
// The motion named by the last item put on that had one, with its g or f prefix. An item without a
// motion leaves the earlier name standing.
std::string LookTriggeredMotion;

void LookLog(const char* name, int line, const char* why) {
    TypedDebugStrings::GetInstance()->Log(0, "%s line %d skipped: %s\n", name ? name : "?", line, why);
}

// Keeps empty fields, since the readers check the exact number of parts. std::getline gives
// nothing after a final separator, so that last empty field is added by hand: "a||" gives "a", ""
// and "". An empty line gives no parts at all.
std::vector<std::string> LookSplit(const std::string& line, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(line);
    while (std::getline(in, part, separator))
        parts.push_back(part);
    if (!line.empty() && line.back() == separator)
        parts.emplace_back();
    return parts;
}

// The whole text must be the number: strtol has to stop at the end, so "12x" and "-" fail. An
// overflowing value comes back as the limit of long and falls to the range check. On failure out
// keeps its old value.
bool LookInt(const std::string& text, int low, int high, int& out) {
    if (text.empty() || text.size() > 11)
        return false;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (*end != '\0' || value < low || value > high)
        return false;
    out = static_cast<int>(value);
    return true;
}

// Valid UTF-8 of printable characters, within the length.
bool LookName(const std::string& text) {
    if (text.empty() || text.size() > LookMaxName)
        return false;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if (c < 0x20 || c == 0x7F)
                return false;
            ++i;
            continue;
        }
        // The lead byte tells how many bytes follow, 1 to 3; a stray continuation byte gives 0 and
        // fails. The length test comes before the loop below reads those bytes, so a name cut off
        // in the middle of a character is refused.
        const std::size_t extra = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : 0;
        if (extra == 0 || i + extra >= text.size())
            return false;
        for (std::size_t k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        i += extra + 1;
    }
    return true;
}

bool LookLoaded = false;
std::mutex LookLoadMutex;

// LookLoaded is set before the reading, so an absent file is logged once and not tried again at
// every query. The lock is held while the readers run and a std::mutex cannot be locked twice by
// one thread, so a reader must not call LookFeature, LookFind or anything else that loads the
// tables.
void LoadLookTablesOnce() {
    std::lock_guard<std::mutex> lock(LookLoadMutex);
    if (LookLoaded)
        return;
    LookLoaded = true;
    {
        char install[MAX_PATH] = {};
        GetInstallDir(install);
        for (const auto& [file, reader] :
             {std::pair{"\\data\\CreatePlayer\\features.txt", &ReadFeatureTable},
              std::pair{"\\data\\CreatePlayer\\catalogue.txt", &ReadItemCatalogue}}) {
            std::string text;
            const std::string path = std::string(install) + file;
            if (platform::ReadWholeFile(path, text, 1u << 20))
                reader(text, path.c_str());
            else
                TypedDebugStrings::GetInstance()->Log(0, "%s could not be read: no looks\n", path.c_str());
        }
    }
}

// Null both for a number that is no feature and for a feature the table did not give; callers then
// use 0.5, no words or no states.
const LookFeatureRow* LookFeature(int feature) {
    LoadLookTablesOnce();
    const int index = LookFeatureIndex(feature);
    if (index < 0 || !Tables().Features[index].Known)
        return nullptr;
    return &Tables().Features[index];
}

// The one bounds check for the catalogue: any index out of range gives null. The pointer leads
// into the tables and ends when the catalogue is read again, so use it at once and don't keep it.
const LookItem* LookFind(int category, int sub, int entry) {
    LoadLookTablesOnce();
    auto it = Tables().Categories.find(category);
    if (it == Tables().Categories.end() || sub < 0 || sub >= static_cast<int>(it->second.size()))
        return nullptr;
    const std::vector<LookItem>& items = it->second[static_cast<std::size_t>(sub)].Items;
    return entry >= 0 && entry < static_cast<int>(items.size()) ? &items[static_cast<std::size_t>(entry)] : nullptr;
}

const LookItem* LookFindAsset(int asset) {
    LoadLookTablesOnce();
    auto it = Tables().Assets.find(asset);
    return it == Tables().Assets.end() ? nullptr : LookFind(it->second.Category, it->second.Sub, it->second.Entry);
}

// The golfer create-a-player works on: the front-end golfer.
CPlayer* LookCurrentGolfer() { return PlayerCommand().GetPlayer(); }

// A registered body gives its golfer. Any other body counts only if it is the body of the
// front-end golfer; else the answer is null and the callers change nothing.
CPlayer* LookGolferOf(BodyC* body) {
    if (!body)
        return nullptr;
    auto it = LookBodies().find(body);
    if (it != LookBodies().end())
        return it->second;
    CPlayer* current = LookCurrentGolfer();
    return current && current->GetBody() == body ? current : nullptr;
}

// A stored value outside 0 to 1 counts as not set and gives the table's default. A NaN fails both
// comparisons and goes the same way. A number that is no feature gives 0.5.
float LookValue(const GolferLookData& look, int feature) {
    const int index = LookFeatureIndex(feature);
    if (index < 0)
        return 0.5f;
    const float value = look.Features[static_cast<std::size_t>(index)];
    if (value >= 0.0f && value <= 1.0f)
        return value;
    const LookFeatureRow* row = LookFeature(feature);
    return row ? row->Default : 0.5f;
}

// The equip slot's asset to the kernel's golfer data for the create-a-player golfer.
void LookMirrorSlot(CPlayer* golfer, short slot, int asset) {
    CGolferData* data = CGolfKernel::GetKernel() ? CGolfKernel::GetKernel()->GolferData() : nullptr;
    if (!data || !golfer || golfer != LookCurrentGolfer())
        return;
    data->EquipAsset(data->GetFEUser(), slot, asset);
}

// Mixes each colour byte by itself, so no carry runs from one channel into the next. With t = 0.5,
// bytes 0x18 and 0xE8 give 24 + 208 * 0.5 = 128, which is 0x80. Clamping t keeps the result within
// a byte.
COLORREF LookMix(COLORREF a, COLORREF b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    auto channel = [&](int shift) {
        const float x = static_cast<float>((a >> shift) & 0xFF), y = static_cast<float>((b >> shift) & 0xFF);
        return static_cast<COLORREF>(std::lround(x + (y - x) * t)) << shift;
    };
    return channel(0) | channel(8) | channel(16);
}

} // namespace

// ---------------------------------------------------------------------------------------
// Readers

bool ReadFeatureTable(const std::string& text, const char* name) {
    LookTables fresh;
    std::istringstream in(text);
    std::string line;
    int number = 0, read = 0;
    while (std::getline(in, line)) {
        ++number;
        // Without this a file with Windows line ends would leave a carriage return on the last
        // word, and LookName would refuse every such line.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        const std::vector<std::string> parts = LookSplit(line, '|');
        int feature = 0, states = 0, slow = 0, def = 0;
        if (parts.size() != 6 || parts[0] != "F" || !LookInt(parts[1], 0, 2000, feature) ||
            LookFeatureIndex(feature) < 0 || !LookInt(parts[2], 0, LookMaxStates, states) ||
            !LookInt(parts[3], 0, 1, slow) || !LookInt(parts[4], 0, 100, def)) {
            LookLog(name, number, "not a feature line");
            continue;
        }
        LookFeatureRow& row = fresh.Features[LookFeatureIndex(feature)];
        // The first good line for a feature wins. A line refused for its words does not set Known,
        // so a later line may still give that feature.
        if (row.Known) {
            LookLog(name, number, "feature given twice");
            continue;
        }
        std::vector<std::string> words = LookSplit(parts[5], ';');
        if (words.empty() || static_cast<int>(words.size()) > LookMaxWords ||
            !std::all_of(words.begin(), words.end(), LookName)) {
            LookLog(name, number, "bad words");
            continue;
        }
        row.Known = true;
        row.States = states;
        row.Slow = slow != 0;
        row.Default = static_cast<float>(def) / 100.0f;
        row.Words = std::move(words);
        ++read;
    }
    if (read == 0)
        return false;
    std::copy(std::begin(fresh.Features), std::end(fresh.Features), std::begin(Tables().Features));
    Tables().FeaturesRead = true;
    return true;
}

bool ReadItemCatalogue(const std::string& text, const char* name) {
    std::map<int, std::vector<LookSubCategory>> categories;
    std::map<int, LookTables::Where> assets;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        const std::vector<std::string> parts = LookSplit(line, '|');
        int category = 0, sub = 0;
        if (parts.size() < 4 || !LookInt(parts[1], 0, LookMaxCategory, category) ||
            !LookInt(parts[2], 0, LookMaxSubCategories - 1, sub)) {
            LookLog(name, number, "not a catalogue line");
            continue;
        }
        std::vector<LookSubCategory>& subs = categories[category];
        if (parts[0] == "S" && parts.size() == 4) {
            // Sub-categories come in order.
            if (sub != static_cast<int>(subs.size()) || !LookName(parts[3])) {
                LookLog(name, number, "sub-category out of order or badly named");
                continue;
            }
            subs.push_back({parts[3], {}});
            continue;
        }
        LookItem item;
        int slot = 0, colour = 0;
        // The numbers go straight into item as they are checked, which does no harm on a bad line
        // since the item is thrown away. The motion may be empty; the name may not.
        if (parts[0] != "I" || parts.size() != 15 || sub >= static_cast<int>(subs.size()) ||
            !LookInt(parts[3], 1, LookMaxAsset, item.Asset) || !LookInt(parts[4], 0, LookMaxSlot, slot) ||
            !LookInt(parts[5], 0, LookMaxPrice, item.Price) || !LookInt(parts[6], 0, 99, item.Sponsor) ||
            parts[7].size() != 6 || parts[7].find_first_not_of("0123456789abcdefABCDEF") != std::string::npos ||
            !LookInt(parts[8], 0, 99, item.Shape) || !LookInt(parts[9], -1, 99, item.Kind1) ||
            !LookInt(parts[10], -100, 100, item.Value1) || !LookInt(parts[11], -1, 99, item.Kind2) ||
            !LookInt(parts[12], -100, 100, item.Value2) || parts[13].size() > 32 ||
            (!parts[13].empty() && !LookName(parts[13])) || !LookName(parts[14])) {
            LookLog(name, number, "not an item line");
            continue;
        }
        if (assets.count(item.Asset)) {
            LookLog(name, number, "asset id given twice");
            continue;
        }
        LookSubCategory& into = subs[static_cast<std::size_t>(sub)];
        if (static_cast<int>(into.Items.size()) >= LookMaxEntries) {
            LookLog(name, number, "too many entries");
            continue;
        }
        // The six hex digits were checked above, so strtol cannot fail. The file writes red first
        // while a COLORREF keeps red in the lowest byte: FF8000 becomes RGB(255, 128, 0), stored
        // as 0x0080FF.
        colour = static_cast<int>(std::strtol(parts[7].c_str(), nullptr, 16));
        item.Colour = RGB((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF);
        item.Slot = static_cast<short>(slot);
        item.Motion = parts[13];
        item.Name = parts[14];
        // Taken before the push, so the list's size is the entry number the item is about to get.
        // It comes after every check, so a refused line leaves no id behind.
        assets[item.Asset] = {category, sub, static_cast<int>(into.Items.size())};
        into.Items.push_back(std::move(item));
    }
    if (assets.empty())
        return false;
    Tables().Categories = std::move(categories);
    Tables().Assets = std::move(assets);
    Tables().CatalogueRead = true;
    return true;
}

// Empties the tables and loads them afresh. The inner block lets go of the lock first, since
// LoadLookTablesOnce takes the same one and would otherwise wait for ever.
void ReloadLookTables() {
    {
        std::lock_guard<std::mutex> lock(LookLoadMutex);
        Tables() = LookTables();
        LookLoaded = false;
    }
    LoadLookTablesOnce();
}

// True only when both tables gave something usable.
bool LookTablesLoaded() {
    LoadLookTablesOnce();
    return Tables().FeaturesRead && Tables().CatalogueRead;
}

// ---------------------------------------------------------------------------------------
// Features

int GetNumCatStates(int feature) {
    const LookFeatureRow* row = LookFeature(feature);
    return row ? row->States : 0;
}

bool IsSlowSlider(int feature, int) {
    const LookFeatureRow* row = LookFeature(feature);
    return row && row->Slow;
}

// The front-end golfer's value, or with no golfer the table's default.
float ReverseLookupCRaPStates(int feature, int) {
    CPlayer* golfer = LookCurrentGolfer();
    if (golfer)
        return LookValue(GetGolferLookData(golfer), feature);
    const LookFeatureRow* row = LookFeature(feature);
    return row ? row->Default : 0.5f;
}

// Splits 0 to 1 into equal steps and names the one the value falls in. More states than words
// gives the last word with a number: 10 states, 3 words and 0.75 give state 7, so the third word
// and "8". An unknown feature or a value that is not finite gives an empty string.
std::string GetCRaPStateDesc(BodyC*, int feature, int, float value) {
    const LookFeatureRow* row = LookFeature(feature);
    if (!row || row->Words.empty() || !std::isfinite(value))
        return std::string();
    value = std::clamp(value, 0.0f, 1.0f);
    const int n = row->States > 0 ? row->States : static_cast<int>(row->Words.size());
    // A value of exactly 1 would give n, one past the last step, hence the min.
    const int state = std::min(n - 1, static_cast<int>(value * static_cast<float>(n)));
    if (row->States > 0 && state >= static_cast<int>(row->Words.size()))
        return row->Words.back() + " " + std::to_string(state + 1);
    // A smooth slider picks by its share of the words: 0.75 of 3 words is 2.25, so the third one.
    const std::size_t word = row->States > 0 ? static_cast<std::size_t>(state)
                                             : std::min(row->Words.size() - 1,
                                                        static_cast<std::size_t>(value * static_cast<float>(row->Words.size())));
    return row->Words[word];
}

int GetCRaPStateUpdates() { return LookStateUpdates; }

// The slider in whole percent, rounded; 50 when there is no golfer.
int GetCRAPSlider(int slider) {
    CPlayer* golfer = LookCurrentGolfer();
    const float value = golfer ? LookValue(GetGolferLookData(golfer), slider) : 0.5f;
    return static_cast<int>(std::lround(value * 100.0f));
}

// Serves two kinds of change. If feature is a slider, value is its new setting and index and apply
// play no part. Otherwise feature is a catalogue category, index the sub-category and value the
// entry number, and apply tells whether the item goes on or comes off.
void UpdateCRaPStates(BodyC* body, int feature, int index, float value, bool apply) {
    // Counts every call, also those that go on to change nothing.
    ++LookStateUpdates;
    CPlayer* golfer = LookGolferOf(body);
    if (!golfer || !std::isfinite(value))
        return;
    GolferLookData& look = GetGolferLookData(golfer);
    const int slot = LookFeatureIndex(feature);
    if (slot >= 0) {
        look.Features[static_cast<std::size_t>(slot)] = std::clamp(value, 0.0f, 1.0f);
        ApplyGolferLook(golfer);
        return;
    }
    const int entry = static_cast<int>(std::lround(value));
    const LookItem* item = LookFind(feature, index, entry);
    if (apply) {
        if (!item)
            return;
        // The map has one asset per slot, so this also takes off whatever was worn there.
        look.Worn[item->Slot] = item->Asset;
        LookMirrorSlot(golfer, item->Slot, item->Asset);
        if (!item->Motion.empty())
            LookTriggeredMotion = (golfer->IsMale() ? "g" : "f") + item->Motion;
    } else {
        // The item of that sub-category comes off, whichever entry it is.
        auto it = Tables().Categories.find(feature);
        if (it == Tables().Categories.end() || index < 0 || index >= static_cast<int>(it->second.size()))
            return;
        for (const LookItem& worn : it->second[static_cast<std::size_t>(index)].Items) {
            auto at = look.Worn.find(worn.Slot);
            if (at != look.Worn.end() && at->second == worn.Asset) {
                // The loop runs over the catalogue's items and not over Worn, so erasing does not
                // disturb it.
                look.Worn.erase(at);
                LookMirrorSlot(golfer, worn.Slot, -1);
            }
        }
    }
    ApplyGolferLook(golfer);
}

// Puts the item on by its id, through the three catalogue numbers. An unknown id does nothing.
// Entry numbers stay below 64, so the trip through float is exact.
void UpdateCRaPStates(BodyC* body, int asset) {
    int category = 0, sub = 0, entry = 0;
    if (GetSubCatIndexAndCatAndEntryNumFromAssetID(asset, category, sub, entry))
        UpdateCRaPStates(body, category, sub, static_cast<float>(entry), true);
}

// The pointer belongs to the stored string and holds only until the next item with a motion is put
// on or the name is reset.
const char* GetCurrentAnimName() { return LookTriggeredMotion.c_str(); }
void ResetLastTriggeredCrAPAnim() { LookTriggeredMotion.clear(); }

// ---------------------------------------------------------------------------------------
// Catalogue

int GetNumberOfSubcategoryIndicesForCategory(int category) {
    LoadLookTablesOnce();
    auto it = Tables().Categories.find(category);
    return it == Tables().Categories.end() ? 0 : static_cast<int>(it->second.size());
}

int GetNumberOfEntriesForCategoryAndSubcategoryIndex(int category, int subCategory) {
    LoadLookTablesOnce();
    auto it = Tables().Categories.find(category);
    if (it == Tables().Categories.end() || subCategory < 0 || subCategory >= static_cast<int>(it->second.size()))
        return 0;
    return static_cast<int>(it->second[static_cast<std::size_t>(subCategory)].Items.size());
}

std::string GetSubCatName(int category, int subCategory) {
    LoadLookTablesOnce();
    auto it = Tables().Categories.find(category);
    if (it == Tables().Categories.end() || subCategory < 0 || subCategory >= static_cast<int>(it->second.size()))
        return std::string();
    return it->second[static_cast<std::size_t>(subCategory)].Name;
}

std::string GetSubCatElementName(int category, int subCategory, int entry) {
    const LookItem* item = LookFind(category, subCategory, entry);
    return item ? item->Name : std::string();
}

int GetPartRetailPrice(int category, int subCategory, int entry) {
    const LookItem* item = LookFind(category, subCategory, entry);
    return item ? item->Price : 0;
}

int GetPartSponsor(int category, int subCategory, int entry) {
    const LookItem* item = LookFind(category, subCategory, entry);
    return item ? item->Sponsor : 11;
}

short GetSlotFromCatSubCatIndexEntryNum(int category, int subCategory, int entry) {
    const LookItem* item = LookFind(category, subCategory, entry);
    return item ? item->Slot : static_cast<short>(-1);
}

int GetAssetIndexFromCategoryAndSubCategoryIndexAndEntryNum(int category, int subCategory, int entry) {
    const LookItem* item = LookFind(category, subCategory, entry);
    return item ? item->Asset : -1;
}

// The three results are written only when the id is found; otherwise they keep what the caller had
// in them.
bool GetSubCatIndexAndCatAndEntryNumFromAssetID(int asset, int& category, int& subCategory, int& entry) {
    LoadLookTablesOnce();
    auto it = Tables().Assets.find(asset);
    if (it == Tables().Assets.end())
        return false;
    category = it->second.Category;
    subCategory = it->second.Sub;
    entry = it->second.Entry;
    return true;
}

// The item's COLORREF, or -1 for an unknown id. A colour has at most 24 bits and so is never
// negative; 0 is black, a real colour, so callers must test for below 0.
int GetAssetColour(int asset) {
    const LookItem* item = LookFindAsset(asset);
    return item ? static_cast<int>(item->Colour) : -1;
}

int GetAssetShape(int asset) {
    const LookItem* item = LookFindAsset(asset);
    return item ? item->Shape : -1;
}

// Kind -1 with value 0 means no upgrade, be it an unknown id or an item that has none.
void GetPartAttributeUpgrade1ByAssetID(int asset, int& kind, int& value) {
    const LookItem* item = LookFindAsset(asset);
    kind = item ? item->Kind1 : -1;
    value = item ? item->Value1 : 0;
}

void GetPartAttributeUpgrade2ByAssetID(int asset, int& kind, int& value) {
    const LookItem* item = LookFindAsset(asset);
    kind = item ? item->Kind2 : -1;
    value = item ? item->Value2 : 0;
}

int GetEquippedAsset(short slot) {
    CPlayer* golfer = LookCurrentGolfer();
    if (!golfer)
        return -1;
    auto it = GetGolferLookData(golfer).Worn.find(slot);
    return it == GetGolferLookData(golfer).Worn.end() ? -1 : it->second;
}

// An empty slot ends it here: erase gives 0, and neither the kernel's data nor the body is
// touched.
void UnequipSlot(short slot) {
    CPlayer* golfer = LookCurrentGolfer();
    if (!golfer || !GetGolferLookData(golfer).Worn.erase(slot))
        return;
    LookMirrorSlot(golfer, slot, -1);
    ApplyGolferLook(golfer);
}

void FE_SetUserAssetOwned(int asset) {
    if (auto* career = dynamic_cast<CareerPlayer*>(LookCurrentGolfer()))
        career->SetAssetOwned(asset, true);
}

int GetCurrentProGolferShirtIndex() {
    CPlayer* golfer = LookCurrentGolfer();
    if (!golfer)
        return 0;
    int category = 0, sub = 0, entry = 0;
    // The shirt slot is taken from the first item of category 1, sub-category 0. If the catalogue
    // has none, the slot is -1. What is worn there counts only if it comes from that same
    // sub-category; otherwise the answer is 0, which is also the first entry's number.
    auto it = GetGolferLookData(golfer).Worn.find(GetSlotFromCatSubCatIndexEntryNum(1, 0, 0));
    if (it != GetGolferLookData(golfer).Worn.end() && GetSubCatIndexAndCatAndEntryNumFromAssetID(it->second, category, sub, entry) &&
        category == 1 && sub == 0)
        return entry;
    return 0;
}

void SetCanSwapGloveFlag(BodyC* body, bool on) {
    if (CPlayer* golfer = LookGolferOf(body))
        GetGolferLookData(golfer).CanSwapGlove = on;
}

// Marks every item of price 0 as owned. It works on a career player only; for another kind of
// golfer, or null, the cast gives null and nothing happens.
void GiveFreeLookItems(CPlayer* golfer) {
    auto* career = dynamic_cast<CareerPlayer*>(golfer);
    if (!career)
        return;
    LoadLookTablesOnce();
    for (const auto& [asset, where] : Tables().Assets)
        if (const LookItem* item = LookFind(where.Category, where.Sub, where.Entry); item && item->Price == 0)
            career->SetAssetOwned(asset, true);
}

// ---------------------------------------------------------------------------------------
// The golfer's look on the body

GolferLookData& GetGolferLookData(const CPlayer* golfer) { return LookOfGolfers()[golfer]; }

const GolferLookData* FindGolferLookData(const CPlayer* golfer) {
    auto it = LookOfGolfers().find(golfer);
    return it == LookOfGolfers().end() ? nullptr : &it->second;
}

void DropGolferLookData(const CPlayer* golfer) { LookOfGolfers().erase(golfer); }

CPlayer* GetLookGolfer(BodyC* body) { return LookGolferOf(body); }

// A null golfer takes the body out of the map again; registering a body twice keeps the later
// golfer.
void RegisterLookBody(const BodyC* body, CPlayer* golfer) {
    if (!body)
        return;
    if (golfer)
        LookBodies()[body] = golfer;
    else
        LookBodies().erase(body);
}

void engine::golfer::ApplyWornShapes(const std::map<short, int>& worn, Look& look) {
    // Worn items colour their parts and choose their pieces; no hat shows the hair, no glove
    // the hand; sleeves and trouser legs stay as they are until a shirt or trousers say otherwise.
    look.Colours[PartCap] = look.Colours[PartHair];
    look.Pieces &= ~(PieceBit(PieceCap) | PieceBit(PieceGlove));
    bool accessoryColoured = false;
    for (const auto& [slot, asset] : worn) {
        int category = -1, sub = 0, entry = 0;
        const int colour = GetAssetColour(asset);
        // An asset the catalogue does not know is passed over and its part keeps the colour it
        // had.
        if (colour < 0 || !GetSubCatIndexAndCatAndEntryNumFromAssetID(asset, category, sub, entry))
            continue;
        const int shape = GetAssetShape(asset);
        const auto colourOf = [&](Part part) { look.Colours[part] = static_cast<std::uint32_t>(colour); };
        // The accessories share one colour: the glasses', else the first one met.
        const auto accessory = [&](Piece piece, bool first) {
            look.Pieces |= PieceBit(piece);
            if (first || !accessoryColoured)
                colourOf(PartAccessory);
            accessoryColoured = true;
        };
        switch (category) {
        case 0:
            colourOf(PartCap);
            // The three hats shut each other out, so all are cleared before one is set. Any shape
            // other than 2 or 3 gives the cap.
            look.Pieces &= ~(PieceBit(PieceCap) | PieceBit(PieceVisor) | PieceBit(PieceBucketHat));
            look.Pieces |= PieceBit(shape == 2 ? PieceVisor : shape == 3 ? PieceBucketHat : PieceCap);
            break;
        case 1:
            colourOf(PartShirt);
            look.Pieces &= ~(PieceBit(PieceSleeves) | PieceBit(PieceLongSleeves));
            // Long sleeves are set along with the short ones, not in their place: shape 2 sets
            // both pieces, shape 3 neither, other shapes the short ones alone.
            if (shape != 3) // a vest has no sleeves, a sweater long ones
                look.Pieces |= PieceBit(PieceSleeves) | (shape == 2 ? PieceBit(PieceLongSleeves) : 0u);
            break;
        case 2:
            colourOf(PartTrousers);
            if (shape == 2)
                look.Pieces &= ~PieceBit(PieceTrouserLegs);
            else
                look.Pieces |= PieceBit(PieceTrouserLegs);
            break;
        case 7: colourOf(PartShoes); break;
        case 8: accessory(shape == 2 ? PieceSportsGlasses : PieceSunglasses, true); break;
        case 12:
            if (sub == 9) {
                colourOf(PartGlove);
                look.Pieces |= PieceBit(PieceGlove);
            }
            break;
        case 19:
            if (slot == 5)
                accessory(PieceWatch, false);
            else if (slot == 13)
                accessory(PieceHeadband, false);
            break;
        case 20:
            if (slot == 14)
                accessory(PieceNecklace, false);
            break;
        default: break;
        }
    }
}

// Starts from the default look for the sex each time, so calling it again does not add up earlier
// changes. Order matters: the hair colour comes before the worn items, and the record is written
// before the body is given it.
void ApplyGolferLook(CPlayer* golfer) {
    if (!golfer)
        return;
    using namespace engine::golfer;
    const GolferLookData& data = GetGolferLookData(golfer);
    Look look = DefaultLook(golfer->IsMale());
    // Height: the body's feature 1004, 88 to 112 percent of the standard golfer.
    look.Height *= 0.88f + 0.24f * LookValue(data, 1004);
    // The mean of six sliders sets the build, from 0.82 to 1.18. All at 0.5 sum to 3, and 0.82 +
    // 0.36 * 3 / 6 = 1.0, the middle.
    float build = 0.0f;
    for (int f : {1000, 1001, 1002, 1003, 1005, 1006})
        build += LookValue(data, f);
    look.Build = 0.82f + 0.36f * build / 6.0f;
    look.Colours[PartHair] = LookMix(RGB(0x18, 0x12, 0x10), RGB(0xE8, 0xD0, 0x90), LookValue(data, 1015));
    // The top end of the hair slider is grey, a jump and not a mix: it replaces the blend above.
    if (LookValue(data, 1015) > 0.85f)
        look.Colours[PartHair] = RGB(0xB8, 0xB8, 0xB4);
    // Two blends that meet at 0.5 in the same middle tone, so there is no jump. A value of 0.25 is
    // halfway through the first, 0.75 halfway through the second.
    const float skin = LookValue(data, 1016);
    look.Colours[PartSkin] = skin < 0.5f ? LookMix(RGB(0xF4, 0xD2, 0xBC), RGB(0xD0, 0x9C, 0x70), skin * 2.0f)
                                         : LookMix(RGB(0xD0, 0x9C, 0x70), RGB(0x5A, 0x3A, 0x24), skin * 2.0f - 1.0f);
    engine::golfer::ApplyWornShapes(data.Worn, look);
    // Written even when the golfer has no body yet, since DrawGolferFramed takes the look from
    // this record.
    PutLook(look, golfer->GetBodyTable());
    // The skeleton is given the same height as the mesh: a Height of 1.0 makes 70 inches.
    if (BodyC* body = golfer->GetBody()) {
        body->SetLook(golfer->GetBodyTable(), golfer->IsMale(), golfer->IsLefty());
        body->GetSkeleton()->SetHeightInches(70.0f * look.Height);
    }
}

// ---------------------------------------------------------------------------------------
// The golfer views' drawing

namespace {

// Cuts a list of triangles to the view's rectangle (0, 0)-(w, h): what lies beyond it (a club's
// shaft rising out of a close-up) is not drawn over the page around the view.
void ClipToView(std::vector<platform::DrawVertex>& corners, float w, float h) {
    const auto inside = [&](const platform::DrawVertex& v) { return v.X >= 0 && v.Y >= 0 && v.X <= w && v.Y <= h; };
    if (std::all_of(corners.begin(), corners.end(), inside))
        return;
    const auto mix = [](std::uint32_t a, std::uint32_t b, float t) {
        std::uint32_t out = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            const float x = static_cast<float>((a >> shift) & 0xFF), y = static_cast<float>((b >> shift) & 0xFF);
            out |= static_cast<std::uint32_t>(std::clamp(x + (y - x) * t, 0.0f, 255.0f)) << shift;
        }
        return out;
    };
    std::vector<platform::DrawVertex> out;
    out.reserve(corners.size());
    for (std::size_t t = 0; t + 2 < corners.size(); t += 3) {
        std::vector<platform::DrawVertex> polygon(corners.begin() + static_cast<std::ptrdiff_t>(t),
                                                  corners.begin() + static_cast<std::ptrdiff_t>(t + 3));
        // Against each edge of the rectangle in turn: the signed distance inside it.
        for (int edge = 0; edge < 4 && !polygon.empty(); ++edge) {
            const auto distance = [&](const platform::DrawVertex& v) {
                switch (edge) {
                case 0: return v.X;
                case 1: return v.Y;
                case 2: return w - v.X;
                default: return h - v.Y;
                }
            };
            std::vector<platform::DrawVertex> kept;
            for (std::size_t i = 0; i < polygon.size(); ++i) {
                const platform::DrawVertex& p = polygon[i];
                const platform::DrawVertex& q = polygon[(i + 1) % polygon.size()];
                const float dp = distance(p), dq = distance(q);
                // Walks round the polygon: a corner inside is kept, and where a side crosses the
                // edge the crossing point is added. With distances 30 and -10, k = 30 / 40 = 0.75
                // of the way. One is negative and the other not, so the divisor cannot be zero.
                if (dp >= 0)
                    kept.push_back(p);
                if ((dp >= 0) != (dq >= 0)) {
                    const float k = dp / (dp - dq);
                    kept.push_back({p.X + (q.X - p.X) * k, p.Y + (q.Y - p.Y) * k, p.Depth + (q.Depth - p.Depth) * k,
                                    static_cast<COLORREF>(mix(p.Color, q.Color, k))});
                }
            }
            polygon.swap(kept);
        }
        // A fan from the first corner: 4 corners give 2 triangles, and an empty polygon gives
        // none. A fan can hold slivers, so each triangle is tested before it is kept.
        for (std::size_t i = 1; i + 1 < polygon.size(); ++i) {
            const platform::DrawVertex triangle[3] = {polygon[0], polygon[i], polygon[i + 1]};
            if (platform::IsDrawableTriangle(triangle))
                out.insert(out.end(), triangle, triangle + 3);
        }
    }
    corners.swap(out);
}

} // namespace

// Works for a null player too: ClubKindOf then gets -1 and the length and head colour are the
// plain ones. The look is only searched for, so asking about a club adds no entry.
engine::golfer::ClubShape engine::golfer::ClubShapeOf(CPlayer* player) {
    ClubShape club;
    const BodyC* body = player ? player->GetBody() : nullptr;
    club.Kind = ClubKindOf(body ? body->GetClub() : -1);
    club.LeftHanded = player && player->IsLefty();
    const GolferLookData* data = player ? FindGolferLookData(player) : nullptr;
    // The club slider makes every club up to 2 inches shorter or longer.
    club.Length = ClubLengthOf(club.Kind) + (data ? LookValue(*data, 50) - 0.5f : 0.0f) * 4.0f;
    club.Head = RGB(0x3A, 0x3A, 0x40);
    if (data) {
        const auto worn = data->Worn.find(ClubSlotOf(club.Kind));
        const int colour = worn != data->Worn.end() ? GetAssetColour(worn->second) : -1;
        if (colour >= 0)
            club.Head = static_cast<std::uint32_t>(colour);
    }
    return club;
}

namespace {

// A framed golfer as the views show him this frame: his triangles are made only when the frame
// is painted (or looked at), so a page nobody paints does no skinning.
class CFramedGolferCorners final : public platform::DrawCornerSource {
public:
    // Everything is copied, so later changes to the golfer do not alter a view already queued.
    CFramedGolferCorners(const engine::golfer::PlacedBody& placed, bool drawBody, const engine::golfer::ClubShape& club,
                         const CRect& viewer)
        : m_Placed(placed), m_DrawBody(drawBody), m_Club(club), m_Viewer(viewer) {}

    const std::vector<platform::DrawVertex>& Corners() const override {
        using namespace engine::golfer;
        if (m_Made)
            return m_Corners;
        // Set before the work, so that with no model the empty list is the answer from then on and
        // later calls do not try again.
        m_Made = true;
        const CGolferModel* model = GetGolferModel();
        if (!model)
            return m_Corners;
        const float w = static_cast<float>(m_Viewer.Width()), h = static_cast<float>(m_Viewer.Height());
        const APosition& at = m_Placed.At;
        std::vector<BodyTriangle> triangles;
        if (m_DrawBody) {
            // The body's heading is the facing itself: pi/2 turns his front to the camera.
            BuildBodyTriangles(*model, m_Placed.BodyLook, m_Placed.BodyPose, at, m_Placed.Heading, m_Placed.Club, triangles);
        } else {
            // The club views: the club in the golfer's hands alone, its grip at the place and its
            // head below, the faces turned from the camera left out.
            BuildClubTriangles(m_Club, V3{at.x, at.y - m_Club.Length, at.z}, m_Placed.Heading, triangles);
            // The camera is at the origin, so the triangle's centre is also the line of sight to
            // it. A normal pointing the same way as that line belongs to a face turned away. This
            // must be done before the shear below moves the points.
            std::erase_if(triangles, [](const BodyTriangle& t) {
                const V3 centre = (t.P[0] + t.P[1] + t.P[2]) * (1.0f / 3.0f);
                return Dot(Cross(t.P[1] - t.P[0], t.P[2] - t.P[0]), centre) > 0.0f;
            });
        }
        // The views' camera: a focal length of 1365 pixels of a 1024-wide page, its axis at 350/768
        // of the viewer's height; a centred camera sees the same once every point is sheared up.
        const float f = 1365.0f * w / 1024.0f;
        const float shear = (h * 0.5f - h * (350.0f / 768.0f)) / f;
        for (BodyTriangle& t : triangles)
            for (V3& p : t.P)
                p.y += shear * p.z;
        const SIZE size{m_Viewer.Width(), m_Viewer.Height()};
        // The angle is worked back from f, so that h pixels of height match a focal length of f
        // pixels.
        const CSceneCamera camera = CSceneCamera::LookingAlong(APosition(0, 0, 0), APosition(0, 0, 1),
                                                               2.0f * std::atan(h / (2.0f * f)), 5.0f, 2000.0f, size);
        CSceneTriangles scene(camera, triangles.size() + 16);
        AddToScene(triangles, scene);
        std::vector<platform::DrawItem> items;
        scene.AppendTo(items);
        for (platform::DrawItem& item : items) {
            // Cut first, shift after: ClipToView measures from (0, 0), so corners already moved to
            // the viewer's place would be cut against the wrong rectangle.
            ClipToView(item.Vertices, w, h);
            for (platform::DrawVertex& v : item.Vertices) {
                v.X += static_cast<float>(m_Viewer.left);
                v.Y += static_cast<float>(m_Viewer.top);
            }
            m_Corners.insert(m_Corners.end(), item.Vertices.begin(), item.Vertices.end());
        }
        return m_Corners;
    }

    // Compares what the corners are made from, so two equal views are found equal without any
    // skinning. Against another kind of source there is only the corners themselves to compare,
    // which makes them.
    bool SameCorners(const platform::DrawCornerSource& other) const override {
        const auto* o = dynamic_cast<const CFramedGolferCorners*>(&other);
        if (!o)
            return Corners() == other.Corners();
        const engine::golfer::ClubShape& a = m_Club;
        const engine::golfer::ClubShape& b = o->m_Club;
        // The length is compared by its bytes, so a NaN equals itself and a view does not count as
        // changed for ever.
        return m_DrawBody == o->m_DrawBody && m_Viewer == o->m_Viewer && a.Kind == b.Kind &&
               std::memcmp(&a.Length, &b.Length, sizeof a.Length) == 0 && a.Head == b.Head && a.Shaft == b.Shaft &&
               a.LeftHanded == b.LeftHanded && engine::golfer::SamePlacedBody(m_Placed, o->m_Placed);
    }

private:
    engine::golfer::PlacedBody m_Placed;
    bool m_DrawBody = true;
    engine::golfer::ClubShape m_Club;
    CRect m_Viewer;
    // Corners() is const but fills its result on the first call, hence the mutable pair.
    mutable bool m_Made = false;
    mutable std::vector<platform::DrawVertex> m_Corners;
};

} // namespace

// Checks its input, settles pose, look and place now, and leaves the triangles to the corner
// source. Nothing is queued for a null player, no model, an empty view or neither body nor club
// asked for.
void DrawGolferFramed(CPlayer* player, const CRect& viewer, float x, float y, float z, float facing, bool mirrored,
                      bool drawBody, bool drawClub, std::vector<platform::DrawItem>& items) {
    using namespace engine::golfer;
    const CGolferModel* model = GetGolferModel();
    const float w = static_cast<float>(viewer.Width()), h = static_cast<float>(viewer.Height());
    // Written as !(z > 1) so that a NaN is refused along with places too near the camera.
    if (!player || !model || w <= 0.0f || h <= 0.0f || !(z > 1.0f) || !std::isfinite(x) || !std::isfinite(y) ||
        !std::isfinite(facing) || (!drawBody && !drawClub))
        return;
    PlacedBody placed;
    const BodyC* body = player->GetBody();
    // The still pose of the close-ups: standing upright.
    if (IsPreviewPoseEnabled() ? !model->Evaluate(MotionIdleShift, 0, placed.BodyPose)
                               : body ? !PoseOfBody(*model, *body, placed.BodyPose)
                                      : !model->Evaluate(MotionIdleShift, GetTickCount() % 2100u, placed.BodyPose))
        return;
    // The motion's own travel over the ground is dropped so that he stays at (x, y, z) in the
    // frame; the root's height is kept, as it belongs to the pose.
    placed.BodyPose.Root.x = 0;
    placed.BodyPose.Root.z = 0;
    placed.BodyLook = LookOf(player->GetBodyTable(), player->IsMale(), mirrored);
    placed.At = APosition(x, y, z);
    placed.Heading = facing;
    placed.Club = drawClub;
    ClubShape club;
    // The club's shape is needed only when it is drawn alone. With the body it stays at its
    // defaults, which compare equal from frame to frame in SameCorners. The view's mirroring, not
    // the player's own hand, decides the side.
    if (!drawBody) {
        club = ClubShapeOf(player);
        club.LeftHanded = mirrored;
    }
    platform::DrawItem item;
    item.Kind = platform::DrawItemKind::Triangles;
    item.CornerSource = std::make_shared<CFramedGolferCorners>(placed, drawBody, club, viewer);
    items.push_back(std::move(item));
}
