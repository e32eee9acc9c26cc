// Readers of course files (text and binary), custom courses, course statistics, packed files and
// the holes' colour maps.
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "entries/Readers.h"
#include "interfaces/BigFile.h"
#include "interfaces/CompositeCourseSettings.h"
#include "interfaces/CourseDataManager.h"
#include "interfaces/CourseLayout.h"
#include "interfaces/CourseStatsData.h"
#include "interfaces/GUIDUtils.h"
#include "interfaces/Stats.h"
#include "interfaces/TBFile.h"
#include "interfaces/TFile.h"
#include "libs/engine/ColorMap.h"
#include "libs/engine/EngineFiles.h"
#include "platform/Files.h"

namespace fuzz {

void CourseTextEntry(const std::uint8_t* data, std::size_t size) {
    const std::string file = WriteInput("fuzz.crs", data, size);
    CCourseLayout layout;
    std::string error;
    // Holes are asked for only after a good read. The loop runs from 0 to 19, one step past each
    // end of holes 1 to 18, so GetHole is also given numbers outside the course.
    if (layout.Read(file, &error) == CourseLoad_Ok)
        for (int hole = 0; hole <= 19; ++hole)
            layout.GetHole(hole);
}

std::vector<std::string> CourseTextSeeds() {
    // The smallest course the install ships.
    return {ReadBack(platform::InstallFolder() + "/Courses/TarrowbyPines/course.crs")};
}

void CourseBinaryEntry(const std::uint8_t* data, std::size_t size) {
    const std::string file = WriteInput("fuzz.dat", data, size);
    // The same bytes are loaded once in each byte order, since the order is an argument of the
    // load. A new manager each time keeps the first load from leaving anything behind for the
    // second.
    for (int order : {TFile::ByteOrderMemory, TFile::ByteOrderReversed}) {
        CourseDataManager manager;
        if (manager.LoadCourseData(file, order) == CourseLoad_Ok) {
            manager.GetPositionInfo();
            manager.PatchCount();
            manager.GetCourseGUID();
        }
    }
}

std::vector<std::string> CourseBinarySeeds() {
    const std::string path = UseScratchHome() + "/seed.dat";
    std::vector<std::string> seeds;
    for (int order : {TFile::ByteOrderMemory, TFile::ByteOrderReversed}) {
        {
            tagCourse header;
            // The table says where the position info starts: right behind the header, so the
            // offset is the header's size. This holds only while the header is written first and
            // the info straight after it.
            header.m_Table[tagCourse::RefPositionInfo] = sizeof(tagCourse);
            CourseInfoHeader2 info;
            info.m_Word1 = 7;
            TFile file;
            // A failed open skips this byte order, read back included. If both fail the list is
            // empty, which the seed writer counts as a failure.
            if (!file.Open(path.c_str(), "wb", order))
                continue;
            header.Write(file);
            info.Write(file);
        }
        seeds.push_back(ReadBack(path));
    }
    std::filesystem::remove(path);
    return seeds;
}

void CustomCourseEntry(const std::uint8_t* data, std::size_t size) {
    const std::string path = WriteInput("fuzz.zcc", data, size);
    TBFile file(path.c_str(), "rb");
    CompositeCourseSettings settings;
    // True makes Serialize read into the settings; the seeds below pass false to write them with
    // the same function.
    if (file.IsOpen() && settings.Serialize(file, true))
        for (int hole = 0; hole < CompositeCourseSettings::NumHoles; ++hole)
            settings.GetHoleSettings(hole).GetCourseHole();
}

std::vector<std::string> CustomCourseSeeds() {
    const std::string path = UseScratchHome() + "/seed.zcc";
    CompositeCourseSettings s;
    s.SetName("Harbour Links");
    s.SetWind(12.5f);
    const GUID course = {0x439FAB7F, 0x8287, 0x46C7, {0xBF, 0xFA, 0x87, 0x60, 0xE3, 0x2E, 0x66, 0x66}};
    for (int i = 0; i < CompositeCourseSettings::NumHoles; ++i) {
        CompositeHoleSettings* hole = s.EditHoleSettings(i);
        // Counts down while the slots count up: slot 0 gets course hole 18, slot 1 gets 17. The
        // stored number therefore never equals i + 1.
        hole->SetCourseHole(course, 18 - i);
        if (i < 2) {
            hole->SetTreeColor(i, CColorFloat(0.1f * i, 0.5f, 0.25f, 1.0f));
            hole->SetTreeDifficulty(-i, 0.5f + i);
        }
    }
    {
        // The block ends the TBFile's life before ReadBack opens the path, so that the seed is not
        // taken from a file still being written.
        TBFile file(path.c_str(), "wb");
        s.Serialize(file, false);
    }
    std::vector<std::string> seeds{ReadBack(path)};
    std::filesystem::remove(path);
    return seeds;
}

void CourseStatsEntry(const std::uint8_t* data, std::size_t size) {
    const std::string file = WriteInput("fuzz.sts", data, size);
    CourseStatsData record;
    // The statistics are given a pointer to the record, so the record is declared first and
    // outlives them.
    CourseStats stats(&record);
    if (!stats.Load(file.c_str()))
        return;
    stats.AverageScore();
    stats.TotalAverageScore();
    stats.BestRound();
    stats.TotalPar();
    stats.TotalYards();
}

std::vector<std::string> CourseStatsSeeds() {
    const std::string path = UseScratchHome() + "/seed.sts";
    std::vector<std::string> seeds;
    CourseStatsData record;
    CourseStats stats(&record);
    if (stats.Save(path.c_str()))
        seeds.push_back(ReadBack(path));
    std::filesystem::remove(path);
    return seeds;
}

void PackedEntry(const std::uint8_t* data, std::size_t size) {
    const std::string file = WriteInput("fuzz.big", data, size);
    BigFile packed;
    // Each name taken from the file is looked up again by FindFile. The limit of 64 bounds the
    // lookups for one input, however many entries it claims.
    if (packed.Load(file))
        for (int i = 0; i < packed.NumFiles() && i < 64; ++i)
            packed.FindFile(packed.GetEntry(i).Name);
}

// Packed files as the engine's record writer frames them: entries over one data block.
std::vector<std::string> PackedSeeds() {
    const std::string path = UseScratchHome() + "/seed.big";
    std::vector<std::string> seeds;
    const std::string block = "skeleton bones|mesh vertices|motion keys";
    engine::ByteWriter w;
    w.U32(3);
    const char* names[] = {"golfer.skl", "golfer.msh", "swing.mot"};
    // Offsets count from the start of the block and skip the bars: 14 bytes at 0, 13 bytes at 15
    // and 11 bytes at 29, which ends at the block's 40 bytes. A change to the text needs new
    // offsets and sizes here.
    std::uint32_t offsets[] = {0, 15, 29};
    std::uint32_t sizes[] = {14, 13, 11};
    for (int i = 0; i < 3; ++i) {
        w.Text(names[i]);
        w.Text("data\\golfers");
        w.U32(offsets[i]);
        w.U32(sizes[i]);
    }
    w.U32(static_cast<std::uint32_t>(block.size()));
    w.Bytes(block.data(), block.size());
    if (engine::WriteRecordFile(path, engine::MakeMagic('V', 'X', 'B', 'F'), 1, w.Data()))
        seeds.push_back(ReadBack(path));
    std::filesystem::remove(path);
    return seeds;
}

// A hole's colour map as the colour-map tool leaves it: a picture read is whole.
void ColorMapEntry(const std::uint8_t* data, std::size_t size) {
    const std::string file = WriteInput("ColorMaps/fuzz/Hole01.vcm", data, size);
    engine::ColorMapPicture picture;
    // A refused file is a fine outcome, but a picture that is read must hold width times height
    // pixels, or the trap stops the run. Both factors are widened before the multiplication, so
    // the product is not worked out in a narrower type.
    if (engine::ReadColorMap(file, picture) &&
        picture.Pixels.size() != static_cast<std::size_t>(picture.Width) * static_cast<std::size_t>(picture.Height))
        __builtin_trap();
    std::filesystem::remove(file);
}

std::vector<std::string> ColorMapSeeds() {
    // Called for its effect alone: WriteColorMap is given no path, so the user data folder has to
    // point at the scratch home first.
    UseScratchHome();
    std::vector<std::string> seeds;
    engine::ColorMapPicture picture;
    picture.Hole = 3;
    picture.Course = "{5EED0001-0002-0003-0405-060708090A0B}";
    picture.Width = 4;
    picture.Height = 2;
    // Eight pixels for 4 by 2, the rule the entry function checks after a read.
    picture.Pixels = {0x00FF00, 0x00FF00, 0xFF0000, 0x0000FF, 0x00FF00, 0x808080, 0xFFFFFF, 0};
    if (engine::WriteColorMap(picture)) {
        const std::filesystem::path path = engine::ColorMapPath(picture.Course, picture.Hole);
        seeds.push_back(ReadBack(path.string()));
        std::filesystem::remove(path);
    }
    return seeds;
}

} // namespace fuzz
