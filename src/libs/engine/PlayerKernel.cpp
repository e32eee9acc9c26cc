/*
 * Manages golfers as files in the players' folder and keeps a fixed set of handles in memory.
 * Names become paths through engine::UserPlayerFile, and an empty path ends an operation before it
 * touches the disk. Loading and listing go by the name stored inside a file, so both may have to
 * open the folder's files one by one. New handles are held by unique_ptr until they are known to
 * be good, and only then released to the caller.
 */
#include "libs/engine/PlayerKernel.h"

#include <algorithm>

#include "libs/engine/PlayerAccess.h"
#include "libs/engine/PlayerKinds.h"
#include "platform/Files.h"
#include "platform/Strings.h"
#include "platform/System.h"

// Fills each slot with an empty handle, so GetPlayerRef can index m_Players after a range check
// alone.
PlayerKernel::PlayerKernel() {
    for (int i = 0; i < NumKernelPlayers; ++i)
        m_Players.push_back(std::make_unique<PlayerReference>());
}

PlayerKernel::~PlayerKernel() = default;

// The path is tested before a golfer is made, so an existing file is not overwritten. The name has
// to be set before SaveFile, and a handle that fails on the way is freed by its unique_ptr.
PlayerReference* PlayerKernel::CreatePlayer(BYTE type, const char* name) {
    std::string path = engine::UserPlayerFile(name);
    if (path.empty() || PathFileExists(path.c_str()))
        return nullptr;
    auto ref = std::make_unique<PlayerReference>(type);
    if (!ref->GetPlayer() || ref->IsRemote())
        return nullptr;
    (*ref)->SetName(name);
    if (!ref->SaveFile())
        return nullptr;
    return ref.release();
}

namespace {

// The golfer files of the players' folder, sorted by name ignoring case.
std::vector<std::string> GolferFileNames(const std::string& folder) {
    std::vector<std::string> files;
    WIN32_FIND_DATA data;
    HANDLE find = FindFirstFile((folder + "\\*.plr").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return files;
    // FindFirstFile has already delivered the first entry, so the loop handles an entry before it
    // asks for the next.
    do {
        if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            files.emplace_back(data.cFileName);
    } while (FindNextFile(find, &data));
    FindClose(find);
    // The search promises no order of its own; sorting makes it predictable which of several
    // copies LoadPlayer finds first.
    std::sort(files.begin(), files.end(), [](const std::string& a, const std::string& b) { return CompareNoCase(a, b) < 0; });
    return files;
}

bool HoldsGolfer(const PlayerReference& ref, const char* name) {
    const CPlayer* player = ref.GetPlayer();
    return player && CompareNoCase(player->GetName(), name) == 0;
}

} // namespace

// A golfer is known by the name stored in its file. Its own file (the name plus ".plr") is
// read first; a golfer whose file was copied or renamed is found in the file that holds it.
PlayerReference* PlayerKernel::LoadPlayer(const char* name) const {
    std::string path = engine::UserPlayerFile(name);
    if (path.empty())
        return nullptr;
    auto ref = std::make_unique<PlayerReference>();
    if (ref->LoadFile(path.c_str()) && HoldsGolfer(*ref, name))
        return ref.release();
    std::string folder = engine::PlayersFolder();
    for (const std::string& file : GolferFileNames(folder)) {
        auto other = std::make_unique<PlayerReference>();
        if (other->LoadFile((folder + "\\" + file).c_str()) && HoldsGolfer(*other, name))
            return other.release();
    }
    return nullptr;
}

bool PlayerKernel::SavePlayer(CPlayer* player) const {
    return PlayerReference::SavePlayer(player);
}

std::vector<std::string> PlayerKernel::ListPlayers(std::vector<std::string>* refused) const {
    // Golfers are listed by the name stored in their file, once each: a copy of a golfer's file
    // under another name (or a renamed file) lists the golfer it holds, never a second one.
    std::vector<std::string> names;
    std::string folder = engine::PlayersFolder();
    for (const std::string& file : GolferFileNames(folder)) {
        // Cuts the four characters of ".plr": "Sam.plr" gives "Sam".
        std::string stem = file.substr(0, file.size() - 4);
        // The probe lives for one pass of the loop, and golfer points into it, so the name is
        // copied before the pass ends.
        PlayerReference probe;
        const CPlayer* golfer = nullptr;
        if (engine::IsPlainFileName(stem.c_str()) && probe.LoadFile((folder + "\\" + file).c_str()))
            golfer = probe.GetPlayer();
        if (!golfer || !engine::IsPlainFileName(golfer->GetName())) {
            if (refused)
                refused->push_back(file);
            continue;
        }
        std::string name = golfer->GetName();
        if (CompareNoCase(name, stem) != 0)
            OutputDebugString(FormatString("players: %s holds the golfer \"%s\"; listed under that name\n",
                                           file.c_str(), name.c_str()).c_str());
        // If a copy holding "Sam" is read first, "Sam" is listed; when the golfer's own file
        // "sam.plr" follows, the entry is respelled to "sam" and no second one is added.
        bool listed = std::any_of(names.begin(), names.end(),
                                  [&](const std::string& n) { return CompareNoCase(n, name) == 0; });
        // The golfer's own file gives the name's spelling.
        if (!listed)
            names.push_back(CompareNoCase(name, stem) == 0 ? stem : name);
        else if (CompareNoCase(name, stem) == 0)
            for (std::string& n : names)
                if (CompareNoCase(n, name) == 0)
                    n = stem;
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) { return CompareNoCase(a, b) < 0; });
    if (refused)
        std::sort(refused->begin(), refused->end());
    return names;
}

int PlayerKernel::LoadAll(PlayerReferenceArray& players) const {
    int added = 0;
    // Each name is loaded afresh from disk, so a golfer that fails this second read is skipped and
    // not counted.
    for (const std::string& name : ListPlayers()) {
        if (PlayerReference* ref = LoadPlayer(name.c_str())) {
            players.push_back(ref);
            ++added;
        }
    }
    return added;
}

// Goes by the file name alone, without LoadPlayer's search through the folder.
bool PlayerKernel::DeletePlayer(const char* name) {
    std::string path = engine::UserPlayerFile(name);
    return !path.empty() && DeleteFile(path.c_str()) != FALSE;
}

PlayerReference* PlayerKernel::GetPlayerRef(int index) {
    return index >= 0 && index < NumKernelPlayers ? m_Players[static_cast<std::size_t>(index)].get() : nullptr;
}

// Assigns into the handle already in the slot, so pointers obtained from GetPlayerRef stay valid.
// An index out of range does nothing.
void PlayerKernel::SetPlayer(int index, CPlayer* player) {
    if (PlayerReference* ref = GetPlayerRef(index))
        *ref = PlayerReference(player);
}
