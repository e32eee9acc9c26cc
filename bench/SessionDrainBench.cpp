// One frame's drain of a few hundred waiting network packets: a LAN host's round session with
// its level, and a second connection in this process that plays the round's remote golfer and
// sends aim packets about him. The timed part is the session taking every waiting packet from
// the engine and handing it through the root to the level and the golfer's control.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <thread>

#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/GUIDUtils.h"
#include "interfaces/NetworkCommand.h"
#include "interfaces/NetworkPacket.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/UtilFunctions.h"
#include "platform/Clock.h"
#include "round/LANSessionShell.h"
#include "round/RenderSettingsShell.h"
#include "shell/GolfShell.h"
#include "shell/ShellCallScope.h"
#include "shell/ShellInput.h"
#include "shell/ShellStatics.h"

namespace {

constexpr int WaitingPackets = 300;

struct SessionDrainSetup {
    SessionDrainSetup() {
        platform::UseVirtualClock(true, 0);
        randomize(7);
        kernel = std::make_unique<CGolfKernel>();
        settings = CSystemCommand().GetGameSettings();
        root = std::make_unique<CGolfShell>(CRect(0, 0, 1024, 768));
        SetRootShell(root.get());
        root->AddChild(new RenderSettingsShell(0));

        // The host: its session listens on a free loopback port and opens a game.
        session = new LANSessionShell;
        root->AddChild(session);
        NetworkCommand& host = session->GetNetwork();
        host.SetHostMode(1);
        host.SetServerAddress("127.0.0.1");
        host.SetServerPort(0);
        for (int i = 0; i < 50 && session->GetState() != NETSESSION_LOBBY; ++i)
            root->Process();
        if (session->GetState() != NETSESSION_LOBBY || !host.CreateGame("Bench", "", 0))
            return;

        // The remote golfer's machine.
        peer.CreateConnection(static_cast<NETSERVICE>(NetService_LAN));
        peer.SetHostMode(0);
        peer.SetServerAddress("127.0.0.1");
        peer.SetServerPort(host.GetListeningPort());
        if (!peer.Connect(nullptr, 0))
            return;
        peer.Login("Cy", "", 0);
        peer.SendGameJoin();
        if (!Settle([&] { return host.GetNumberOfPlayers() == 2; }))
            return;
        host.SendGameValidate();

        GUID course{};
        CGUIDUtils::GUIDFromString("{439FAB7F-8287-46C7-BFFA-8760E32E6666}", &course);
        settings->CourseGuid(course);
        settings->FirstHoleNumber(1);
        settings->LastHoleNumber(18);
        settings->WatchGroup(0);
        for (BYTE kind : {static_cast<BYTE>(PlayerType_AI), static_cast<BYTE>(PlayerType_RemoteHuman)}) {
            auto* ref = new PlayerReference(kind);
            ref->GetPlayer()->SetName(kind == PlayerType_AI ? "Hal" : "Cy");
            ref->GetPlayer()->Pairing(0);
            if (kind == PlayerType_RemoteHuman)
                ref->GetPlayer()->SetRemoteID(peer.GetClientId(-1));
            settings->GetSelectedPlayers()->push_back(ref);
        }
        session->ClearStates();
        session->AddState(SESSION_STARTROUND);
        root->Process();
        // The level has loaded: polling goes on again.
        MessageInput animating;
        animating.Code = GM_STARTANIMATING;
        CShellCallScope scope;
        session->OnMessage(&animating);
        ready = session->GetLevelShell() != nullptr && host.IsGameInProgress();
        // Messages waiting from the set-up go now.
        session->DrainNetworkMessages();
        NetworkSessionShell::SetDrainWatcher([this](const MessageInput&) { ++drained; });
    }
    ~SessionDrainSetup() {
        NetworkSessionShell::SetDrainWatcher({});
        // The host's session closes its game first, so the peer leaving shows nothing.
        root.reset();
        SetRootShell(nullptr);
        peer.DestroyConnection();
        settings->FlushSelectedPlayers();
        kernel.reset();
        platform::UseVirtualClock(false);
    }
    // Real time for the sockets until done holds (at most two seconds).
    template <class F>
    static bool Settle(F done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        NetworkCommand poll;
        while (std::chrono::steady_clock::now() < end) {
            poll.IsAuthenticated(); // polls every connection of the process
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    // The remote golfer's machine sends the packets; the host's engine takes them in.
    void Fill() {
        const float aim = 0.25f;
        for (int i = 0; i < WaitingPackets; ++i) {
            NetworkPacket packet(PKT_PLAYER, PacketFlags_None, sizeof aim, reinterpret_cast<const unsigned char*>(&aim));
            packet.SetSubType(SUB_AIM_ANGLE_A);
            packet.SetPlayerID(1);
            packet.SetGameID(0);
            peer.Send(-1, &packet);
        }
        // Every byte on its way: the host's hub reads what arrived while it is polled.
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(30);
        NetworkCommand poll;
        while (std::chrono::steady_clock::now() < end) {
            poll.IsAuthenticated();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    std::unique_ptr<CGolfKernel> kernel;
    CGameSettings* settings = nullptr;
    std::unique_ptr<CGolfShell> root;
    LANSessionShell* session = nullptr;
    NetworkCommand peer;
    bool ready = false;
    int drained = 0;
};

void BM_SessionDrainOfWaitingPackets(benchmark::State& state) {
    SessionDrainSetup setup;
    if (!setup.ready) {
        state.SkipWithError("the network round did not start");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        setup.Fill();
        setup.drained = 0;
        state.ResumeTiming();
        setup.session->DrainNetworkMessages();
        state.PauseTiming();
        if (setup.drained != WaitingPackets) {
            state.SkipWithError("not every waiting packet was drained in the frame");
            break;
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * WaitingPackets);
}
BENCHMARK(BM_SessionDrainOfWaitingPackets)->Unit(benchmark::kMicrosecond);

} // namespace
