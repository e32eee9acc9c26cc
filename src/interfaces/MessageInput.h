#pragma once
// A shell message and the codes of the messages that the engine's network layer hands the
// program (NetworkCommand::GetMsg). The program's own message codes are in shell/ShellInput.h.
#include <cstdint>

// A shell message, laid out like the leading fields of a Windows MSG. The parameter is a value
// or a pointer to a record owned by the sender, so it is pointer-sized.
struct MessageInput {
    std::intptr_t Window = 0; // always 0
    int Code = 0;             // GM_*
    std::uintptr_t WParam = 0; // always 0
    std::intptr_t Param = 0;
};

// Messages of the engine's network layer; each code is also the code of its frame on the wire.
constexpr int GM_NET_GAMESETTINGS = 2;
constexpr int GM_NET_PLAYERLIST = 3;
constexpr int GM_NET_TEXTMESSAGE = 4;
constexpr int GM_NET_GAMEENDED = 52;
constexpr int GM_NET_PLAYERLEFTGAME = 53;
constexpr int GM_NET_MULTIPLAYERSETTINGS = 55;
constexpr int GM_DROPREMOTEPLAYERS = 1029;
constexpr int GM_NET_PLAYERLEAVING = 1039;
constexpr int GM_NET_CONNECTIONLOST = 1051;
constexpr int GM_NET_LOGINFAILED = 1104;
constexpr int GM_NET_REQUESTPLAYERLIST = 1115;
constexpr int GM_NET_LEADERBOARDDATA = 1137;
constexpr int GM_NET_INTERNET1141 = 1141;
