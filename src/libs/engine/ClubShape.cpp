/*
 * Builds a golf club as a list of coloured triangles, and maps a club number to its kind, and a
 * kind to its slot number and default length. BuildClubTriangles makes the head for the kind in a
 * fresh ClubMesh, adds shaft and grip from the hosel point that the head leaves behind, then
 * mirrors, turns, tilts, places and shades each triangle and appends it to the caller's list.
 * Nothing is kept between calls, so they may come in any order.
 */
#include "libs/engine/ClubShape.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine::golfer {

namespace {

constexpr std::uint32_t GripColour = 0x2A2626;
constexpr std::uint32_t SteelColour = 0xD0C8C4;
constexpr std::uint32_t FaceColour = 0x4A4444;
constexpr std::uint32_t GrooveColour = 0x282424;
constexpr std::uint32_t SightLineColour = 0xF4F4F4;

// Blends each of the three low bytes on its own and cuts the result to a whole number; the top
// byte comes out zero. t may pass 1 because every channel is clamped: Mix(0, colour, 1.05) takes a
// channel of 244 to 256.2, which is held at 255 and can't spill into its neighbour.
std::uint32_t Mix(std::uint32_t a, std::uint32_t b, float t) {
    auto channel = [&](int shift) {
        const float x = static_cast<float>((a >> shift) & 0xFF), y = static_cast<float>((b >> shift) & 0xFF);
        return static_cast<std::uint32_t>(std::clamp(x + (y - x) * t, 0.0f, 255.0f)) << shift;
    };
    return channel(0) | channel(8) | channel(16);
}

// Triangles in the club's own space (heel of the sole at the origin, toe toward +x, face toward
// -z, shaft up), each wound so its normal points away from the solid it bounds.
class ClubMesh {
public:
    std::vector<BodyTriangle> Triangles;

    // Callers may give the corners in either order, since the winding is settled here. What
    // matters is that inside lies behind the triangle, on the solid's side of its plane.
    void Add(V3 a, V3 b, V3 c, std::uint32_t colour, V3 inside) {
        BodyTriangle t;
        t.P[0] = a;
        t.P[1] = b;
        t.P[2] = c;
        t.Colour = colour;
        const V3 centre = (a + b + c) * (1.0f / 3.0f);
        // A negative product means the normal points toward inside, so swapping two corners turns
        // it outward.
        if (Dot(Cross(b - a, c - a), centre - inside) < 0)
            std::swap(t.P[1], t.P[2]);
        Triangles.push_back(t);
    }
    // The corners must run round the outline, because the split is along the a to c diagonal. Each
    // half gets its winding separately.
    void Quad(V3 a, V3 b, V3 c, V3 d, std::uint32_t colour, V3 inside) {
        Add(a, b, c, colour, inside);
        Add(a, c, d, colour, inside);
    }
    // A round tube from a to b, its radius going from ra to rb, closed at both ends.
    void Tube(V3 a, V3 b, float ra, float rb, std::uint32_t colour, int sides = 10) {
        const V3 axis = Unit(b - a);
        // The helper vector must not run along the axis, or the cross product would shrink to
        // zero. Hence x serves unless the axis is nearly x itself, and then z does.
        const V3 side = Unit(Cross(axis, std::fabs(axis.x) < 0.9f ? V3{1, 0, 0} : V3{0, 0, 1}));
        const V3 up = Cross(side, axis);
        const V3 inside = (a + b) * 0.5f;
        // Index sides gives a full turn, so the last strip closes on the first ring point to
        // within rounding.
        auto ring = [&](V3 at, float r, int i) {
            const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(sides);
            return at + side * (r * std::cos(angle)) + up * (r * std::sin(angle));
        };
        for (int i = 0; i < sides; ++i) {
            const V3 a0 = ring(a, ra, i), a1 = ring(a, ra, i + 1), b0 = ring(b, rb, i), b1 = ring(b, rb, i + 1);
            Quad(a0, a1, b1, b0, colour, inside);
            Add(a, a0, a1, colour, inside);
            Add(b, b1, b0, colour, inside);
        }
    }
    // A solid through cross-sections of four corners each (front bottom, front top, back top,
    // back bottom), the ends closed; the face (the front) has its own colour.
    void Sections(const std::vector<std::array<V3, 4>>& sections, std::uint32_t body, std::uint32_t face) {
        V3 inside{};
        for (const auto& s : sections)
            for (const V3& p : s)
                inside = inside + p;
        inside = inside * (1.0f / (4.0f * static_cast<float>(sections.size())));
        for (std::size_t i = 0; i + 1 < sections.size(); ++i) {
            const auto& l = sections[i];
            const auto& r = sections[i + 1];
            Quad(l[0], r[0], r[1], l[1], face, inside);
            // The three remaining sides are top, back and sole; for k = 3 the modulo wraps to
            // corner 0, closing the sole.
            for (int k = 1; k < 4; ++k)
                Quad(l[static_cast<std::size_t>(k)], r[static_cast<std::size_t>(k)], r[static_cast<std::size_t>((k + 1) % 4)],
                     l[static_cast<std::size_t>((k + 1) % 4)], body, inside);
        }
        for (const auto* end : {&sections.front(), &sections.back()})
            Quad((*end)[0], (*end)[1], (*end)[2], (*end)[3], body, inside);
    }
    // A wood's head: a flattened ball, its face (z below faceAt) and sole (y below soleAt) cut flat.
    void WoodHead(V3 centre, V3 radius, float faceAt, float soleAt, std::uint32_t crown) {
        constexpr int Around = 16, Down = 8;
        auto point = [&](int i, int j) {
            const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / Around;
            const float b = std::numbers::pi_v<float> * static_cast<float>(j) / Down;
            V3 p{centre.x + radius.x * std::sin(b) * std::cos(a), centre.y + radius.y * std::cos(b),
                 centre.z + radius.z * std::sin(b) * std::sin(a)};
            // Points beyond the cut are pushed onto its plane rather than removed, so the grid
            // stays whole and the surface closed.
            p.z = std::max(p.z, faceAt);
            p.y = std::max(p.y, soleAt);
            return p;
        };
        for (int j = 0; j < Down; ++j)
            for (int i = 0; i < Around; ++i) {
                const V3 p00 = point(i, j), p10 = point(i + 1, j), p01 = point(i, j + 1), p11 = point(i + 1, j + 1);
                // The middle of the diagonal that both triangles share, so a grid cell has a
                // single colour.
                const V3 mid = (p00 + p11) * 0.5f;
                // The order decides at the edges: a cell near both cuts counts as face. The 0.08
                // margin also takes in cells whose middle lies just off the flat.
                const std::uint32_t colour = mid.z < faceAt + 0.08f ? FaceColour
                                             : mid.y < soleAt + 0.08f ? SteelColour
                                             : j < Down / 2          ? crown
                                                                     : Mix(crown, SteelColour, 0.45f);
                // At the top pole p00 and p10 are the same point, and at the bottom p01 and p11
                // are, so the triangle that would have no area is left out in those rows.
                if (j > 0)
                    Add(p00, p10, p11, colour, centre);
                if (j + 1 < Down)
                    Add(p00, p11, p01, colour, centre);
            }
    }
};

// A lofted blade (iron, wedge) in the item's colour, its face half steel: heel height, toe
// height, length, loft, thickness at the sole and at the top line.
void Blade(ClubMesh& mesh, float heel, float toe, float length, float loft, float sole, float top, std::uint32_t body) {
    const float lean = std::tan(loft);
    auto section = [&](float x, float h) {
        // The front edge moves back by h * lean as it rises, which gives the face its loft.
        return std::array<V3, 4>{V3{x, 0, 0}, V3{x, h, h * lean}, V3{x, h, h * lean + top}, V3{x, 0, sole}};
    };
    // For the iron (heel 1.3, toe 1.95, length 3.0) the heights are 1.3 at x = 0, 1.625 at 1.65,
    // 1.95 at 2.55 and 1.365 at 3.0, so the blade rises to the toe and then drops off.
    mesh.Sections({section(0.0f, heel), section(length * 0.55f, (heel + toe) * 0.5f), section(length * 0.85f, toe),
                   section(length, toe * 0.7f)},
                  body, Mix(body, SteelColour, 0.55f));
    // Score lines across the face, just before it.
    const V3 normal = Unit(V3{0, -lean, 1}) * -0.02f;
    for (int k = 1; k <= 5; ++k) {
        // The highest line starts at 0.7 of the heel height, which keeps all five on the blade.
        const float h = heel * 0.14f * static_cast<float>(k);
        const V3 a{length * 0.15f, h, h * lean}, b{length * 0.8f, h, h * lean};
        const V3 up{0, 0.05f, 0.05f * lean};
        mesh.Quad(a + normal, b + normal, b + up + normal, a + up + normal, GrooveColour, V3{length * 0.5f, h, 1.0f});
    }
}

} // namespace

// Numbers up to 0 are the driver, 1 to 4 woods, 5 to 13 irons, 14 to 17 wedges, and 18 and above
// the putter, so no number is refused.
ClubKind ClubKindOf(int club) {
    if (club <= 0)
        return ClubKind::Driver;
    if (club <= 4)
        return ClubKind::Wood;
    if (club <= 13)
        return ClubKind::Iron;
    if (club <= 17)
        return ClubKind::Wedge;
    return ClubKind::Putter;
}

short ClubSlotOf(ClubKind kind) {
    switch (kind) {
    case ClubKind::Driver: return 21;
    case ClubKind::Wood: return 22;
    case ClubKind::Iron: return 23;
    case ClubKind::Wedge: return 24;
    case ClubKind::Putter: return 25;
    }
    // Reached only by a value outside the enum, which is treated as a driver, as in ClubLengthOf.
    return 21;
}

float ClubLengthOf(ClubKind kind) {
    switch (kind) {
    case ClubKind::Driver: return 45.0f;
    case ClubKind::Wood: return 42.5f;
    case ClubKind::Iron: return 37.5f;
    case ClubKind::Wedge: return 35.5f;
    case ClubKind::Putter: return 34.0f;
    }
    return 45.0f;
}

// Appends to out and leaves what is there alone. A place or turn that isn't finite adds nothing.
void BuildClubTriangles(const ClubShape& club, V3 sole, float turn, std::vector<BodyTriangle>& out) {
    if (!std::isfinite(sole.x) || !std::isfinite(sole.y) || !std::isfinite(sole.z) || !std::isfinite(turn))
        return;
    // Clamping alone would let a NaN through, so a length that isn't finite falls back to the
    // kind's default first.
    const float length = std::isfinite(club.Length) ? std::clamp(club.Length, 20.0f, 60.0f) : ClubLengthOf(club.Kind);
    ClubMesh mesh;
    // The head, and where the shaft leaves it (the top of the hosel).
    V3 hosel{};
    switch (club.Kind) {
    case ClubKind::Driver:
    case ClubKind::Wood: {
        const bool driver = club.Kind == ClubKind::Driver;
        const V3 radius = driver ? V3{2.35f, 1.3f, 2.3f} : V3{1.85f, 0.85f, 1.7f};
        // At 0.8 of the depth radius the face cut falls on z = 0. At 0.95 of the height radius the
        // ball dips slightly below the ground, for the driver 1.235 - 1.3 = -0.065, and the sole
        // cut flattens that part.
        const V3 centre{radius.x + 0.15f, radius.y * 0.95f, radius.z * 0.8f};
        mesh.WoodHead(centre, radius, centre.z - radius.z * 0.8f, 0.0f, club.Head);
        hosel = V3{0.35f, radius.y * 2.0f + 0.9f, 0.45f};
        mesh.Tube(V3{0.45f, radius.y * 1.4f, 0.5f}, hosel, 0.34f, 0.3f, Mix(club.Head, GripColour, 0.5f), 8);
        break;
    }
    case ClubKind::Iron:
    case ClubKind::Wedge: {
        const bool wedge = club.Kind == ClubKind::Wedge;
        const float heel = wedge ? 1.55f : 1.3f, toe = wedge ? 2.3f : 1.95f;
        const float loft = (wedge ? 52.0f : 30.0f) * std::numbers::pi_v<float> / 180.0f;
        Blade(mesh, heel, toe, wedge ? 2.9f : 3.0f, loft, wedge ? 0.9f : 0.65f, 0.32f, club.Head);
        // A badge of the item's colour on the back.
        const float lean = std::tan(loft);
        const float h0 = heel * 0.3f, h1 = heel * 0.85f, back = 0.34f;
        mesh.Quad(V3{0.9f, h0, h0 * lean + back + 0.02f}, V3{2.2f, h0, h0 * lean + back + 0.02f},
                  V3{2.2f, h1, h1 * lean + 0.34f}, V3{0.9f, h1, h1 * lean + 0.34f}, club.Head, V3{1.5f, heel * 0.5f, 0.0f});
        hosel = V3{-0.05f, heel + 2.2f, heel * lean * 0.5f + 0.15f};
        mesh.Tube(V3{0.2f, heel * 0.6f, heel * lean * 0.3f + 0.18f}, hosel, 0.3f, 0.25f, SteelColour, 8);
        break;
    }
    case ClubKind::Putter: {
        const float lean = std::tan(4.0f * std::numbers::pi_v<float> / 180.0f);
        const float height = 0.95f, depth = 1.0f, width = 4.3f;
        auto section = [&](float x, float h) {
            return std::array<V3, 4>{V3{x, 0, 0}, V3{x, h, h * lean}, V3{x, h, depth}, V3{x, 0, depth}};
        };
        mesh.Sections({section(0.0f, height * 0.85f), section(0.3f, height), section(width - 0.3f, height),
                       section(width, height * 0.85f)},
                      club.Head, Mix(club.Head, FaceColour, 0.5f));
        // The sight line on the top, then a bent neck to the shaft.
        mesh.Quad(V3{width * 0.5f - 0.05f, height + 0.01f, 0.2f}, V3{width * 0.5f + 0.05f, height + 0.01f, 0.2f},
                  V3{width * 0.5f + 0.05f, height + 0.01f, depth - 0.15f}, V3{width * 0.5f - 0.05f, height + 0.01f, depth - 0.15f},
                  SightLineColour, V3{width * 0.5f, 0.0f, depth * 0.5f});
        const V3 neck{0.6f, height + 0.9f, depth * 0.5f};
        // Starts below the top of the head, so no gap shows at the joint.
        mesh.Tube(V3{0.6f, height * 0.7f, depth * 0.5f}, neck, 0.22f, 0.22f, SteelColour, 8);
        hosel = V3{0.1f, height + 1.5f, depth * 0.45f};
        mesh.Tube(neck, hosel, 0.22f, 0.24f, SteelColour, 8);
        break;
    }
    }
    // The shaft, leaned a little toward the heel as it lies at address, and its grip.
    const V3 top = hosel + Unit(V3{-0.12f, 1.0f, 0.0f}) * (length - hosel.y);
    // Steps back 10.5 from the top: of the driver's 41.5, the shaft takes 31 and the grip the
    // rest. The floor of 11 keeps the fraction below 1.
    const V3 gripStart = top + (hosel - top) * (10.5f / std::max(length - hosel.y, 11.0f));
    mesh.Tube(hosel, gripStart, 0.2f, 0.3f, club.Shaft, 8);
    mesh.Tube(gripStart, top, 0.36f, 0.46f, GripColour, 10);

    // Turned about the shaft, then leaned with its top toward the camera so the head's top
    // shows, and set down at the place.
    const float mirror = club.LeftHanded ? -1.0f : 1.0f;
    // The offset changes sign with the mirroring, so at turn 0 a left-handed club is the exact
    // mirror image of a right-handed one.
    const float spin = turn - 0.45f * mirror;
    const float s = std::sin(spin), c = std::cos(spin);
    constexpr float Tilt = 0.42f;
    const float ts = std::sin(Tilt), tc = std::cos(Tilt);
    const V3 light = Unit({0.35f, 0.85f, -0.4f});
    out.reserve(out.size() + mesh.Triangles.size());
    for (const BodyTriangle& t : mesh.Triangles) {
        BodyTriangle placed;
        for (int i = 0; i < 3; ++i) {
            V3 p = t.P[i];
            // Mirroring has to come before the turn, or the turn would be reversed too. The origin
            // is unmoved by all three steps, so the heel of the sole lands exactly on the given
            // place.
            p.x *= mirror;
            p = V3{p.x * c + p.z * s, p.y, -p.x * s + p.z * c};
            p = V3{p.x, p.y * tc + p.z * ts, -p.y * ts + p.z * tc};
            placed.P[i] = sole + p;
        }
        // Mirroring reverses the winding, and this swap restores the outward normals.
        if (club.LeftHanded)
            std::swap(placed.P[1], placed.P[2]);
        const V3 n = Unit(Cross(placed.P[1] - placed.P[0], placed.P[2] - placed.P[0]));
        // The absolute value lights a triangle the same from either side. Shade runs from 0.5
        // edge-on to the light up to 1.05 square to it.
        const float shade = std::clamp(0.5f + 0.55f * std::fabs(Dot(n, light)), 0.0f, 1.05f);
        placed.Colour = Mix(0, t.Colour, shade);
        out.push_back(placed);
    }
}

} // namespace engine::golfer
