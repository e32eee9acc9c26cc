// The golfer generator. Motions are written as key poses of a few body values (the hips, the
// spine and shoulder turn, where the feet and the hands are, where the club points, where the
// eyes look); each key pose is solved to bone rotations (the arms and legs reach their targets
// as two-bone chains), and the motion is sampled between its key poses on a smooth curve.
#include "golfergen/GolferGen.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "libs/engine/EngineFiles.h"
#include "libs/engine/GolferModel.h"

namespace golfergen {
namespace {

using namespace engine::golfer;

constexpr float Pi = std::numbers::pi_v<float>;

// The joints at rest, in model space (the golfer at the origin).
struct RestBone {
    int Parent;
    V3 Joint;
};
const RestBone Rest[BoneCount] = {
    {-1, {0, 37, 0}},       // pelvis
    {Pelvis, {0, 44, 0}},   // spine
    {Spine, {0, 52, 0}},    // chest
    {Chest, {0, 59.5f, 0}}, // neck
    {Neck, {0, 63, 0}},     // head
    {Chest, {-2, 57.5f, 0}},    {LShoulder, {-7.5f, 57.5f, 0}}, {LArm, {-7.5f, 46.5f, 0}}, {LForearm, {-7.5f, 36.5f, 0}},
    {Chest, {2, 57.5f, 0}},     {RShoulder, {7.5f, 57.5f, 0}},  {RArm, {7.5f, 46.5f, 0}},  {RForearm, {7.5f, 36.5f, 0}},
    {Pelvis, {-4, 35, 0}},  {LThigh, {-4, 19, 0}}, {LShin, {-4, 3, 0}},
    {Pelvis, {4, 35, 0}},   {RThigh, {4, 19, 0}},  {RShin, {4, 3, 0}},
    {LHand, {-7.5f, 34, 0}}, // the club's grip, in the lead hand
};
constexpr float UpperArm = 11.0f, Forearm = 10.0f, Thigh = 16.0f, Shin = 16.0f;
constexpr float GripBelowWrist = 2.5f;

V3 Offset(int bone) {
    const RestBone& b = Rest[bone];
    return b.Parent < 0 ? b.Joint : b.Joint - Rest[b.Parent].Joint;
}

M3 RotX(float a) { return {{{1, 0, 0}, {0, std::cos(a), std::sin(a)}, {0, -std::sin(a), std::cos(a)}}}; }
M3 RotY(float a) { return {{{std::cos(a), 0, -std::sin(a)}, {0, 1, 0}, {std::sin(a), 0, std::cos(a)}}}; }
M3 RotZ(float a) { return {{{std::cos(a), std::sin(a), 0}, {-std::sin(a), std::cos(a), 0}, {0, 0, 1}}}; }

// A limb's rotation: its parent's, turned the shortest way from the parent's down (-y) to d.
M3 LimbFrame(const M3& parent, V3 d) {
    const V3 from = Unit(parent.r[1] * -1.0f), to = Unit(d);
    const float cosine = std::clamp(Dot(from, to), -1.0f, 1.0f);
    V3 axis = Cross(from, to);
    if (Length(axis) < 1e-5f)
        axis = cosine > 0 ? V3{1, 0, 0} : parent.r[0];
    axis = Unit(axis);
    const float angle = std::acos(cosine), c = std::cos(angle), s = std::sin(angle);
    M3 out;
    for (int i = 0; i < 3; ++i) {
        const V3 v = parent.r[i];
        out.r[i] = v * c + Cross(axis, v) * s + axis * (Dot(axis, v) * (1 - c));
    }
    return out;
}

// A key pose.
struct Spec {
    V3 Hips{0, 36, -StandDistance};
    float HipTurn = 0, HipBend = 0, HipTilt = 0;     // yaw, forward bend, side tilt of the pelvis
    float SpineTurn = 0, SpineBend = 0;
    float ChestTurn = 0, ChestBend = 0, ChestTilt = 0;
    V3 LFoot{-7, 3, -StandDistance}, RFoot{7, 3, -StandDistance};
    float LFootTurn = -0.15f, RFootTurn = 0.15f, RHeel = 0; // right heel raised (finish)
    V3 LHand{-8, 37, -StandDistance + 1}, RHand{8, 37, -StandDistance + 1};
    bool TwoHands = false;                          // right hand on the grip below the left
    bool AimAtBall = false;                         // the club head at the ball, whatever the arms reach
    V3 ClubDir{0, -0.55f, 0.83f};                   // grip toward the club head
    V3 LElbow{-0.6f, -1, -0.3f}, RElbow{0.6f, -1, -0.3f}; // which way the elbows point
    V3 Look{0, 0, 0};                               // what the eyes look at
    float ClubLength = 36.0f;
};

// The weighted sum of four key poses (weights adding up to 1).
Spec Mix(const Spec* const k[4], const float w[4]) {
    auto f = [&](float Spec::*m) { return k[0]->*m * w[0] + k[1]->*m * w[1] + k[2]->*m * w[2] + k[3]->*m * w[3]; };
    auto v = [&](V3 Spec::*m) { return k[0]->*m * w[0] + k[1]->*m * w[1] + k[2]->*m * w[2] + k[3]->*m * w[3]; };
    Spec s = *k[1];
    for (float Spec::*m : {&Spec::HipTurn, &Spec::HipBend, &Spec::HipTilt, &Spec::SpineTurn, &Spec::SpineBend,
                           &Spec::ChestTurn, &Spec::ChestBend, &Spec::ChestTilt, &Spec::LFootTurn, &Spec::RFootTurn,
                           &Spec::RHeel, &Spec::ClubLength})
        s.*m = f(m);
    for (V3 Spec::*m : {&Spec::Hips, &Spec::LFoot, &Spec::RFoot, &Spec::LHand, &Spec::RHand, &Spec::LElbow,
                        &Spec::RElbow, &Spec::Look})
        s.*m = v(m);
    s.ClubDir = Unit(v(&Spec::ClubDir));
    s.TwoHands = w[1] >= w[2] ? k[1]->TwoHands : k[2]->TwoHands;
    s.AimAtBall = k[1]->AimAtBall && k[2]->AimAtBall;
    return s;
}

// The elbow (knee) of a two-bone chain from the root joint to the target, bending toward the pole.
V3 MiddleJoint(V3 root, V3 target, float a, float b, V3 pole) {
    const V3 toTarget = target - root;
    // Never folded tighter than a natural elbow or knee (about 130 degrees).
    const float d = std::clamp(Length(toTarget), std::max(std::fabs(a - b) + 0.01f, 0.45f * (a + b)), a + b - 0.01f);
    const V3 u = Unit(toTarget);
    V3 p = pole - u * Dot(pole, u);
    p = Length(p) < 1e-3f ? Unit(Cross(u, {1, 0, 0})) : Unit(p);
    const float x = (a * a - b * b + d * d) / (2 * d);
    const float h = std::sqrt(std::max(0.0f, a * a - x * x));
    return root + u * x + p * h;
}

// The pose of a key: every bone's rotation from its parent, the root's place.
struct Solved {
    Quat Local[BoneCount];
    V3 Root;
    V3 LWrist;
};

Solved Solve(const Spec& s) {
    M3 world[BoneCount];
    V3 joint[BoneCount];
    auto place = [&](int bone, const M3& rotation) {
        world[bone] = rotation;
        const int parent = Rest[bone].Parent;
        if (parent >= 0)
            joint[bone] = joint[parent] + Apply(Offset(bone), world[parent]);
    };
    joint[Pelvis] = s.Hips;
    place(Pelvis, Mul(Mul(RotZ(s.HipTilt), RotX(s.HipBend)), RotY(s.HipTurn)));
    place(Spine, Mul(Mul(RotX(s.SpineBend), RotY(s.SpineTurn)), world[Pelvis]));
    place(Chest, Mul(Mul(Mul(RotZ(s.ChestTilt), RotX(s.ChestBend)), RotY(s.ChestTurn)), world[Spine]));
    place(Neck, world[Chest]);
    // The head looks at its target, upright with the chest.
    {
        const V3 headJoint = joint[Neck] + Apply(Offset(Head), world[Neck]);
        const V3 forward = Unit(s.Look - (headJoint + V3{0, 4, 0}));
        V3 up = world[Chest].r[1] - forward * Dot(world[Chest].r[1], forward);
        up = Length(up) < 1e-3f ? V3{0, 1, 0} : Unit(up);
        M3 head{{Cross(up, forward), up, forward}};
        // No more than a natural turn from the chest's front.
        const Quat relative = ToQuat(Mul(head, Transpose(world[Neck])));
        head = Mul(ToMatrix(Slerp(Quat{}, relative, 0.85f)), world[Neck]);
        place(Head, head);
    }
    // The hands: on the grip, the right below the left when both hold the club.
    V3 clubDir = Unit(s.ClubDir);
    const V3 lWrist = s.LHand;
    auto arm = [&](int shoulder, int upper, int lower, int hand, V3 wrist, V3 pole, V3 handDir) {
        place(shoulder, world[Chest]);
        place(upper, world[Chest]);
        const V3 elbow = MiddleJoint(joint[upper], wrist, UpperArm, Forearm, pole);
        // Turned from the chest's front rather than its down, so that a raised arm does not spin.
        place(upper, LimbFrame(Mul(RotX(-Pi / 2), world[Chest]), elbow - joint[upper]));
        place(lower, LimbFrame(world[upper], wrist - elbow));
        // A hand without the club goes on along the forearm.
        place(hand, LimbFrame(world[lower], Length(handDir) > 0 ? handDir : wrist - elbow));
    };
    const V3 lHandDir = s.TwoHands ? clubDir : V3{};
    arm(LShoulder, LArm, LForearm, LHand, lWrist, s.LElbow, lHandDir);
    if (s.AimAtBall) {
        // From where the lead hand got to, the club points at the ball.
        clubDir = Unit(V3{0, 1.5f, 0} - joint[LHand]);
        place(LHand, LimbFrame(world[LForearm], clubDir));
    }
    const V3 rWrist = s.TwoHands ? joint[LHand] + clubDir * 3.5f : s.RHand;
    arm(RShoulder, RArm, RForearm, RHand, rWrist, s.RElbow, s.TwoHands ? clubDir : V3{});
    // The club from the lead hand's grip.
    place(Club, LimbFrame(world[LHand], clubDir));
    auto leg = [&](int thigh, int shin, int foot, V3 ankle, float turn, float heel) {
        place(thigh, world[Pelvis]);
        const V3 kneePole = Apply({0, 0, 1}, RotY(turn));
        const V3 knee = MiddleJoint(joint[thigh], ankle, Thigh, Shin, kneePole + V3{0, 0.2f, 0});
        place(thigh, LimbFrame(world[Pelvis], knee - joint[thigh]));
        place(shin, LimbFrame(world[thigh], ankle - knee));
        place(foot, Mul(RotX(-heel), RotY(turn)));
    };
    leg(LThigh, LShin, LFoot, s.LFoot, s.LFootTurn, 0);
    leg(RThigh, RShin, RFoot, s.RFoot, s.RFootTurn, s.RHeel);

    Solved out;
    out.Root = s.Hips;
    out.LWrist = joint[LHand];
    for (int b = 0; b < BoneCount; ++b) {
        const int parent = Rest[b].Parent;
        out.Local[b] = ToQuat(parent < 0 ? world[b] : Mul(world[b], Transpose(world[parent])));
    }
    return out;
}

// ---------------------------------------------------------------------------------------
// Key poses.

// The address for a club of that length: the hands hang under the shoulders, the club from
// the hands to the ball.
Spec Address(float clubLength, float ballForward) {
    Spec s;
    const float reach = clubLength + GripBelowWrist;
    const float handHeight = 29.0f;
    const float handsFromBall = std::sqrt(std::max(100.0f, reach * reach - handHeight * handHeight - 9.0f));
    const float stand = handsFromBall + 10.0f; // the ankles stand behind the hands
    s.Hips = {0.5f, 34.5f, -stand - 3.0f};
    s.HipBend = 0.2f;
    s.SpineBend = 0.18f;
    s.ChestBend = 0.12f;
    s.ChestTilt = -0.06f;
    s.LFoot = {-8 + ballForward, 3, -stand};
    s.RFoot = {8 + ballForward, 3, -stand};
    s.LHand = {-2.5f, handHeight, -handsFromBall};
    s.TwoHands = true;
    s.ClubDir = Unit(V3{0, 0, 0} - s.LHand);
    s.AimAtBall = true;
    s.LElbow = {0.3f, -1, -0.8f};
    s.RElbow = {-0.3f, -1, -0.8f};
    s.Look = {0, 0, 0};
    s.ClubLength = clubLength;
    for (V3* p : {&s.Hips, &s.LFoot, &s.RFoot})
        p->x -= ballForward;
    return s;
}

// A full or part swing. power: 1 a full swing, 0.5 a half swing, 0.2 a chip.
std::vector<std::pair<float, Spec>> SwingKeys(float clubLength, float ballForward, float power) {
    const Spec address = Address(clubLength, ballForward);
    const float stand = -address.LFoot.z;
    const float impactTime = static_cast<float>(SwingImpactMilliseconds);
    const float topTime = impactTime - 230.0f;

    Spec takeaway = address;
    takeaway.AimAtBall = false;
    takeaway.ChestTurn = 0.25f * power;
    takeaway.HipTurn = 0.1f * power;
    takeaway.LHand = address.LHand + V3{10 * power, 3 * power, 1};
    takeaway.ClubDir = Unit(Lerp(address.ClubDir, {0.7f, -0.4f, 0.5f}, power));

    Spec top = address;
    top.AimAtBall = false;
    top.HipTurn = 0.55f * power;
    top.SpineTurn = 0.35f * power;
    top.ChestTurn = 0.55f * power;
    top.Hips = address.Hips + V3{1.5f * power, 0, 0};
    top.LHand = Lerp(address.LHand, {9, 60, -stand + 6}, power);
    top.ClubDir = Unit(Lerp(address.ClubDir, {-0.7f, 0.6f, 0.2f}, power * power));
    top.RElbow = {0.3f, -1, -0.3f};
    top.LElbow = {-0.2f, -1, 0.4f};

    Spec down = address;
    down.AimAtBall = false;
    down.HipTurn = -0.1f;
    down.SpineTurn = 0.2f * power;
    down.ChestTurn = 0.2f * power;
    down.LHand = Lerp(address.LHand, {8, 42, -stand + 10}, power);
    down.ClubDir = Unit(Lerp(address.ClubDir, {0.35f, 0.9f, -0.1f}, power));

    Spec impact = address;
    impact.HipTurn = -0.45f * power;
    impact.SpineTurn = 0.15f * power;
    impact.ChestTurn = 0.28f * power;
    impact.Hips = address.Hips + V3{-2.0f * power, 0, 0};
    impact.LHand = address.LHand + V3{-3.0f * power, 0.5f, 0};
    impact.ClubDir = Unit(V3{0, 0, 0} - impact.LHand);

    Spec through = impact;
    through.AimAtBall = false;
    through.HipTurn = -0.9f * power;
    through.SpineTurn = -0.3f * power;
    through.ChestTurn = -0.3f * power;
    through.LHand = Lerp(address.LHand, {-16, 40, -stand + 9}, power);
    through.ClubDir = Unit(Lerp(address.ClubDir, {-0.85f, 0.45f, 0.2f}, power));
    through.LElbow = {-0.5f, -1, -0.2f};
    through.RElbow = {0.5f, -1, 0.3f};
    through.Look = {-60.0f * power, 0, 0};

    Spec finish = through;
    finish.HipTurn = -1.25f * power;
    finish.SpineTurn = -0.35f * power;
    finish.ChestTurn = -0.35f * power;
    finish.HipBend = address.HipBend * (1 - power);
    finish.SpineBend = address.SpineBend * (1 - power * 0.8f);
    finish.ChestBend = 0;
    finish.Hips = address.Hips + V3{-4.0f * power, 1.0f * power, 2.0f * power};
    finish.LHand = Lerp(address.LHand, {-6, 60, -stand + 1}, power);
    finish.ClubDir = Unit(Lerp(address.ClubDir, {0.6f, -0.05f, -0.8f}, power));
    finish.RFootTurn = 0.15f + 1.0f * power;
    finish.RHeel = 0.9f * power;
    finish.RFoot = address.RFoot + V3{-2 * power, 1.5f * power, 1 * power};
    finish.LElbow = {-0.3f, -1, -0.5f};
    finish.RElbow = {0.2f, -1, 0.6f};
    finish.Look = {-2000.0f, 40.0f + 400.0f * power, 0};

    return {{0.0f, address},           {150.0f, takeaway}, {topTime, top},
            {topTime + 130.0f, down},  {impactTime, impact}, {impactTime + 120.0f, through},
            {impactTime + 330.0f, finish}, {static_cast<float>(SwingMilliseconds), finish}};
}

// A putt: the shoulders rock, the wrists stay still.
std::vector<std::pair<float, Spec>> PuttKeys() {
    Spec address = Address(30.0f, 1.0f);
    address.HipBend = 0.25f;
    address.SpineBend = 0.25f;
    address.ChestBend = 0.2f;
    address.LHand = {-1.5f, 27, -13};
    address.ClubDir = Unit(V3{0, 0, 0} - address.LHand);
    address.LElbow = {0.6f, -0.6f, -1};
    address.RElbow = {-0.6f, -0.6f, -1};
    address.ClubLength = Length(address.LHand) - GripBelowWrist;
    auto stroke = [&](float x, float tilt, V3 look) {
        Spec s = address;
        s.AimAtBall = false;
        s.LHand = address.LHand + V3{x, std::fabs(x) * 0.1f, 0};
        const V3 head{x * 1.6f, std::fabs(x) * 0.2f, 0};
        s.ClubDir = Unit(head - s.LHand);
        s.ChestTilt = tilt;
        s.Look = look;
        return s;
    };
    const float impactTime = static_cast<float>(SwingImpactMilliseconds);
    Spec strike = stroke(0.0f, 0.0f, {0, 0, 0});
    strike.AimAtBall = true;
    return {{0.0f, address},
            {impactTime - 300.0f, stroke(5.0f, 0.06f, {0, 0, 0})},
            {impactTime, strike},
            {impactTime + 200.0f, stroke(-5.0f, -0.06f, {0, 0, 0})},
            {impactTime + 400.0f, stroke(-5.0f, -0.06f, {-300, 0, 0})},
            {static_cast<float>(SwingMilliseconds), stroke(-5.0f, -0.06f, {-600, 0, 0})}};
}

// Standing beside the ball, the club hanging from the lead hand.
Spec Standing() {
    Spec s;
    s.Look = {0, 55, 200};
    s.LHand = {-8.5f, 37, -StandDistance + 2};
    s.ClubDir = Unit(V3{-0.1f, -0.75f, 0.65f});
    return s;
}

std::vector<std::pair<float, Spec>> WalkKeys() {
    std::vector<std::pair<float, Spec>> keys;
    const float cycle = static_cast<float>(WalkCycleMilliseconds);
    for (int i = 0; i <= 8; ++i) {
        const float phase = static_cast<float>(i) / 8.0f * 2 * Pi;
        Spec s;
        const float stride = 13.0f;
        s.Hips = {0, 35.5f + 0.8f * std::cos(2 * phase), 0};
        s.HipTurn = 0.12f * std::sin(phase);
        s.ChestTurn = -0.2f * std::sin(phase);
        s.SpineBend = 0.06f;
        s.LFoot = {-4.5f, 3 + 3.0f * std::max(0.0f, std::cos(phase)), stride * std::sin(phase)};
        s.RFoot = {4.5f, 3 + 3.0f * std::max(0.0f, -std::cos(phase)), -stride * std::sin(phase)};
        s.LFootTurn = s.RFootTurn = 0;
        s.LHand = {-9, 37, -8.0f * std::sin(phase)};
        s.RHand = {9, 37, 8.0f * std::sin(phase)};
        s.ClubDir = Unit(V3{0, -0.45f, 0.9f});
        s.Look = {0, 60, 300};
        keys.push_back({cycle * static_cast<float>(i) / 8.0f, s});
    }
    return keys;
}

std::vector<std::pair<float, Spec>> StanceKeys() {
    // The address of an iron with a small waggle of the club.
    const Spec a = Address(36.0f, 0);
    Spec waggle = a;
    waggle.LHand = a.LHand + V3{1.5f, 0.5f, 0};
    waggle.ClubDir = Unit(V3{0, 0, 0} - a.LHand + V3{4, 2, 0});
    return {{0, a}, {700, a}, {1000, waggle}, {1300, a}, {2000, a}};
}

std::vector<std::pair<float, Spec>> IdleKeys(int kind) {
    const Spec s = Standing();
    switch (kind) {
    case 0: { // shifting the weight
        Spec left = s, right = s;
        left.Hips.x -= 1.5f;
        left.HipTilt = 0.05f;
        right.Hips.x += 1.5f;
        right.HipTilt = -0.05f;
        return {{0, s}, {500, left}, {1300, right}, {2100, s}};
    }
    case 1: { // looking around
        Spec left = s, right = s;
        left.Look = {-200, 70, 60};
        right.Look = {200, 70, 100};
        return {{0, s}, {600, left}, {1400, right}, {2100, s}};
    }
    case 2: { // a practice waggle: the half swing without a ball
        std::vector<std::pair<float, Spec>> keys = SwingKeys(36.0f, 0, 0.45f);
        keys.pop_back();
        keys.push_back({1500, s});
        return keys;
    }
    default: { // stretching the arms
        Spec up = s;
        up.LHand = {-10, 66, -StandDistance + 3};
        up.RHand = {10, 66, -StandDistance + 3};
        up.ClubDir = Unit(V3{0.8f, 0.3f, 0.2f});
        up.LElbow = {-1, 0.2f, 0};
        up.RElbow = {1, 0.2f, 0};
        return {{0, s}, {600, up}, {1300, up}, {2000, s}};
    }
    }
}

std::vector<std::pair<float, Spec>> ReactionKeys(int kind) {
    Spec s = Standing();
    s.HipTurn = -0.5f;
    s.ChestTurn = -0.3f;
    s.Look = {-2000, 60, 0};
    switch (kind) {
    case 0: { // pleased: a fist raised
        Spec fist = s;
        fist.RHand = {9, 60, -StandDistance + 5};
        fist.RElbow = {1, -0.5f, 0};
        Spec pump = fist;
        pump.RHand = {9, 54, -StandDistance + 6};
        return {{0, s}, {350, fist}, {650, pump}, {900, fist}, {1500, s}};
    }
    case 1: { // disappointed: hands on the hips, the head down
        Spec down = Standing();
        down.LHand = {-10, 38, -StandDistance - 1};
        down.RHand = {10, 38, -StandDistance - 1};
        down.LElbow = {-1, 0, -0.3f};
        down.RElbow = {1, 0, -0.3f};
        down.ClubDir = Unit(V3{-0.3f, -0.8f, 0.5f});
        down.Look = {0, 0, -StandDistance + 14};
        down.SpineBend = 0.12f;
        return {{0, s}, {400, down}, {1400, down}, {1800, s}};
    }
    case 2: { // celebrating: both arms up
        Spec up = s;
        up.LHand = {-11, 75, -StandDistance + 1};
        up.RHand = {11, 75, -StandDistance + 1};
        up.LElbow = {-1, 0, 0};
        up.RElbow = {1, 0, 0};
        up.ClubDir = Unit(V3{0.2f, 1, 0.1f});
        up.Look = {-2000, 400, 0};
        Spec jump = up;
        jump.Hips.y += 2.5f;
        jump.LFoot.y += 2.0f;
        jump.RFoot.y += 2.0f;
        return {{0, s}, {300, up}, {550, jump}, {800, up}, {1100, jump}, {1400, up}, {2000, s}};
    }
    default: { // watching the ball go: the finish held, the eyes after it
        std::vector<std::pair<float, Spec>> swing = SwingKeys(36.0f, 0, 1.0f);
        Spec finish = swing.back().second;
        Spec far = finish;
        far.Look = {-3000, 200, 0};
        return {{0, finish}, {700, far}, {1500, far}};
    }
    }
}

// ---------------------------------------------------------------------------------------
// Writing.

// The spec at time t: a Catmull-Rom curve through the key poses (a looped motion's keys wrap).
Spec SampleKeys(const std::vector<std::pair<float, Spec>>& keys, float t, bool loop) {
    const int n = static_cast<int>(keys.size());
    int i = 1;
    while (i < n - 1 && t > keys[static_cast<std::size_t>(i)].first)
        ++i;
    const float start = keys[static_cast<std::size_t>(i - 1)].first, end = keys[static_cast<std::size_t>(i)].first;
    const float u = std::clamp(end > start ? (t - start) / (end - start) : 1.0f, 0.0f, 1.0f);
    auto at = [&](int j) -> const Spec* {
        if (loop)
            j = j < 0 ? j + n - 1 : (j >= n ? j - n + 1 : j); // the last key is the first again
        return &keys[static_cast<std::size_t>(std::clamp(j, 0, n - 1))].second;
    };
    const Spec* k[4] = {at(i - 2), at(i - 1), at(i), at(i + 1)};
    const float u2 = u * u, u3 = u2 * u;
    const float w[4] = {(-u3 + 2 * u2 - u) / 2, (3 * u3 - 5 * u2 + 2) / 2, (-3 * u3 + 4 * u2 + u) / 2, (u3 - u2) / 2};
    return Mix(k, w);
}

std::vector<std::uint8_t> MotionFile(const std::vector<std::pair<float, Spec>>& keys, std::uint32_t impact,
                                     bool loop) {
    const std::uint32_t duration = static_cast<std::uint32_t>(keys.back().first);
    const std::uint32_t count = duration / KeyMilliseconds + 2;
    std::vector<Solved> poses;
    std::vector<std::uint32_t> times;
    float clubLength = keys.front().second.ClubLength;
    for (std::uint32_t k = 0; k < count; ++k) {
        const std::uint32_t time = std::min(k * KeyMilliseconds, duration);
        times.push_back(time);
        poses.push_back(Solve(SampleKeys(keys, static_cast<float>(time), loop)));
    }
    // A club that reaches from the hands to the ball at the address.
    if (keys.front().second.AimAtBall)
        clubLength = Length(V3{0, 1.5f, 0} - poses.front().LWrist) - GripBelowWrist;
    engine::ByteWriter w;
    w.U32(BoneCount);
    w.U32(duration);
    w.U32(impact);
    w.F32(clubLength);
    w.U8(loop ? 1 : 0);
    w.U32(count);
    for (int b = 0; b < BoneCount; ++b) {
        Quat previous;
        for (std::uint32_t k = 0; k < count; ++k) {
            Quat q = poses[k].Local[b];
            // Keys on one side of the sphere, so that neighbours blend the short way.
            if (k > 0 && q.x * previous.x + q.y * previous.y + q.z * previous.z + q.w * previous.w < 0)
                q = {-q.x, -q.y, -q.z, -q.w};
            previous = q;
            w.U32(times[k]);
            for (float v : {q.x, q.y, q.z, q.w})
                w.F32(v);
        }
    }
    for (std::uint32_t k = 0; k < count; ++k) {
        w.U32(times[k]);
        for (float v : {poses[k].Root.x, poses[k].Root.y, poses[k].Root.z})
            w.F32(v);
    }
    return w.Data();
}

std::vector<std::uint8_t> SkeletonFile() {
    engine::ByteWriter w;
    w.U32(BoneCount);
    for (int b = 0; b < BoneCount; ++b) {
        w.Text(BoneNames[b]);
        w.I32(Rest[b].Parent);
        const V3 o = Offset(b);
        for (float v : {o.x, o.y, o.z, 0.0f, 0.0f, 0.0f, 1.0f})
            w.F32(v);
    }
    return w.Data();
}

// ---------------------------------------------------------------------------------------
// The meshes: simple shapes a bone, skinned to it (a limb's first ring shared with its parent).

struct MeshBuilder {
    struct Vertex {
        V3 P, N;
        int Part;
        int Bones[2];
        float Weights[2];
        int Piece;
    };
    std::vector<Vertex> Vertices;
    std::vector<std::uint16_t> Indices;
    // The worn piece the shapes added now belong to (0: always drawn; -p: only without piece p).
    int Piece = 0;

    void Triangle(int a, int b, int c) {
        for (int i : {a, b, c})
            Indices.push_back(static_cast<std::uint16_t>(i));
    }
    int Add(V3 p, V3 n, int part, int bone, int other = -1, float share = 0) {
        Vertices.push_back({p, Unit(n), part, {bone, other < 0 ? bone : other}, {1 - share, share}, Piece});
        return static_cast<int>(Vertices.size()) - 1;
    }
    // A tapered prism of eight sides from a to b (elliptic: the radii across x and z of the
    // segment's frame), its start ring shared with the parent bone.
    void Segment(V3 a, V3 b, float ra, float rb, float squash, int part, int bone, int parent, float share = 0.5f) {
        const V3 axis = Unit(b - a);
        V3 side = Length(Cross(axis, {0, 0, 1})) > 0.1f ? Unit(Cross({0, 0, 1}, axis)) : V3{1, 0, 0};
        const V3 front = Cross(axis, side);
        const int sides = 8;
        const int base = static_cast<int>(Vertices.size());
        for (int ring = 0; ring < 2; ++ring)
            for (int i = 0; i < sides; ++i) {
                const float angle = 2 * Pi * static_cast<float>(i) / sides;
                const V3 n = side * std::cos(angle) + front * (std::sin(angle) * squash);
                const float r = ring == 0 ? ra : rb;
                Add((ring == 0 ? a : b) + n * r, n, part, bone, ring == 0 ? parent : -1, ring == 0 && parent >= 0 ? share : 0);
            }
        for (int i = 0; i < sides; ++i) {
            const int j = (i + 1) % sides;
            Triangle(base + i, base + sides + i, base + sides + j);
            Triangle(base + i, base + sides + j, base + j);
        }
        const int capA = Add(a, axis * -1, part, bone, parent, parent >= 0 ? share : 0);
        const int capB = Add(b, axis, part, bone);
        for (int i = 0; i < sides; ++i) {
            const int j = (i + 1) % sides;
            Triangle(capA, base + j, base + i);
            Triangle(capB, base + sides + i, base + sides + j);
        }
    }
    // An ellipsoid (latitude rings), part of it from the top when cut < 1.
    void Ellipsoid(V3 c, V3 r, int part, int bone, float cut = 1.0f) {
        const int rings = 6, sides = 10;
        const int base = static_cast<int>(Vertices.size());
        for (int i = 0; i <= rings; ++i) {
            const float lat = Pi * (0.5f - cut * static_cast<float>(i) / rings);
            for (int j = 0; j < sides; ++j) {
                const float lon = 2 * Pi * static_cast<float>(j) / sides;
                const V3 n{std::cos(lat) * std::sin(lon), std::sin(lat), std::cos(lat) * std::cos(lon)};
                Add(c + V3{n.x * r.x, n.y * r.y, n.z * r.z}, n, part, bone);
            }
        }
        for (int i = 0; i < rings; ++i)
            for (int j = 0; j < sides; ++j) {
                const int k = (j + 1) % sides;
                const int a = base + i * sides + j, b = base + i * sides + k;
                const int c2 = base + (i + 1) * sides + j, d = base + (i + 1) * sides + k;
                Triangle(a, c2, d);
                Triangle(a, d, b);
            }
    }
    // A box between the corners.
    void Box(V3 lo, V3 hi, int part, int bone) {
        const V3 c[8] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z},
                         {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
        const int faces[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 4, 7, 3}, {1, 2, 6, 5}, {3, 7, 6, 2}, {0, 1, 5, 4}};
        const V3 normals[6] = {{0, 0, -1}, {0, 0, 1}, {-1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
        for (int f = 0; f < 6; ++f) {
            int v[4];
            for (int i = 0; i < 4; ++i)
                v[i] = Add(c[faces[f][i]], normals[f], part, bone);
            Triangle(v[0], v[1], v[2]);
            Triangle(v[0], v[2], v[3]);
        }
    }
};

std::vector<std::uint8_t> MeshFile(bool male) {
    MeshBuilder m;
    auto at = [](int bone) { return Rest[bone].Joint; };
    const float shoulders = male ? 1.0f : 0.9f, hips = male ? 1.0f : 1.12f;
    // Trousers: hips and legs; shoes.
    m.Segment({0, 31.5f, 0}, {0, 42, 0}, 7.0f * hips, 7.0f * hips, 0.68f, PartTrousers, Pelvis, -1);
    for (int side : {0, 1}) {
        const int thigh = side ? RThigh : LThigh, shin = side ? RShin : LShin, foot = side ? RFoot : LFoot;
        m.Segment(at(thigh) + V3{0, 1, 0}, at(shin), 3.4f * hips, 2.6f, 1.0f, PartTrousers, thigh, Pelvis, 0.3f);
        // The lower leg: a trouser leg, or bare below shorts.
        m.Piece = PieceTrouserLegs;
        m.Segment(at(shin), at(foot) - V3{0, 0.5f, 0}, 2.5f, 2.0f, 1.0f, PartTrousers, shin, thigh);
        m.Piece = -PieceTrouserLegs;
        m.Segment(at(shin), at(foot) - V3{0, 0.5f, 0}, 2.2f, 1.7f, 1.0f, PartSkin, shin, thigh);
        m.Piece = 0;
        const V3 ankle = at(foot);
        m.Box(ankle + V3{-1.7f, -3.0f, -2.0f}, ankle + V3{1.7f, 0.3f, 8.0f}, PartShoes, foot);
    }
    // Shirt: the trunk, shoulders and sleeves.
    m.Segment({0, 41, 0}, at(Chest), 7.0f * hips, 7.2f * shoulders, 0.7f, PartShirt, Spine, Pelvis);
    m.Segment(at(Chest), at(Neck) - V3{0, 0.5f, 0}, 7.6f * shoulders, 6.0f * shoulders, 0.72f, PartShirt, Chest, Spine);
    for (int side : {0, 1}) {
        const float sx = side ? 1.0f : -1.0f;
        const int shoulder = side ? RShoulder : LShoulder, arm = side ? RArm : LArm, forearm = side ? RForearm : LForearm,
                  hand = side ? RHand : LHand;
        m.Segment(at(shoulder) + V3{0, 0.5f, 0}, at(arm) + V3{sx * 0.5f, 0, 0}, 2.8f, 2.7f, 0.9f, PartShirt, shoulder, Chest);
        // The top of the upper arm: a sleeve, or bare in a vest.
        for (const int piece : {static_cast<int>(PieceSleeves), -PieceSleeves}) {
            m.Piece = piece;
            const bool sleeve = piece > 0;
            m.Segment(at(arm), at(arm) + V3{0, -5.5f, 0}, sleeve ? 2.6f : 2.1f, sleeve ? 2.3f : 2.0f, 1.0f,
                      sleeve ? PartShirt : PartSkin, arm, shoulder, 0.3f);
        }
        // The rest of the arm: a sweater's long sleeve, or bare.
        for (const int piece : {static_cast<int>(PieceLongSleeves), -PieceLongSleeves}) {
            m.Piece = piece;
            const bool sleeve = piece > 0;
            const int part = sleeve ? PartShirt : PartSkin;
            const float grow = sleeve ? 0.35f : 0.0f;
            m.Segment(at(arm) + V3{0, -5.5f, 0}, at(forearm), 2.0f + grow, 1.8f + grow, 1.0f, part, arm, -1);
            m.Segment(at(forearm), at(hand), 1.8f + grow, 1.4f + grow, 1.0f, part, forearm, arm);
        }
        // The lead hand (the left of a right-hander) wears the glove.
        if (side) {
            m.Piece = 0;
            m.Segment(at(hand), at(hand) + V3{0, -3.6f, 0}, 1.5f, 1.2f, 0.7f, PartSkin, hand, forearm, 0.2f);
        } else {
            for (const int piece : {static_cast<int>(PieceGlove), -PieceGlove}) {
                m.Piece = piece;
                m.Segment(at(hand), at(hand) + V3{0, -3.6f, 0}, 1.5f, 1.2f, 0.7f, piece > 0 ? PartGlove : PartSkin, hand,
                          forearm, 0.2f);
            }
            // A watch on the lead wrist.
            m.Piece = PieceWatch;
            m.Segment(at(hand) + V3{0, 1.2f, 0}, at(hand) + V3{0, 0.2f, 0}, 1.75f, 1.75f, 1.0f, PartAccessory, forearm, -1);
        }
        m.Piece = 0;
    }
    // Neck and head: face, hair, cap with a brim, eyes.
    m.Segment(at(Neck) - V3{0, 1, 0}, at(Head) + V3{0, 1, 0}, 2.2f, 2.1f, 1.0f, PartSkin, Neck, Chest, 0.3f);
    const V3 head = at(Head) + V3{0, 4.2f, 0.3f};
    m.Ellipsoid(head, {3.5f, 4.5f, 4.1f}, PartSkin, Head);
    m.Ellipsoid(head + V3{0, 0.6f, -0.5f}, {3.75f, 4.4f, 4.0f}, PartHair, Head, 0.55f);
    if (!male)
        m.Segment(head + V3{0, 0.5f, -3.8f}, head + V3{0, -5.5f, -4.6f}, 1.6f, 0.8f, 1.0f, PartHair, Head, -1);
    // Hats: a cap (dome and bill), a visor (band and a longer bill), a bucket hat (crown and a
    // brim all round).
    m.Piece = PieceCap;
    m.Ellipsoid(head + V3{0, 1.3f, -0.3f}, {3.9f, 3.6f, 4.2f}, PartCap, Head, 0.5f);
    m.Box(head + V3{-3.2f, 1.0f, 2.5f}, head + V3{3.2f, 1.5f, 7.5f}, PartCap, Head);
    m.Piece = PieceVisor;
    m.Segment(head + V3{0, 0.9f, -0.3f}, head + V3{0, 2.3f, -0.3f}, 4.0f, 4.0f, 1.05f, PartCap, Head, -1);
    m.Box(head + V3{-3.4f, 0.9f, 2.8f}, head + V3{3.4f, 1.4f, 8.5f}, PartCap, Head);
    m.Piece = PieceBucketHat;
    m.Ellipsoid(head + V3{0, 1.6f, -0.3f}, {4.2f, 4.0f, 4.5f}, PartCap, Head, 0.5f);
    m.Segment(head + V3{0, 0.9f, -0.3f}, head + V3{0, 1.5f, -0.3f}, 6.6f, 4.4f, 1.05f, PartCap, Head, -1);
    // A headband round the brow.
    m.Piece = PieceHeadband;
    m.Segment(head + V3{0, 1.2f, -0.2f}, head + V3{0, 2.4f, -0.2f}, 3.95f, 3.85f, 1.08f, PartAccessory, Head, -1);
    m.Piece = 0;
    for (float ex : {-1.3f, 1.3f})
        m.Box(head + V3{ex - 0.5f, -0.2f, 3.6f}, head + V3{ex + 0.5f, 0.5f, 4.3f}, PartEyes, Head);
    // Glasses: two dark lenses on a bridge, or one wrap-around shield.
    m.Piece = PieceSunglasses;
    for (float ex : {-1.4f, 1.4f})
        m.Box(head + V3{ex - 1.0f, -0.6f, 4.0f}, head + V3{ex + 1.0f, 0.8f, 4.6f}, PartAccessory, Head);
    m.Box(head + V3{-0.5f, 0.3f, 4.0f}, head + V3{0.5f, 0.6f, 4.6f}, PartAccessory, Head);
    m.Piece = PieceSportsGlasses;
    m.Box(head + V3{-3.0f, -0.7f, 3.9f}, head + V3{3.0f, 0.9f, 4.7f}, PartAccessory, Head);
    // A necklace at the base of the neck.
    m.Piece = PieceNecklace;
    m.Segment(at(Neck) - V3{0, 1.2f, 0}, at(Neck) - V3{0, 0.6f, 0}, 2.9f, 2.7f, 1.0f, PartAccessory, Neck, -1);
    m.Piece = 0;
    // The club: grip, shaft and head, 40 inches at rest (the motion scales it to its club).
    const V3 grip = at(Club);
    m.Segment(grip + V3{0, 2.5f, 0}, grip - V3{0, 8, 0}, 0.55f, 0.45f, 1.0f, PartGlove, Club, -1);
    m.Segment(grip - V3{0, 8, 0}, grip - V3{0, 39, 0}, 0.3f, 0.22f, 1.0f, PartShaft, Club, -1);
    m.Box(grip + V3{-0.8f, -41.0f, -0.9f}, grip + V3{0.8f, -39.0f, 3.6f}, PartClubHead, Club);

    engine::ByteWriter w;
    w.U32(static_cast<std::uint32_t>(m.Vertices.size()));
    w.U32(static_cast<std::uint32_t>(m.Indices.size() / 3));
    for (const MeshBuilder::Vertex& v : m.Vertices) {
        for (float f : {v.P.x, v.P.y, v.P.z, v.N.x, v.N.y, v.N.z, static_cast<float>(v.Part), static_cast<float>(v.Piece), v.Weights[0],
                        v.Weights[1], 0.0f, 0.0f})
            w.F32(f);
        for (int b : {v.Bones[0], v.Bones[1], 0, 0})
            w.U8(static_cast<std::uint8_t>(b));
    }
    for (std::uint16_t i : m.Indices) {
        w.U8(static_cast<std::uint8_t>(i & 0xFF));
        w.U8(static_cast<std::uint8_t>(i >> 8));
    }
    return w.Data();
}

} // namespace

std::vector<std::pair<std::string, std::vector<std::uint8_t>>> BuildGolferFiles() {
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files;
    files.push_back({SkeletonEntry, SkeletonFile()});
    files.push_back({MaleMeshEntry, MeshFile(true)});
    files.push_back({FemaleMeshEntry, MeshFile(false)});
    const std::uint32_t impact = SwingImpactMilliseconds;
    for (int id = 0; id < MotionCount; ++id) {
        std::vector<std::uint8_t> bytes;
        switch (id) {
        case MotionStance: bytes = MotionFile(StanceKeys(), 0, false); break; // one waggle, then still
        case MotionIdleShift: case MotionIdleLook: case MotionIdleWaggle: case MotionIdleStretch:
            bytes = MotionFile(IdleKeys(id - MotionIdleShift), 0, false);
            break;
        case MotionPleased: case MotionDisappointed: case MotionCelebrate: case MotionWatch:
            bytes = MotionFile(ReactionKeys(id - MotionPleased), 0, false);
            break;
        case MotionWalk: bytes = MotionFile(WalkKeys(), 0, true); break;
        case MotionSwingDriver: bytes = MotionFile(SwingKeys(43.0f, -3.0f, 1.0f), impact, false); break;
        case MotionSwingIron: bytes = MotionFile(SwingKeys(37.0f, 0.0f, 1.0f), impact, false); break;
        case MotionSwingWedge: bytes = MotionFile(SwingKeys(35.0f, 1.0f, 0.85f), impact, false); break;
        case MotionPitch: bytes = MotionFile(SwingKeys(35.0f, 1.0f, 0.55f), impact, false); break;
        case MotionChip: bytes = MotionFile(SwingKeys(35.0f, 1.5f, 0.25f), impact, false); break;
        default: bytes = MotionFile(PuttKeys(), impact, false); break;
        }
        files.push_back({std::string(MotionNames[id]) + ".mot", std::move(bytes)});
    }
    return files;
}

std::vector<std::uint8_t> BuildGolferPack() {
    return engine::PackFiles(BuildGolferFiles(), "golfer");
}

} // namespace golfergen
