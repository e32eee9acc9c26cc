// One refresh of the lobby's lists with a few hundred players and games in the hub: a LAN host's
// session with its lobby page, and peers in this process that log in, create games and join
// them. The timed part is the page filling its player list (sorted, marked, selection kept)
// and its game list (each game with its players) from the engine.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/NetworkCommand.h"
#include "interfaces/UtilFunctions.h"
#include "lobby/NetworkLobbies.h"
#include "platform/Clock.h"
#include "round/LANSessionShell.h"
#include "round/RenderSettingsShell.h"
#include "shell/GolfShell.h"
#include "shell/ShellStatics.h"
#include "shell/controls/ExpandListBoxShell.h"
#include "shell/controls/GraphicListBoxShell.h"

namespace {

struct LobbyRefreshSetup {
    explicit LobbyRefreshSetup(int peers) {
        platform::UseVirtualClock(true, 0);
        randomize(7);
        kernel = std::make_unique<CGolfKernel>();
        CSystemCommand().GetGameSettings()->Login("Hal");
        root = std::make_unique<CGolfShell>(CRect(0, 0, 1024, 768));
        SetRootShell(root.get());
        root->AddChild(new RenderSettingsShell(0));
        NetworkSessionShell::SetLobbyMaker(NetService_LAN, []() -> CShell* { return new LANLobbyShell(); });

        // The host: its session listens on a free loopback port and opens its lobby.
        session = new LANSessionShell;
        root->AddChild(session);
        NetworkCommand& host = session->GetNetwork();
        host.SetHostMode(1);
        host.SetServerAddress("127.0.0.1");
        host.SetServerPort(0);
        for (int i = 0; i < 200 && !Lobby(); ++i)
            root->Process();
        if (!Lobby())
            return;

        // The peers: every third creates a game, the two after it join that game.
        std::string game;
        for (int i = 0; i < peers; ++i) {
            auto peer = std::make_unique<NetworkCommand>();
            peer->CreateConnection(static_cast<NETSERVICE>(NetService_LAN));
            peer->SetHostMode(0);
            peer->SetServerAddress("127.0.0.1");
            peer->SetServerPort(host.GetListeningPort());
            if (!peer->Connect(nullptr, 0))
                return;
            const std::string name = "Player " + std::to_string(peers - i);
            peer->Login(name.c_str(), "", 0);
            if (!Settle([&] { return peer->IsAuthenticated(); }))
                return;
            if (i % 3 == 0) {
                game = "Game " + std::to_string(i / 3);
                peer->CreateGame(game.c_str(), "", 4);
            } else {
                peer->JoinGame(game.c_str(), "", false);
            }
            this->peers.push_back(std::move(peer));
        }
        const int games = (peers + 2) / 3;
        host.Select(host.GetConnectionId());
        Lobby()->GetNetwork().Select(host.GetConnectionId());
        ready = Settle([&] {
            return host.GetNumberOfPlayersInRoom(nullptr) == peers + 1 && host.GetNumberOfGames() == games;
        });
        this->games = games;
    }
    ~LobbyRefreshSetup() {
        root.reset();
        SetRootShell(nullptr);
        for (auto& peer : peers)
            peer->DestroyConnection();
        peers.clear();
        NetworkSessionShell::SetLobbyMaker(NetService_LAN, {});
        kernel.reset();
        platform::UseVirtualClock(false);
    }
    LANLobbyShell* Lobby() {
        for (int i = 0; session && i < session->GetChildCount(); ++i)
            if (auto* lobby = dynamic_cast<LANLobbyShell*>(session->GetChildAt(i)))
                return lobby;
        return nullptr;
    }
    // Real time for the sockets until done holds (at most five seconds). The program's clock
    // moves with it: the hub paces a crowd's lobby lists on that clock.
    template <class F>
    static bool Settle(F done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        NetworkCommand poll;
        while (std::chrono::steady_clock::now() < end) {
            poll.IsAuthenticated(); // polls every connection of the process
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            platform::AdvanceClock(1);
        }
        return done();
    }

    std::unique_ptr<CGolfKernel> kernel;
    std::unique_ptr<CGolfShell> root;
    LANSessionShell* session = nullptr;
    std::vector<std::unique_ptr<NetworkCommand>> peers;
    int games = 0;
    bool ready = false;
};

void BM_LobbyRefresh(benchmark::State& state) {
    const int peers = static_cast<int>(state.range(0));
    LobbyRefreshSetup setup(peers);
    LANLobbyShell* lobby = setup.Lobby();
    if (!setup.ready || !lobby) {
        state.SkipWithError("the hub did not fill");
        return;
    }
    for (auto _ : state) {
        lobby->BuildPlayerList();
        lobby->BuildGameList();
    }
    if (lobby->GetPlayerList()->GetNumLines() != peers + 1)
        state.SkipWithError("the player list misses players");
    state.counters["players"] = peers + 1;
    state.counters["games"] = setup.games;
}
BENCHMARK(BM_LobbyRefresh)->Arg(150)->Arg(300)->Unit(benchmark::kMicrosecond);

} // namespace
