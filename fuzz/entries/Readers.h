#pragma once
// Entry and seed functions of each reader (see FuzzTargets.cpp for the table).
#include "entries/FuzzTargets.h"

class CGolfKernel;

namespace fuzz {

#define VX_FUZZ_READER(name)                                      \
    void name##Entry(const std::uint8_t* data, std::size_t size); \
    std::vector<std::string> name##Seeds();

VX_FUZZ_READER(Registry)
VX_FUZZ_READER(Ini)
VX_FUZZ_READER(Texts)
VX_FUZZ_READER(Accelerators)
VX_FUZZ_READER(Bitmaps)
VX_FUZZ_READER(CourseText)
VX_FUZZ_READER(CourseBinary)
VX_FUZZ_READER(CustomCourse)
VX_FUZZ_READER(Packet)
VX_FUZZ_READER(FrameStream)
VX_FUZZ_READER(Golfer)
VX_FUZZ_READER(Career)
VX_FUZZ_READER(SavedGame)
VX_FUZZ_READER(Settings)
VX_FUZZ_READER(Packed)
VX_FUZZ_READER(CourseStats)
VX_FUZZ_READER(RenderIni)
VX_FUZZ_READER(Replay)
VX_FUZZ_READER(Movie)
VX_FUZZ_READER(Picture)
VX_FUZZ_READER(ColorMap)
VX_FUZZ_READER(CourseNotes)
VX_FUZZ_READER(LessonPositions)
VX_FUZZ_READER(CreatePlayerState)
VX_FUZZ_READER(LookFeatures)
VX_FUZZ_READER(LookCatalogue)
VX_FUZZ_READER(Thumbnail)
VX_FUZZ_READER(Sound)
VX_FUZZ_READER(LobbyPayload)
VX_FUZZ_READER(HubSettings)
VX_FUZZ_READER(HubAccounts)
VX_FUZZ_READER(HubSession)
VX_FUZZ_READER(OnlinePage)
VX_FUZZ_READER(LanDatagram)
VX_FUZZ_READER(NetBoard)
VX_FUZZ_READER(HubBoard)
VX_FUZZ_READER(RoundBoard)
VX_FUZZ_READER(RoundHold)

#undef VX_FUZZ_READER

// The engine's kernel, made once for the process: its managers are what the program reads
// golfers, careers and the game's settings through.
CGolfKernel& FuzzKernel();

} // namespace fuzz
