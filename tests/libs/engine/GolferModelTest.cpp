// The golfer's body of our own: the generator gives the same bytes every time and the engine
// reads what it makes (and refuses a damaged file); the swings meet the ball at the engine's
// impact time and pass through their backswing and finish; the body plays the motion of its
// club, walk and reactions; the look changes the drawn body; the mug shots are its head.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>

#include "common/TestSupport.h"
#include "golfergen/GolferGen.h"
#include "interfaces/BigFile.h"
#include "interfaces/Body.h"
#include "interfaces/CreatePlayerEngine.h"
#include "interfaces/PlayerRecords.h"
#include "libs/engine/Clubs.h"
#include "libs/engine/DefaultGolfer.h"
#include "libs/engine/EngineFiles.h"
#include "libs/engine/GolferDraw.h"
#include "libs/engine/GolferModel.h"
#include "libs/engine/MugShots.h"
#include "libs/engine/PlayerFile.h"
#include "platform/Clock.h"
#include "platform/Files.h"

namespace {

using namespace engine::golfer;

constexpr std::uint32_t PackMagic = engine::MakeMagic('V', 'X', 'B', 'F');

class GolferModelTest : public testing::Test {
protected:
    // The generated pack written where a test can damage it.
    std::filesystem::path WritePack(const std::vector<std::uint8_t>& payload, const char* name = "golfer.vxb") {
        const std::filesystem::path path = std::filesystem::temp_directory_path() / ("vx_golfer_" + std::to_string(::getpid()) + name);
        EXPECT_TRUE(engine::WriteRecordFile(path, PackMagic, 1, payload));
        m_Files.push_back(path);
        return path;
    }
    ~GolferModelTest() override {
        for (const auto& path : m_Files)
            std::filesystem::remove(path);
    }
    std::vector<std::filesystem::path> m_Files;
};

TEST_F(GolferModelTest, TheGeneratorGivesTheSameBytesAndTheEngineReadsThem) {
    const std::vector<std::uint8_t> once = golfergen::BuildGolferPack();
    EXPECT_EQ(once, golfergen::BuildGolferPack());
    CGolferModel model;
    ASSERT_TRUE(model.Load(WritePack(once).string()));
    ASSERT_EQ(model.Skeleton().size(), static_cast<std::size_t>(BoneCount));
    for (bool male : {true, false}) {
        ASSERT_NE(model.Mesh(male), nullptr);
        EXPECT_GT(model.Mesh(male)->GetSubmesh(0)->GetNumVertices(), 100u);
        EXPECT_GT(model.Indices(male).size(), 300u);
    }
    for (int id = 0; id < MotionCount; ++id)
        EXPECT_NE(model.Motion(id), nullptr) << MotionNames[id];
    // The build's own file, where the program looks for it.
    ASSERT_NE(GetGolferModel(), nullptr);
}

TEST_F(GolferModelTest, ADamagedPackIsRefusedWhole) {
    const auto files = golfergen::BuildGolferFiles();
    // Repacks the files after the change.
    auto pack = [](std::vector<std::pair<std::string, std::vector<std::uint8_t>>> changed) {
        engine::ByteWriter w;
        w.U32(static_cast<std::uint32_t>(changed.size()));
        std::uint32_t offset = 0;
        for (const auto& [name, bytes] : changed) {
            w.Text(name);
            w.Text("golfer");
            w.U32(offset);
            w.U32(static_cast<std::uint32_t>(bytes.size()));
            offset += static_cast<std::uint32_t>(bytes.size());
        }
        w.U32(offset);
        for (const auto& file : changed)
            w.Bytes(file.second.data(), file.second.size());
        return w.Data();
    };
    auto entry = [&](auto& changed, const std::string& name) -> std::vector<std::uint8_t>& {
        for (auto& file : changed)
            if (file.first == name)
                return file.second;
        ADD_FAILURE() << name;
        return changed.front().second;
    };
    const float nan = std::nanf("");
    struct Case {
        const char* what;
        std::function<void(std::vector<std::pair<std::string, std::vector<std::uint8_t>>>&)> damage;
    };
    const Case cases[] = {
        {"a motion missing", [](auto& f) { f.pop_back(); }},
        {"a mesh cut short", [&](auto& f) { entry(f, MaleMeshEntry).resize(entry(f, MaleMeshEntry).size() - 2); }},
        {"a face naming a point past the end",
         [&](auto& f) {
             auto& mesh = entry(f, FemaleMeshEntry);
             mesh[mesh.size() - 1] = 0xFF;
             mesh[mesh.size() - 2] = 0xFF;
         }},
        {"a bone under another name", [&](auto& f) { entry(f, SkeletonEntry)[8] = 'X'; }},
        {"a point skinned to no bone", [&](auto& f) { entry(f, MaleMeshEntry)[8 + 48] = 200; }},
        {"a rotation that is not a number",
         [&](auto& f) { std::memcpy(entry(f, "swing_iron.mot").data() + 21 + 4 + 20 * 5, &nan, 4); }},
        {"keys out of order",
         [&](auto& f) {
             auto& motion = entry(f, "walk.mot");
             std::memset(motion.data() + 21 + 20 * 3, 0xEE, 2);
         }},
    };
    for (const Case& c : cases) {
        auto changed = files;
        c.damage(changed);
        CGolferModel model;
        EXPECT_FALSE(model.Load(WritePack(pack(changed), "damaged.vxb").string())) << c.what;
        EXPECT_FALSE(model.IsLoaded()) << c.what;
    }
    CGolferModel missing;
    EXPECT_FALSE(missing.Load((std::filesystem::temp_directory_path() / "vx_no_such_golfer.vxb").string()));
}

TEST_F(GolferModelTest, SwingsMeetTheBallAtTheEnginesImpactAndSwingUpAndThrough) {
    const CGolferModel* model = GetGolferModel();
    ASSERT_NE(model, nullptr);
    for (int id : {MotionSwingDriver, MotionSwingIron, MotionSwingWedge, MotionPitch, MotionChip, MotionPutt}) {
        const MotionClip* clip = model->Motion(id);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->Impact, SwingImpactMilliseconds) << clip->Name;
        EXPECT_EQ(clip->Duration, SwingMilliseconds) << clip->Name;
        Pose pose;
        // At the address and at impact the club head is at the ball (the model's origin), at
        // impact within a frame of the key.
        for (std::uint32_t at : {0u, SwingImpactMilliseconds}) {
            ASSERT_TRUE(model->Evaluate(id, at, pose));
            const V3 head = ClubHead(*model, pose);
            EXPECT_LT(Length(head - V3{0, 1.5f, 0}), 4.0f) << clip->Name << " at " << at << ": " << head.x << ","
                                                            << head.y << "," << head.z;
        }
        // The top of the backswing and the finish: the hands back away from the target (-x) and
        // then through toward it, the club head up (a chip's and a putt's a little).
        V3 joints[BoneCount];
        M3 frames[BoneCount];
        ASSERT_TRUE(model->Evaluate(id, SwingImpactMilliseconds - 230, pose));
        const V3 top = ClubHead(*model, pose);
        PoseJoints(*model, pose, joints, frames);
        const float topHands = joints[LHand].x;
        ASSERT_TRUE(model->Evaluate(id, SwingMilliseconds, pose));
        const V3 finish = ClubHead(*model, pose);
        PoseJoints(*model, pose, joints, frames);
        const bool small = id == MotionPutt || id == MotionChip;
        EXPECT_GT(topHands, joints[LHand].x + (small ? 0.5f : 5.0f)) << clip->Name;
        const float up = small ? 1.0f : id == MotionPitch ? 8.0f : 30.0f;
        EXPECT_GT(top.y, up) << clip->Name;
        EXPECT_GT(finish.y, up) << clip->Name;
    }
}

TEST_F(GolferModelTest, MotionsAreSmoothBetweenTheirKeys) {
    const CGolferModel* model = GetGolferModel();
    ASSERT_NE(model, nullptr);
    for (int id = 0; id < MotionCount; ++id) {
        Pose a, b;
        ASSERT_TRUE(model->Evaluate(id, 0, a));
        float largest = 0;
        for (std::uint32_t t = 5; t <= model->Motion(id)->Duration; t += 5) {
            ASSERT_TRUE(model->Evaluate(id, t, b));
            for (std::size_t bone = 0; bone < a.Local.size(); ++bone) {
                const Quat &p = a.Local[bone], &q = b.Local[bone];
                const float dot = std::fabs(p.x * q.x + p.y * q.y + p.z * q.z + p.w * q.w);
                const float turn = 2 * std::acos(std::min(1.0f, dot));
                largest = std::max(largest, turn);
            }
            a = b;
        }
        // No bone jumps: none turns more than half a radian in 5 ms (a swing's hands and club, the
        // fastest, turn about a tenth).
        EXPECT_LT(largest, 0.5f) << MotionNames[id];
    }
}

TEST_F(GolferModelTest, TheBodyPlaysTheMotionOfItsClubItsWalkAndItsClips) {
    ASSERT_NE(GetGolferModel(), nullptr);
    struct Case {
        int club;
        float power;
        int motion;
    };
    const Case cases[] = {
        {engine::Club_Driver, 1.0f, MotionSwingDriver}, {7, 1.0f, MotionSwingIron},
        {engine::Club_SandWedge, 1.0f, MotionSwingWedge}, {engine::Club_PitchingWedge, 0.5f, MotionPitch},
        {9, 0.2f, MotionChip}, {engine::Club_Putter, 0.2f, MotionPutt},
    };
    for (const Case& c : cases) {
        BodyC body;
        body.ChangeClub(c.club);
        body.GetSkeleton()->SetSwingPower(c.power);
        body.SetUpdatable(new GolferSwing, true);
        EXPECT_EQ(body.GetMotion(), c.motion) << c.club << " " << c.power;
        body.WaitForIdle();
    }
    BodyC body;
    const APosition far(1000.0f, 0.0f, 2000.0f);
    body.MoveGolfer(&far, 0.5f, true, false);
    EXPECT_EQ(body.GetMotion(), MotionWalk);
    body.WaitForIdle();
    EXPECT_EQ(body.GetMotion(), MotionStance) << "at his ball he takes his stance";
    // A clip lasts as long as its motion; numbers past the table play the stance and idles.
    BodyMotion* pleased = new BodyMotion(&body, MotionPleased, false);
    body.SetUpdatable(pleased, true);
    EXPECT_EQ(body.GetMotion(), MotionPleased);
    body.WaitForIdle();
    body.SetUpdatable(new BodyMotion(&body, 57, false), true);
    EXPECT_LE(body.GetMotion(), MotionIdleStretch);
}

// A walk asked for while the golfer's swing still runs (his next turn starting as it ends)
// waits for the swing's end and then goes; one asked after the swing's time is up goes at once,
// even when nobody looked at the body since; a placement in between drops the waiting walk.
TEST_F(GolferModelTest, AWalkAskedDuringASwingGoesWhenTheSwingEnds) {
    const vxtest::VirtualClock virtualTime(1000);
    const auto at = [](std::uint64_t ms) { platform::AdvanceClockTo(platform::ClockMicros() + ms * 1000); };
    const APosition ball(1000.0f, 0.0f, 2000.0f), elsewhere(-300.0f, 0.0f, 40.0f);
    enum class Asked { DuringTheSwing, AfterIt, DuringItThenPlaced };
    for (const Asked asked : {Asked::DuringTheSwing, Asked::AfterIt, Asked::DuringItThenPlaced}) {
        SCOPED_TRACE(static_cast<int>(asked));
        BodyC body;
        body.SetUpdatable(new GolferHumanSwing, true);
        at(asked == Asked::AfterIt ? SwingMilliseconds + 100 : SwingMilliseconds / 2);
        body.MoveGolfer(&ball, 0.5f, true, false);
        if (asked == Asked::AfterIt) {
            EXPECT_EQ(body.GetMotion(), MotionWalk) << "the walk goes at once";
        } else {
            EXPECT_NE(body.GetMotion(), MotionWalk) << "the swing is not cut";
            EXPECT_FALSE(body.IsIdle());
        }
        if (asked == Asked::DuringItThenPlaced)
            body.MoveGolfer(&elsewhere, 0.0f, false, false);
        at(SwingMilliseconds);
        body.UpdateBody();
        if (asked == Asked::DuringItThenPlaced) {
            EXPECT_NE(body.GetMotion(), MotionWalk) << "the placement dropped the walk";
            EXPECT_FLOAT_EQ(body.GetPosition()->GetLocation().x, elsewhere.x);
            continue;
        }
        EXPECT_EQ(body.GetMotion(), MotionWalk);
        at(3100);
        body.UpdateBody();
        EXPECT_TRUE(body.IsIdle());
        EXPECT_FLOAT_EQ(body.GetPosition()->GetLocation().x, ball.x) << "at his ball";
        EXPECT_FLOAT_EQ(body.GetPosition()->GetLocation().z, ball.z);
    }
}

// The worn items choose the body's pieces (the one routine every drawing of a golfer goes
// through), the body record carries them, and each piece changes what is drawn.
TEST_F(GolferModelTest, TheWornItemsChooseTheBodysPiecesAndTheRecordCarriesThem) {
    // The install's tables, whatever a test before read.
    ReloadLookTables();
    ASSERT_TRUE(LookTablesLoaded());
    auto item = [](int category, int sub, int entry) {
        const int asset = GetAssetIndexFromCategoryAndSubCategoryIndexAndEntryNum(category, sub, entry);
        EXPECT_GT(asset, 0) << category << " " << sub << " " << entry;
        return std::pair<short, int>{GetSlotFromCatSubCatIndexEntryNum(category, sub, entry), asset};
    };
    const std::uint32_t sleeves = PieceBit(PieceSleeves), legs = PieceBit(PieceTrouserLegs);
    const struct {
        const char* Name;
        std::vector<std::pair<short, int>> Worn;
        std::uint32_t Pieces;
    } cases[] = {
        {"nothing: no hat, no glove", {}, sleeves | legs},
        {"polo shirt and cap", {item(1, 1, 0), item(0, 1, 1)}, sleeves | legs | PieceBit(PieceCap)},
        {"sweater", {item(1, 2, 0)}, sleeves | PieceBit(PieceLongSleeves) | legs},
        {"vest", {item(1, 3, 0)}, legs},
        {"shorts and visor", {item(2, 2, 0), item(0, 2, 0)}, sleeves | PieceBit(PieceVisor)},
        {"trousers and bucket hat", {item(2, 1, 0), item(0, 3, 0)}, sleeves | legs | PieceBit(PieceBucketHat)},
        {"sunglasses", {item(8, 1, 0)}, sleeves | legs | PieceBit(PieceSunglasses)},
        {"sports glasses", {item(8, 2, 0)}, sleeves | legs | PieceBit(PieceSportsGlasses)},
        {"watch and headband", {item(19, 1, 0), item(19, 4, 0)}, sleeves | legs | PieceBit(PieceWatch) | PieceBit(PieceHeadband)},
        {"necklace", {item(20, 4, 0)}, sleeves | legs | PieceBit(PieceNecklace)},
        {"glove", {item(12, 9, 0)}, sleeves | legs | PieceBit(PieceGlove)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Look look = DefaultLook(true);
        const std::map<short, int> worn(c.Worn.begin(), c.Worn.end());
        ApplyWornShapes(worn, look);
        EXPECT_EQ(look.Pieces, c.Pieces);
        // Kept in the body record as the drawings read it.
        tagGolferBody record;
        PutLook(look, record);
        EXPECT_EQ(LookOf(record, true, false).Pieces, c.Pieces);
    }
    // A hat colours the cap, glasses the accessories; without a hat the cap is the hair's colour.
    Look look = DefaultLook(true);
    ApplyWornShapes({item(0, 1, 1), item(8, 1, 0)}, look);
    EXPECT_EQ(static_cast<int>(look.Colours[PartCap]), GetAssetColour(item(0, 1, 1).second));
    EXPECT_EQ(static_cast<int>(look.Colours[PartAccessory]), GetAssetColour(item(8, 1, 0).second));
    // A record written before the pieces reads with the default ones.
    EXPECT_EQ(LookOf(tagGolferBody(), true, false).Pieces, DefaultPieces);

    // Every piece changes the drawn body: its own triangles, or the skin it covers.
    const CGolferModel* model = GetGolferModel();
    ASSERT_NE(model, nullptr);
    Pose pose;
    ASSERT_TRUE(model->Evaluate(MotionIdleShift, 0, pose));
    auto draw = [&](std::uint32_t pieces) {
        Look shown = DefaultLook(true);
        shown.Pieces = pieces;
        shown.Colours[PartSkin] = RGB(250, 0, 0);
        std::vector<BodyTriangle> triangles;
        BuildBodyTriangles(*model, shown, pose, APosition(0, 0, 0), 0.0f, true, triangles);
        std::pair<std::size_t, std::size_t> counts{triangles.size(), 0};
        for (const BodyTriangle& t : triangles)
            counts.second += (t.Colour & 0xFFFF00u) == 0; // the skin's red, lit
        return counts;
    };
    const auto bare = draw(0);
    for (int piece = 1; piece < PieceCount; ++piece)
        EXPECT_NE(draw(PieceBit(static_cast<Piece>(piece))), bare) << piece;
    // Covered skin is not drawn under a sleeve: the sleeves take the place of bare arms.
    EXPECT_LT(draw(sleeves | PieceBit(PieceLongSleeves)).second, bare.second);
}

TEST_F(GolferModelTest, TheLookColoursAndSizesTheDrawnBody) {
    const CGolferModel* model = GetGolferModel();
    ASSERT_NE(model, nullptr);
    Pose pose;
    ASSERT_TRUE(model->Evaluate(MotionIdleShift, 0, pose));
    auto draw = [&](const Look& look) {
        std::vector<BodyTriangle> triangles;
        BuildBodyTriangles(*model, look, pose, APosition(100, 0, 100), 0.3f, true, triangles);
        return triangles;
    };
    auto top = [](const std::vector<BodyTriangle>& triangles) {
        float y = -1e9f;
        for (const BodyTriangle& t : triangles)
            for (const V3& p : t.P)
                y = std::max(y, p.y);
        return y;
    };
    tagGolferBody record;
    Look tall = LookOf(record, true, false);
    tall.Height = 1.1f;
    tall.Colours[PartShirt] = RGB(200, 10, 10);
    PutLook(tall, record);
    const Look read = LookOf(record, true, false);
    EXPECT_EQ(read.Colours[PartShirt], RGB(200, 10, 10));
    EXPECT_NEAR(read.Height, 1.1f, 0.01f);

    const auto standard = draw(DefaultLook(true));
    const auto drawn = draw(read);
    ASSERT_EQ(standard.size(), drawn.size());
    EXPECT_NEAR(top(drawn) / top(standard), 1.1f, 0.02f);
    int differ = 0;
    for (std::size_t i = 0; i < drawn.size(); ++i)
        differ += drawn[i].Colour != standard[i].Colour;
    EXPECT_GT(differ, 20) << "the shirt is another colour";
    EXPECT_NE(draw(DefaultLook(false)).size(), standard.size()) << "the female golfer has her own mesh";

    // The fixed-camera view (the character viewer's and the portraits'): the golfer whole inside
    // the view's rectangle, 150 inches ahead of the camera.
    std::vector<platform::DrawItem> items;
    const CRect view(100, 50, 400, 450);
    DrawGolferView(read, pose, 0.0f, -38.0f, 150.0f, 1.57f, view, items);
    ASSERT_EQ(items.size(), 1u);
    ASSERT_EQ(items[0].Kind, platform::DrawItemKind::Triangles);
    float highest = 1e9f, lowest = -1e9f;
    for (const platform::DrawVertex& v : items[0].Vertices) {
        EXPECT_TRUE(v.X >= view.left && v.X <= view.right && v.Y >= view.top && v.Y <= view.bottom);
        highest = std::min(highest, v.Y);
        lowest = std::max(lowest, v.Y);
    }
    EXPECT_GT(lowest - highest, static_cast<float>(view.Height()) / 2) << "a figure that fills the view";
}

// The mug shots the build draws: the same bytes every time, one picture a look and each another;
// the head and shoulders in the frame (the face where the skin changes it, the head whole under
// the top edge); the shipped golfer's own look under his file's name; and the build's files are
// these pictures, found under their names.
TEST_F(GolferModelTest, TheMugShotsAreTheGolfersHeadsDrawnTheSameEveryTime) {
    const CGolferModel* model = GetGolferModel();
    ASSERT_NE(model, nullptr);
    const auto set = MugShotSet();
    ASSERT_GE(set.size(), 5u);
    EXPECT_EQ(set.front().first, engine::DefaultGolferMugShot);
    EXPECT_TRUE(std::any_of(set.begin(), set.end(), [](const auto& e) { return !e.second.Male; })) << "women too";
    constexpr std::size_t Header = 128, Side = MugShotSide;
    const auto pixel = [](const std::vector<BYTE>& file, std::size_t x, std::size_t y) {
        const BYTE* p = &file[Header + (y * Side + x) * 4];
        return RGB(p[2], p[1], p[0]);
    };
    std::vector<std::vector<BYTE>> drawn;
    for (const auto& [name, look] : set) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(IsPlainMugShotName(name));
        const std::vector<BYTE> file = DrawMugShot(*model, look);
        ASSERT_EQ(file.size(), Header + Side * Side * 4);
        EXPECT_EQ(DrawMugShot(*model, look), file);
        EXPECT_EQ(std::string(file.begin(), file.begin() + 4), "DDS ");
        for (const auto& other : drawn)
            EXPECT_NE(other, file);
        // The top row is the background: the head (or cap) is whole inside the picture.
        const COLORREF background = pixel(file, 0, 0);
        for (std::size_t x = 0; x < Side; ++x)
            EXPECT_EQ(pixel(file, x, 0), background) << x;
        // Another skin changes the face, in the middle of the upper half.
        Look other = look;
        other.Colours[PartSkin] = RGB(20, 220, 240);
        const std::vector<BYTE> changed = DrawMugShot(*model, other);
        ASSERT_EQ(changed.size(), file.size());
        int face = 0, elsewhere = 0;
        for (std::size_t y = 0; y < Side; ++y)
            for (std::size_t x = 0; x < Side; ++x)
                if (pixel(file, x, y) != pixel(changed, x, y))
                    ++((y < Side / 2 && x >= Side / 4 && x < Side * 3 / 4) ? face : elsewhere);
        EXPECT_GT(face, 30) << "the face shows";
        EXPECT_LT(elsewhere, face);
        drawn.push_back(file);
    }
    // The shipped golfer's picture is drawn from his own file's look.
    std::unique_ptr<CPlayer> golfer;
    const std::vector<BYTE> bytes = engine::EncodeDefaultGolfer();
    ASSERT_EQ(DecodePlayerFile(bytes.data(), bytes.size(), golfer), PlayerFileResult::Ok);
    EXPECT_EQ(DrawMugShot(*model, LookOf(golfer->GetBodyTable(), golfer->IsMale(), false)), drawn.front());

    // The build drew them into its art folder: each is found by its name and holds these bytes,
    // and the list of names has them with the install folder's generic picture, each once.
    const std::vector<std::string> names = MugShotNames();
    for (std::size_t i = 0; i < set.size(); ++i) {
        SCOPED_TRACE(set[i].first);
        const std::string file = MugShotFile(set[i].first);
        std::string native;
        ASSERT_TRUE(platform::ToNativePath(file.c_str(), native));
        const std::string built = vxtest::ReadFile(native);
        EXPECT_TRUE(built == std::string(drawn[i].begin(), drawn[i].end()));
        EXPECT_EQ(std::count(names.begin(), names.end(), set[i].first), 1);
    }
    EXPECT_EQ(std::count(names.begin(), names.end(), std::string("generic_qv_pic.dds")), 1);
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    for (const char* name : {"", "..", "../golfer_m1.dds", "a\\b.dds", "nobody.dds"})
        EXPECT_EQ(MugShotFile(name), "") << name;
}

} // namespace

// Golfers waiting near each other (balls close together on a green) are given places apart: every
// place at least the distance from those before it, the fixed ones (the golfer who plays) where
// they were, places already apart unmoved, and a moved one as near his own as the rings allow.
TEST(SpreadApart, WaitingGolfersStandApartAndTheOneWhoPlaysStays) {
    struct Case {
        const char* Name;
        std::vector<APosition> Places;
        std::size_t Fixed;
    };
    const APosition at(1000.0f, 5.0f, 2000.0f);
    const Case cases[] = {
        {"four on one spot", {at, at, at, at}, 1},
        {"in a row a foot apart", {at, APosition(1012, 5, 2000), APosition(1024, 5, 2000), APosition(1036, 5, 2000)}, 1},
        {"nobody fixed", {at, at, at}, 0},
        {"two fixed on one spot", {at, at, at}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<APosition> places = c.Places;
        SpreadApart(places, c.Fixed, GolfersApart);
        ASSERT_EQ(places.size(), c.Places.size());
        for (std::size_t i = 0; i < c.Fixed; ++i)
            EXPECT_EQ(std::memcmp(&places[i], &c.Places[i], sizeof(APosition)), 0) << "fixed " << i;
        for (std::size_t i = std::max<std::size_t>(c.Fixed, 1); i < places.size(); ++i) {
            EXPECT_FLOAT_EQ(places[i].y, c.Places[i].y) << i;
            EXPECT_LE(std::hypot(places[i].x - c.Places[i].x, places[i].z - c.Places[i].z), 4.0f * GolfersApart + 0.01f) << i;
            for (std::size_t j = 0; j < i; ++j) {
                if (j < c.Fixed && i < c.Fixed)
                    continue;
                EXPECT_GE(std::hypot(places[i].x - places[j].x, places[i].z - places[j].z), GolfersApart - 0.01f) << i << " and " << j;
            }
        }
    }
    // Places already apart stay as they are.
    std::vector<APosition> apart = {at, APosition(at.x + GolfersApart, at.y, at.z), APosition(at.x, at.y, at.z + 2 * GolfersApart)};
    const std::vector<APosition> before = apart;
    SpreadApart(apart, 1, GolfersApart);
    for (std::size_t i = 0; i < apart.size(); ++i)
        EXPECT_EQ(std::memcmp(&apart[i], &before[i], sizeof(APosition)), 0) << i;
}

// A body goes into the round's scene through AddToScene, which puts each point its faces share
// through the camera once: what it adds is what AddTriangle of every face's corners adds, to the
// bit, for the golfer wholly in view, cut by the screen's band and by the near plane, for two
// golfers in one list (their mesh's points alike) and for corners moved after the body was made.
TEST_F(GolferModelTest, ABodyInTheSceneIsWhatItsFacesAddedOneByOneAre) {
    const CGolferModel* model = GetGolferModel();
    ASSERT_NE(model, nullptr);
    Pose pose;
    ASSERT_TRUE(model->Evaluate(MotionIdleShift, 0, pose));
    std::vector<BodyTriangle> two;
    BuildBodyTriangles(*model, DefaultLook(true), pose, APosition(0, 0, 0), 0.3f, true, two);
    const std::size_t first = two.size();
    ASSERT_GT(first, 100u);
    Look leftHanded = DefaultLook(true);
    leftHanded.LeftHanded = true;
    BuildBodyTriangles(*model, leftHanded, pose, APosition(40, 0, 10), -0.5f, true, two);
    std::vector<BodyTriangle> moved(two.begin(), two.begin() + static_cast<std::ptrdiff_t>(first));
    for (std::size_t i = 0; i < moved.size(); i += 7)
        moved[i].P[i % 3].y += 3.0f; // one corner of some faces, the same point's others left
    const SIZE screen{1024, 768};
    struct Case {
        const char* Name;
        engine::CSceneCamera Camera;
        const std::vector<BodyTriangle>* Triangles;
    };
    const Case cases[] = {
        {"in view", engine::CSceneCamera::LookingAlong(APosition(0, 40, -200), APosition(0, 0, 1), 0.8f, 1.0f, 1e5f, screen), &two},
        {"beyond the band", engine::CSceneCamera::LookingAlong(APosition(-30, 60, -10), APosition(0.2f, -0.1f, 1.0f), 1.4f, 1.0f, 1e5f, screen), &two},
        {"through the near plane", engine::CSceneCamera::LookingAlong(APosition(0, 30, 2), APosition(0, 0, 1), 0.8f, 1.0f, 1e5f, screen), &two},
        {"moved corners", engine::CSceneCamera::LookingAlong(APosition(0, 40, -200), APosition(0, 0, 1), 0.8f, 1.0f, 1e5f, screen), &moved},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        engine::CSceneTriangles shared(c.Camera), oneByOne(c.Camera);
        AddToScene(*c.Triangles, shared);
        for (const BodyTriangle& t : *c.Triangles)
            oneByOne.AddTriangle(APosition(t.P[0].x, t.P[0].y, t.P[0].z), APosition(t.P[1].x, t.P[1].y, t.P[1].z),
                                 APosition(t.P[2].x, t.P[2].y, t.P[2].z), t.Colour, engine::SceneLayer::Standing);
        std::vector<platform::DrawItem> a, b;
        shared.AppendTo(a);
        oneByOne.AppendTo(b);
        ASSERT_EQ(a.size(), 1u);
        ASSERT_EQ(b.size(), 1u);
        EXPECT_GT(b[0].Vertices.size(), 300u);
        ASSERT_EQ(a[0].Vertices.size(), b[0].Vertices.size());
        EXPECT_EQ(std::memcmp(a[0].Vertices.data(), b[0].Vertices.data(), a[0].Vertices.size() * sizeof(platform::DrawVertex)), 0);
    }
}
