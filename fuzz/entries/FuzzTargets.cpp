// The table of targets. Adding a reader: its entry and seed functions, and one line here (the
// build makes a libFuzzer executable "fuzz_<name>" for each line of the table).
#include "entries/FuzzTargets.h"

#include "entries/Readers.h"

namespace fuzz {

const std::vector<FuzzTarget>& AllTargets() {
    // Built on the first call and the same object from then on, so references and pointers to its
    // rows stay good while the program runs; FuzzMain keeps one in a static. Each row pairs a name
    // with its entry and seed functions, and the compiler accepts the functions of two different
    // readers in one row, so they have to be matched by eye. The name is also the corpus folder
    // MakeSeeds writes to.
    static const std::vector<FuzzTarget> targets = {
        {"registry", RegistryEntry, RegistrySeeds},
        {"ini", IniEntry, IniSeeds},
        {"texts", TextsEntry, TextsSeeds},
        {"bitmaps", BitmapsEntry, BitmapsSeeds},
        {"course_text", CourseTextEntry, CourseTextSeeds},
        {"course_binary", CourseBinaryEntry, CourseBinarySeeds},
        {"custom_course", CustomCourseEntry, CustomCourseSeeds},
        {"packet", PacketEntry, PacketSeeds},
        {"golfer", GolferEntry, GolferSeeds},
        {"career", CareerEntry, CareerSeeds},
        {"saved_game", SavedGameEntry, SavedGameSeeds},
        {"settings", SettingsEntry, SettingsSeeds},
        {"packed", PackedEntry, PackedSeeds},
        {"course_stats", CourseStatsEntry, CourseStatsSeeds},
        {"render_ini", RenderIniEntry, RenderIniSeeds},
        {"replay", ReplayEntry, ReplaySeeds},
        {"movie", MovieEntry, MovieSeeds},
        {"picture", PictureEntry, PictureSeeds},
        {"accelerators", AcceleratorsEntry, AcceleratorsSeeds},
        {"frame_stream", FrameStreamEntry, FrameStreamSeeds},
        {"color_map", ColorMapEntry, ColorMapSeeds},
        {"course_notes", CourseNotesEntry, CourseNotesSeeds},
        {"lesson_positions", LessonPositionsEntry, LessonPositionsSeeds},
        {"create_player_state", CreatePlayerStateEntry, CreatePlayerStateSeeds},
        {"look_features", LookFeaturesEntry, LookFeaturesSeeds},
        {"look_catalogue", LookCatalogueEntry, LookCatalogueSeeds},
        {"thumbnail", ThumbnailEntry, ThumbnailSeeds},
        {"sound", SoundEntry, SoundSeeds},
        {"lobby_payload", LobbyPayloadEntry, LobbyPayloadSeeds},
        {"hub_settings", HubSettingsEntry, HubSettingsSeeds},
        {"hub_accounts", HubAccountsEntry, HubAccountsSeeds},
        {"hub_session", HubSessionEntry, HubSessionSeeds},
        {"online_page", OnlinePageEntry, OnlinePageSeeds},
        {"lan_datagram", LanDatagramEntry, LanDatagramSeeds},
        {"net_board", NetBoardEntry, NetBoardSeeds},
        {"hub_board", HubBoardEntry, HubBoardSeeds},
        {"round_board", RoundBoardEntry, RoundBoardSeeds},
        {"round_hold", RoundHoldEntry, RoundHoldSeeds},
    };
    return targets;
}

const FuzzTarget* FindTarget(const std::string& name) {
    // The loop variable has to be a reference: the address handed back is that of the table's own
    // row, and a copy would be gone after the loop. Names are compared by content, and the first
    // match wins if one appears twice.
    for (const FuzzTarget& target : AllTargets())
        if (name == target.Name)
            return &target;
    // FuzzMain takes the null as an unknown target, prints the name and aborts.
    return nullptr;
}

} // namespace fuzz
