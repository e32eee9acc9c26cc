#include "libs/engine/PlayerKernel.h"

#include <algorithm>

#include "libs/engine/PlayerAccess.h"
#include "libs/engine/PlayerKinds.h"
#include "platform/Files.h"
#include "platform/Strings.h"

PlayerKernel::PlayerKernel() {
    for (int i = 0; i < NumKernelPlayers; ++i)
        m_Players.push_back(std::make_unique<PlayerReference>());
}

PlayerKernel::~PlayerKernel() = default;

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

PlayerReference* PlayerKernel::LoadPlayer(const char* name) const {
    std::string path = engine::UserPlayerFile(name);
    if (path.empty())
        return nullptr;
    auto ref = std::make_unique<PlayerReference>();
    return ref->LoadFile(path.c_str()) ? ref.release() : nullptr;
}

bool PlayerKernel::SavePlayer(CPlayer* player) const {
    return PlayerReference::SavePlayer(player);
}

std::vector<std::string> PlayerKernel::ListPlayers(std::vector<std::string>* refused) const {
    std::vector<std::string> names;
    std::string folder = engine::PlayersFolder();
    WIN32_FIND_DATA data;
    HANDLE find = FindFirstFile((folder + "\\*.plr").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return names;
    do {
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            continue;
        std::string file = data.cFileName;
        std::string stem = file.substr(0, file.size() - 4);
        PlayerReference probe;
        if (engine::IsPlainFileName(stem.c_str()) && probe.LoadFile((folder + "\\" + file).c_str()))
            names.push_back(stem);
        else if (refused)
            refused->push_back(file);
    } while (FindNextFile(find, &data));
    FindClose(find);
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) { return CompareNoCase(a, b) < 0; });
    if (refused)
        std::sort(refused->begin(), refused->end());
    return names;
}

int PlayerKernel::LoadAll(PlayerReferenceArray& players) const {
    int added = 0;
    for (const std::string& name : ListPlayers()) {
        if (PlayerReference* ref = LoadPlayer(name.c_str())) {
            players.push_back(ref);
            ++added;
        }
    }
    return added;
}

bool PlayerKernel::DeletePlayer(const char* name) {
    std::string path = engine::UserPlayerFile(name);
    return !path.empty() && DeleteFile(path.c_str()) != FALSE;
}

PlayerReference* PlayerKernel::GetPlayerRef(int index) {
    return index >= 0 && index < NumKernelPlayers ? m_Players[static_cast<std::size_t>(index)].get() : nullptr;
}

void PlayerKernel::SetPlayer(int index, CPlayer* player) {
    if (PlayerReference* ref = GetPlayerRef(index))
        *ref = PlayerReference(player);
}
