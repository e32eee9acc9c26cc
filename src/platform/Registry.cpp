/*
 * Keeps two registry hives as in-memory trees of keys and values, each read from a text file on
 * first use and written back whole. Calls that read or change a key take the state's lock, turn
 * the handle into a hive and a key through Resolve, then search or change the tree. A real change
 * only marks its hive, and Save writes the marked hive at the next flush. Handles hold serial
 * numbers instead of pointers, so they can outlive a deleted key or a reloaded hive. Apart from
 * OpenOrCreate and DeleteSubtree, the helpers take no lock, so those that touch a hive need it
 * held already.
 */
#include "platform/Registry.h"

#include <algorithm>
#include <filesystem>
#include <charconv>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <unordered_map>
#include <vector>

#include "platform/Files.h"
#include "platform/Strings.h"
#include "platform/System.h"

namespace {

// Store file: a header line, then one self-contained line per key and per value, fields
// separated by tabs, names %XX-escaped, data in hex with its length so that a cut or
// altered line is recognised and skipped:
//   K <key path>
//   V <key path> <value name> <type> <size> <hex bytes>
constexpr const char* StoreMagic = "VERDANIX-REGISTRY";
constexpr int StoreVersion = 1;

struct RegValue {
    std::string name;
    DWORD type = REG_NONE;
    // Raw bytes, zero bytes included; the length is the string's own size, not a terminator.
    std::string data;
};

// Deepest key path a hive holds: deeper paths are refused on load and on create, and no walk
// over the tree recurses per level.
constexpr std::size_t MaxKeyDepth = REG_MAX_KEY_DEPTH;

// A key owns its sub-keys, while parent links and the hive's serial index point at it with bare
// pointers. Each key therefore sits in its own allocation and cannot be copied: shifting the
// subkeys vector moves the owners but not the keys.
struct RegKey {
    RegKey() = default;
    RegKey(const RegKey&) = delete;
    RegKey& operator=(const RegKey&) = delete;
    // Frees the sub-tree level by level, so a deep tree cannot exhaust the stack.
    ~RegKey() {
        std::vector<std::unique_ptr<RegKey>> pending = std::move(subkeys);
        while (!pending.empty()) {
            std::unique_ptr<RegKey> key = std::move(pending.back());
            pending.pop_back();
            for (auto& child : key->subkeys)
                pending.push_back(std::move(child));
            // Only emptied pointers are left here. The key dies at the end of this turn with no
            // sub-tree, so its own destructor has nothing to loop over.
            key->subkeys.clear();
        }
    }
    std::string name;
    // Drawn from one counter shared by both hives, so a serial seen once never comes to mean
    // another key.
    std::uint64_t serial = 0;
    // Null marks a hive's root; Depth, SaveKey and DeleteSubtree rely on that.
    RegKey* parent = nullptr;
    std::vector<RegValue> values;
    std::vector<std::unique_ptr<RegKey>> subkeys; // sorted by name ignoring case
};

// Calls visit(key, depth) for key and every key below it, parents before children, in order.
template <class Visit>
void ForEachKey(RegKey* top, Visit visit) {
    std::vector<std::pair<RegKey*, std::size_t>> stack{{top, 0}};
    while (!stack.empty()) {
        auto [key, depth] = stack.back();
        stack.pop_back();
        // The key's children are read after this call, so visit must not free the key.
        visit(key, depth);
        // Pushed in reverse because the stack gives back the last one first: children A, B, C are
        // visited as A, B, C.
        for (auto it = key->subkeys.rbegin(); it != key->subkeys.rend(); ++it)
            stack.emplace_back(it->get(), depth + 1);
    }
}

// Levels below the hive's root: 0 for the root itself, 2 for A\B.
std::size_t Depth(const RegKey* key) {
    std::size_t depth = 0;
    for (; key && key->parent; key = key->parent)
        ++depth;
    return depth;
}

struct Hive {
    Hive(const char* file, const char* name) : fileName(file), label(name) {}
    const char* fileName;
    const char* label;
    bool loaded = false;
    // Changed in memory since the store file was last written (FlushRegistry writes it).
    bool dirty = false;
    // The last write of the changes failed (a read-only folder, a full disk): the frame's
    // flush leaves the hive until it changes again; other flushes try again.
    bool writeFailed = false;
    // Path the tree was read from. Loaded compares it with the present StoreFile to notice that
    // the user data folder has changed, and Save writes to it.
    std::string loadedFrom;
    // The store's text as last read or written: a flush that would write the same writes nothing.
    std::string onDisk;
    std::unique_ptr<RegKey> root;
    // Does not own the keys. A key leaving the tree must leave this map as well, or Resolve would
    // hand out a pointer to freed memory.
    std::unordered_map<std::uint64_t, RegKey*> bySerial;
};

struct OpenKey {
    int hive;
    std::uint64_t serial;
};

struct RegistryState {
    std::recursive_mutex lock;
    // The order must match the indexes PredefinedHive returns, which are also stored in OpenKey.
    Hive hives[2] = {{"registry-hkcu.txt", "HKEY_CURRENT_USER"}, {"registry-hklm.txt", "HKEY_LOCAL_MACHINE"}};
    std::map<std::uintptr_t, OpenKey> handles;
    std::uint64_t nextSerial = 1;
    // Only goes up, by 4 per handle (0x10000, 0x10004, ...), so the value of a closed handle is
    // not given out again.
    std::uintptr_t nextHandle = 0x10000;
    std::uint64_t storeWrites = 0;
};

// Built on the first call, so it is ready even for a caller that runs during static
// initialisation.
RegistryState& RegistryStore() {
    static RegistryState state;
    return state;
}

int PredefinedHive(HKEY key) {
    if (key == HKEY_CURRENT_USER)
        return 0;
    if (key == HKEY_LOCAL_MACHINE)
        return 1;
    return -1;
}

bool SameNoCase(const std::string& a, const std::string& b) { return CompareNoCase(a, b) == 0; }

// Tabs and line ends would break the store's line format, and a bare % would be misread on the way
// back, so "50%" followed by a tab becomes "50%25%09". The backslash stays as it is because it
// separates the parts of a key path.
std::string Escape(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7F || c == '%')
            out += FormatString("%%%02X", c);
        else
            out += static_cast<char>(c);
    }
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool Unescape(const std::string& text, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Two characters must follow the percent sign: "%41" gives "A", while a text ending in
        // "%4" is refused.
        if (i + 2 >= text.size())
            return false;
        int hi = HexDigit(text[i + 1]), lo = HexDigit(text[i + 2]);
        if (hi < 0 || lo < 0)
            return false;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return true;
}

// A name read from the store: escaped text that holds no zero byte (no caller could name it).
bool UnescapeName(const std::string& text, std::string& out) {
    return Unescape(text, out) && out.find('\0') == std::string::npos;
}

// Callers' paths pass allowEmptyParts, so "A\\B" with a doubled backslash means A, then B; store
// lines do not, and such a path counts as damage there. An empty path succeeds in both modes with
// no parts and names the key the walk starts from.
bool SplitKeyPath(const std::string& path, std::vector<std::string>& parts, bool allowEmptyParts) {
    parts.clear();
    std::size_t pos = 0;
    // The bound includes path.size() so that the empty piece after a trailing backslash is seen:
    // in strict mode "A\" is refused.
    while (pos <= path.size()) {
        std::size_t next = path.find('\\', pos);
        if (next == std::string::npos)
            next = path.size();
        std::string part = path.substr(pos, next - pos);
        if (part.size() > REG_MAX_KEY_NAME)
            return false;
        if (!part.empty())
            parts.push_back(std::move(part));
        else if (!allowEmptyParts && !path.empty())
            return false;
        pos = next + 1;
    }
    return true;
}

RegKey* FindChild(RegKey* key, const std::string& name) {
    for (auto& child : key->subkeys)
        if (SameNoCase(child->name, name))
            return child.get();
    return nullptr;
}

std::size_t ChildIndex(RegKey* parent, RegKey* child) {
    for (std::size_t i = 0; i < parent->subkeys.size(); ++i)
        if (parent->subkeys[i].get() == child)
            return i;
    return parent->subkeys.size();
}

// The pointer and index hold only until the key's values are next added to or erased.
RegValue* FindValue(RegKey* key, const std::string& name, std::size_t* index = nullptr) {
    for (std::size_t i = 0; i < key->values.size(); ++i) {
        if (SameNoCase(key->values[i].name, name)) {
            if (index)
                *index = i;
            return &key->values[i];
        }
    }
    return nullptr;
}

// Reads the serials from the keys themselves, so it must run before the sub-tree is freed.
void UnindexTree(Hive& hive, RegKey* key) {
    ForEachKey(key, [&](RegKey* k, std::size_t) { hive.bySerial.erase(k->serial); });
}

RegKey* AddChild(Hive& hive, RegKey* parent, const std::string& name) {
    auto child = std::make_unique<RegKey>();
    child->name = name;
    child->serial = RegistryStore().nextSerial++;
    child->parent = parent;
    RegKey* raw = child.get();
    // Goes in before the first sibling that sorts after it, which keeps subkeys ordered for
    // enumeration and for the store text. No sibling may have the same name already; Walk checks
    // that with FindChild first.
    auto at = std::find_if(parent->subkeys.begin(), parent->subkeys.end(),
                           [&](const std::unique_ptr<RegKey>& k) { return CompareNoCase(k->name, name) > 0; });
    parent->subkeys.insert(at, std::move(child));
    hive.bySerial[raw->serial] = raw;
    return raw;
}

// Finds (or, with create, makes) the key below start; newTop gets the first key created.
RegKey* Walk(Hive& hive, RegKey* start, const std::vector<std::string>& parts, bool create, RegKey** newTop) {
    RegKey* key = start;
    for (const std::string& part : parts) {
        RegKey* child = FindChild(key, part);
        if (!child) {
            if (!create)
                return nullptr;
            child = AddChild(hive, key, part);
            // If A exists and A\B\C is created, this becomes B and stays B when C is added.
            // OpenOrCreate only asks whether it is set, which tells it that something was created.
            if (newTop && !*newTop)
                *newTop = child;
        }
        key = child;
    }
    return key;
}

std::string StoreFile(const Hive& hive) { return platform::UserDataFolder() + "/" + hive.fileName; }

bool ReadNative(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream out;
    out << in.rdbuf();
    bytes = out.str();
    return true;
}

bool ParseNumber(const std::string& text, std::uint64_t& value) {
    if (text.empty())
        return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that is no digit, so the end is compared too: "12x"
    // fails, as does a number too large for 64 bits.
    return ec == std::errc() && end == text.data() + text.size();
}

// Reads one store line into the hive; false when the line is damaged (it is then skipped).
bool LoadLine(Hive& hive, const std::string& line) {
    std::vector<std::string> fields;
    std::size_t pos = 0;
    while (true) {
        std::size_t tab = line.find('\t', pos);
        fields.push_back(line.substr(pos, tab == std::string::npos ? std::string::npos : tab - pos));
        if (tab == std::string::npos)
            break;
        pos = tab + 1;
    }
    // The header line is accepted without taking anything from it, so it is not counted as
    // damaged.
    if (fields[0] == StoreMagic)
        return true;
    std::string path;
    std::vector<std::string> parts;
    if (fields.size() < 2 || !UnescapeName(fields[1], path) || !SplitKeyPath(path, parts, false) ||
        parts.size() > MaxKeyDepth)
        return false;
    if (fields[0] == "K" && fields.size() == 2) {
        // An empty path names the hive's root. That is valid for a V line, since the root can hold
        // values, but the root needs no K line.
        if (parts.empty())
            return false;
        Walk(hive, hive.root.get(), parts, true, nullptr);
        return true;
    }
    if (fields[0] != "V" || fields.size() != 6)
        return false;
    RegValue value;
    std::uint64_t type = 0, size = 0;
    // The size is checked against the hex digits present before anything is sized from it.
    if (!UnescapeName(fields[2], value.name) || value.name.size() > REG_MAX_VALUE_NAME ||
        !ParseNumber(fields[3], type) || type > 0xFFFFFFFFu || !ParseNumber(fields[4], size) ||
        fields[5].size() % 2 != 0 || size != fields[5].size() / 2)
        return false;
    value.type = static_cast<DWORD>(type);
    value.data.resize(size);
    for (std::size_t i = 0; i < size; ++i) {
        int hi = HexDigit(fields[5][2 * i]), lo = HexDigit(fields[5][2 * i + 1]);
        if (hi < 0 || lo < 0)
            return false;
        value.data[i] = static_cast<char>(hi * 16 + lo);
    }
    // Reached only once the whole line has been checked, so a damaged V line leaves no empty key
    // behind. The key is created when absent, so values survive even if their key's K line was
    // lost.
    RegKey* key = Walk(hive, hive.root.get(), parts, true, nullptr);
    // Of two lines for the same value, the later one wins and keeps the earlier one's place.
    if (RegValue* existing = FindValue(key, value.name))
        *existing = std::move(value);
    else
        key->values.push_back(std::move(value));
    return true;
}

void Load(Hive& hive) {
    // Handles into an earlier tree go stale: their serials are not found in the new one.
    RegistryState& s = RegistryStore();
    // The index goes first, because the next line frees the keys it points at.
    hive.bySerial.clear();
    hive.root = std::make_unique<RegKey>();
    hive.root->serial = s.nextSerial++;
    hive.bySerial[hive.root->serial] = hive.root.get();
    hive.loadedFrom = StoreFile(hive);
    // Set before the file is read: a missing file gives an empty hive that counts as loaded, so
    // later calls do not try to read it again.
    hive.loaded = true;
    hive.dirty = false;
    hive.writeFailed = false;
    hive.onDisk.clear();
    std::string bytes;
    if (!ReadNative(hive.loadedFrom, bytes))
        return;
    // The raw bytes are kept, damaged lines included. Such a file differs from the text Save
    // builds, so the next flush after a change rewrites it without those lines.
    hive.onDisk = bytes;
    int damaged = 0;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        std::size_t end = bytes.find('\n', pos);
        if (end == std::string::npos)
            end = bytes.size();
        std::string line = bytes.substr(pos, end - pos);
        // Accepts files whose lines end in CR LF.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && !LoadLine(hive, line))
            ++damaged;
        pos = end + 1;
    }
    if (damaged > 0)
        OutputDebugString(FormatString("registry: skipped %d damaged line(s) of %s\n", damaged,
                                       hive.loadedFrom.c_str()).c_str());
}

bool Save(Hive& hive, bool retryFailed = true);

// May replace the whole tree when the user data folder has changed, so RegKey pointers obtained
// before this call must not be used after it.
Hive& Loaded(int index) {
    Hive& hive = RegistryStore().hives[index];
    if (!hive.loaded || hive.loadedFrom != StoreFile(hive)) {
        // Changes not yet written go to the folder they were made in before another is read.
        if (hive.loaded && hive.dirty)
            Save(hive);
        Load(hive);
    }
    return hive;
}

void SaveKey(const RegKey* key, const std::string& path, std::string& out) {
    if (key->parent)
        out += "K\t" + path + "\n";
    for (const RegValue& v : key->values) {
        // For example, a REG_DWORD named Width holding 640 in little-endian order is written as V,
        // path, Width, 4, 4, 80020000: type 4, four bytes, eight hex digits.
        out += "V\t" + path + "\t" + Escape(v.name) + "\t" + std::to_string(v.type) + "\t" +
               std::to_string(v.data.size()) + "\t";
        static const char digits[] = "0123456789abcdef";
        for (unsigned char c : v.data) {
            out += digits[c >> 4];
            out += digits[c & 15];
        }
        out += "\n";
    }
}

// Writes the tree without recursion; each key's escaped path extends its parent's.
void SaveTree(RegKey* root, std::string& out) {
    std::vector<std::string> paths; // escaped path of each level on the way down
    ForEachKey(root, [&](RegKey* key, std::size_t depth) {
        // Cuts off what an earlier branch left. After A\B at depth 2, its uncle C at depth 1
        // shrinks the list to two entries. The entry at depth - 1 is the parent's own path because
        // ForEachKey visits a parent before its children and finishes one branch before the next.
        paths.resize(depth + 1);
        if (depth > 0)
            paths[depth] = depth == 1 ? Escape(key->name) : paths[depth - 1] + "\\" + Escape(key->name);
        SaveKey(key, paths[depth], out);
    });
}

// Writes a changed hive's store file atomically; a hive whose text is what the file holds
// writes nothing. A failed write keeps the hive changed, so the next flush tries again.
bool Save(Hive& hive, bool retryFailed) {
    if (!hive.loaded || !hive.dirty)
        return true;
    if (hive.writeFailed && !retryFailed)
        return false;
    std::string text = FormatString("%s\t%d\t%s\n", StoreMagic, StoreVersion, hive.label);
    SaveTree(hive.root.get(), text);
    // Catches changes that cancel out, such as a value set to 5 and back to 3 between two flushes.
    if (text == hive.onDisk) {
        hive.dirty = false;
        return true;
    }
    // The user data folder in use is made when missing; a hive read from a folder that has
    // gone since (another home for the process) has nowhere to go and is dropped.
    const bool current = hive.loadedFrom == StoreFile(hive);
    std::error_code ec;
    if (!current && !std::filesystem::is_directory(std::filesystem::path(hive.loadedFrom).parent_path(), ec)) {
        hive.dirty = false;
        return true;
    }
    // The folder is created only for the current location. The write goes to loadedFrom, so a hive
    // being replaced after a folder change still lands where it was read.
    if ((current && !platform::EnsureUserDataFolder()) || !platform::WriteNativeFileAtomic(hive.loadedFrom, text)) {
        OutputDebugString(FormatString("registry: cannot write %s\n", hive.loadedFrom.c_str()).c_str());
        hive.writeFailed = true;
        return false;
    }
    ++RegistryStore().storeWrites;
    hive.onDisk = std::move(text);
    hive.dirty = false;
    hive.writeFailed = false;
    return true;
}

// A change in memory: written by the next flush (the frame's end, the program's end).
void MarkHiveChanged(Hive& hive) {
    hive.dirty = true;
    hive.writeFailed = false;
}

// Resolves a handle to its hive and key.
LONG Resolve(HKEY handle, Hive*& hive, RegKey*& key) {
    RegistryState& s = RegistryStore();
    int predefined = PredefinedHive(handle);
    if (predefined >= 0) {
        hive = &Loaded(predefined);
        key = hive->root.get();
        return ERROR_SUCCESS;
    }
    auto it = s.handles.find(reinterpret_cast<std::uintptr_t>(handle));
    if (it == s.handles.end())
        return ERROR_INVALID_HANDLE;
    // Must come before the serial lookup: it may reload the hive, and reloaded keys get new
    // serials. A handle from before the reload then ends in ERROR_KEY_DELETED.
    hive = &Loaded(it->second.hive);
    auto found = hive->bySerial.find(it->second.serial);
    if (found == hive->bySerial.end())
        return ERROR_KEY_DELETED;
    key = found->second;
    return ERROR_SUCCESS;
}

HKEY NewHandle(Hive& hive, RegKey* key) {
    RegistryState& s = RegistryStore();
    std::uintptr_t value = s.nextHandle;
    s.nextHandle += 4;
    // The index comes from the hive's position in the array, so the hive must be an element of
    // s.hives.
    s.handles[value] = OpenKey{static_cast<int>(&hive - s.hives), key->serial};
    return reinterpret_cast<HKEY>(value);
}

LONG OpenOrCreate(HKEY handle, const char* subKey, bool create, HKEY* result, DWORD* disposition) {
    if (!result)
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    RegistryState& s = RegistryStore();
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    Hive* hive = nullptr;
    RegKey* start = nullptr;
    if (LONG r = Resolve(handle, hive, start); r != ERROR_SUCCESS)
        return r;
    std::vector<std::string> parts;
    // Checked before Walk so that a refused path leaves no half-made keys: three parts below a key
    // at depth 510 would reach 513, over the limit of 512. Opening needs no limit, as it creates
    // nothing.
    if (!SplitKeyPath(subKey ? subKey : "", parts, true) || (create && Depth(start) + parts.size() > MaxKeyDepth))
        return ERROR_INVALID_PARAMETER;
    RegKey* newTop = nullptr;
    RegKey* key = Walk(*hive, start, parts, create, &newTop);
    if (!key)
        return ERROR_FILE_NOT_FOUND;
    if (newTop)
        MarkHiveChanged(*hive);
    if (disposition)
        *disposition = newTop ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    *result = NewHandle(*hive, key);
    return ERROR_SUCCESS;
}

// Copies a name into a caller's buffer of *size characters; *size gets the length.
LONG CopyName(const std::string& name, char* buffer, DWORD* size) {
    if (!buffer || !size)
        return ERROR_INVALID_PARAMETER;
    // The terminating null needs room too: a name of 5 characters needs a buffer of 6. On failure
    // *size is left as it was, unlike in CopyData, which reports the size needed.
    if (name.size() + 1 > *size)
        return ERROR_MORE_DATA;
    CopyToBuffer(buffer, *size, name);
    *size = static_cast<DWORD>(name.size());
    return ERROR_SUCCESS;
}

LONG CopyData(const RegValue& value, DWORD* type, BYTE* data, DWORD* dataSize) {
    // The type is stored before the size checks, so a caller gets it even along with
    // ERROR_MORE_DATA.
    if (type)
        *type = value.type;
    if (data && !dataSize)
        return ERROR_INVALID_PARAMETER;
    if (!dataSize)
        return ERROR_SUCCESS;
    DWORD size = static_cast<DWORD>(value.data.size());
    if (data) {
        if (*dataSize < size) {
            *dataSize = size;
            return ERROR_MORE_DATA;
        }
        std::copy(value.data.begin(), value.data.end(), data);
    }
    *dataSize = size;
    return ERROR_SUCCESS;
}

// Serves RegDeleteKey (requireLeaf true) and RegDeleteTree (false). For a tree, a null subKey
// empties the key and keeps it, while an empty string names the key itself and removes it.
LONG DeleteSubtree(HKEY handle, const char* subKey, bool requireLeaf) {
    RegistryState& s = RegistryStore();
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    Hive* hive = nullptr;
    RegKey* start = nullptr;
    if (LONG r = Resolve(handle, hive, start); r != ERROR_SUCCESS)
        return r;
    std::vector<std::string> parts;
    if (!SplitKeyPath(subKey ? subKey : "", parts, true))
        return ERROR_INVALID_PARAMETER;
    RegKey* key = Walk(*hive, start, parts, false, nullptr);
    if (!key)
        return ERROR_FILE_NOT_FOUND;
    if (requireLeaf && !key->subkeys.empty())
        return ERROR_ACCESS_DENIED;
    if (!requireLeaf && !subKey) {
        // Empty the key itself, keeping it.
        std::vector<RegValue> values = std::move(key->values);
        std::vector<std::unique_ptr<RegKey>> children = std::move(key->subkeys);
        key->values.clear();
        key->subkeys.clear();
        if (!values.empty() || !children.empty())
            MarkHiveChanged(*hive);
        // The keys are still owned by the local vector here and are freed on return, after their
        // serials have left the index.
        for (auto& child : children)
            UnindexTree(*hive, child.get());
        return ERROR_SUCCESS;
    }
    RegKey* parent = key->parent;
    if (!parent)
        return ERROR_ACCESS_DENIED; // a hive's root stays
    std::size_t index = ChildIndex(parent, key);
    // Taking ownership before the erase keeps the sub-tree alive for UnindexTree; it is freed when
    // the function returns.
    std::unique_ptr<RegKey> detached = std::move(parent->subkeys[index]);
    parent->subkeys.erase(parent->subkeys.begin() + static_cast<std::ptrdiff_t>(index));
    MarkHiveChanged(*hive);
    UnindexTree(*hive, detached.get());
    return ERROR_SUCCESS;
}

} // namespace

LONG RegCreateKeyEx(HKEY key, const char* subKey, DWORD, char*, DWORD, REGSAM, const void*, HKEY* result,
                    DWORD* disposition) {
    return OpenOrCreate(key, subKey, true, result, disposition);
}

LONG RegOpenKeyEx(HKEY key, const char* subKey, DWORD, REGSAM, HKEY* result) {
    return OpenOrCreate(key, subKey, false, result, nullptr);
}

LONG RegQueryValueEx(HKEY key, const char* name, DWORD*, DWORD* type, BYTE* data, DWORD* dataSize) {
    RegistryState& s = RegistryStore();
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    Hive* hive = nullptr;
    RegKey* k = nullptr;
    if (LONG r = Resolve(key, hive, k); r != ERROR_SUCCESS)
        return r;
    const RegValue* value = FindValue(k, name ? name : "");
    if (!value)
        return ERROR_FILE_NOT_FOUND;
    return CopyData(*value, type, data, dataSize);
}

LONG RegSetValueEx(HKEY key, const char* name, DWORD, DWORD type, const BYTE* data, DWORD dataSize) {
    if (!data && dataSize > 0)
        return ERROR_INVALID_PARAMETER;
    std::string valueName = name ? name : "";
    if (valueName.size() > REG_MAX_VALUE_NAME)
        return ERROR_INVALID_PARAMETER;
    RegistryState& s = RegistryStore();
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    Hive* hive = nullptr;
    RegKey* k = nullptr;
    if (LONG r = Resolve(key, hive, k); r != ERROR_SUCCESS)
        return r;
    std::string bytes(reinterpret_cast<const char*>(data), data ? dataSize : 0);
    if (RegValue* existing = FindValue(k, valueName)) {
        // The same value again changes nothing and writes nothing.
        if (existing->type == type && existing->data == bytes)
            return ERROR_SUCCESS;
        existing->type = type;
        existing->data = std::move(bytes);
    } else {
        // Appended, so RegEnumValue lists values in the order they were first set; overwriting one
        // keeps its place.
        k->values.push_back(RegValue{valueName, type, std::move(bytes)});
    }
    MarkHiveChanged(*hive);
    return ERROR_SUCCESS;
}

LONG RegEnumValue(HKEY key, DWORD index, char* name, DWORD* nameSize, DWORD*, DWORD* type, BYTE* data,
                  DWORD* dataSize) {
    RegistryState& s = RegistryStore();
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    Hive* hive = nullptr;
    RegKey* k = nullptr;
    if (LONG r = Resolve(key, hive, k); r != ERROR_SUCCESS)
        return r;
    if (index >= k->values.size())
        return ERROR_NO_MORE_ITEMS;
    const RegValue& value = k->values[index];
    // The name is copied first, so when its buffer is too small neither the type nor the data is
    // written.
    if (LONG r = CopyName(value.name, name, nameSize); r != ERROR_SUCCESS)
        return r;
    return CopyData(value, type, data, dataSize);
}

LONG RegEnumKeyEx(HKEY key, DWORD index, char* name, DWORD* nameSize, DWORD*, char* keyClass, DWORD* classSize,
                  FILETIME* lastWriteTime) {
    RegistryState& s = RegistryStore();
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    Hive* hive = nullptr;
    RegKey* k = nullptr;
    if (LONG r = Resolve(key, hive, k); r != ERROR_SUCCESS)
        return r;
    if (index >= k->subkeys.size())
        return ERROR_NO_MORE_ITEMS;
    if (LONG r = CopyName(k->subkeys[index]->name, name, nameSize); r != ERROR_SUCCESS)
        return r;
    // Keys store no class and no write time, so the caller gets an empty class and a zero time.
    if (keyClass && classSize && *classSize > 0)
        keyClass[0] = '\0';
    if (classSize)
        *classSize = 0;
    if (lastWriteTime)
        *lastWriteTime = FILETIME{};
    return ERROR_SUCCESS;
}

LONG RegDeleteValue(HKEY key, const char* name) {
    RegistryState& s = RegistryStore();
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    Hive* hive = nullptr;
    RegKey* k = nullptr;
    if (LONG r = Resolve(key, hive, k); r != ERROR_SUCCESS)
        return r;
    std::size_t index = 0;
    if (!FindValue(k, name ? name : "", &index))
        return ERROR_FILE_NOT_FOUND;
    // Later values move down by one index, so a caller deleting while it enumerates must ask for
    // the same index again.
    k->values.erase(k->values.begin() + static_cast<std::ptrdiff_t>(index));
    MarkHiveChanged(*hive);
    return ERROR_SUCCESS;
}

LONG RegDeleteKey(HKEY key, const char* subKey) {
    // DeleteSubtree would take null as an empty path and delete the key itself.
    if (!subKey)
        return ERROR_INVALID_PARAMETER;
    return DeleteSubtree(key, subKey, true);
}

LONG RegDeleteTree(HKEY key, const char* subKey) { return DeleteSubtree(key, subKey, false); }

LONG RegFlushKey(HKEY key) {
    RegistryState& s = RegistryStore();
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    Hive* hive = nullptr;
    RegKey* k = nullptr;
    if (LONG r = Resolve(key, hive, k); r != ERROR_SUCCESS)
        return r;
    return Save(*hive) ? ERROR_SUCCESS : ERROR_WRITE_FAULT;
}

LONG RegCloseKey(HKEY key) {
    // Predefined keys have no entry in the handle table, so closing them does nothing and they
    // stay usable.
    if (PredefinedHive(key) >= 0)
        return ERROR_SUCCESS;
    RegistryState& s = RegistryStore();
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    // Only the table entry goes; the key and other handles to it are untouched. A second close
    // erases nothing and reports an invalid handle.
    return s.handles.erase(reinterpret_cast<std::uintptr_t>(key)) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

namespace platform {

bool FlushRegistry(bool retryFailed) {
    RegistryState& s = RegistryStore();
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    bool written = true;
    // Save is called before written is tested, so a failure in the first hive does not keep the
    // second from being written.
    for (Hive& hive : s.hives)
        written = Save(hive, retryFailed) && written;
    return written;
}

std::uint64_t RegistryStoreWrites() { return RegistryStore().storeWrites; }

void ReloadRegistry() {
    RegistryState& s = RegistryStore();
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    // The handle table is left alone. Handles to opened keys fail with ERROR_KEY_DELETED after the
    // reload because their serials are gone, while the predefined keys load the hive again on next
    // use.
    for (Hive& hive : s.hives) {
        if (hive.dirty)
            Save(hive);
        hive.dirty = false;
        hive.loaded = false;
        hive.root.reset();
        hive.bySerial.clear();
    }
}

std::string RegistryStorePath(HKEY hive) {
    // Only the two predefined keys have a path; a handle from RegOpenKeyEx gives an empty string.
    int index = PredefinedHive(hive);
    return index < 0 ? std::string() : StoreFile(RegistryStore().hives[index]);
}

} // namespace platform
