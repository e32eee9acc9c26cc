// The design screen scaled into windows and screens of any size, aspect kept, and mouse
// points mapped back to design points.
#include <gtest/gtest.h>

#include "platform/Viewport.h"

namespace {

TEST(Viewport, TheDesignIsScaledWithItsAspectKeptAndCentred) {
    struct Case {
        SIZE Output;
        RECT View;
    };
    const Case cases[] = {
        {{1024, 768}, {0, 0, 1024, 768}},     // the design size: as it is
        {{1920, 1080}, {240, 0, 1680, 1080}}, // wide: bars at the sides
        {{1280, 1024}, {0, 32, 1280, 992}},   // taller: bars above and below
        {{2048, 1536}, {0, 0, 2048, 1536}},   // twice the size
        {{800, 600}, {0, 0, 800, 600}},       // smaller, same aspect
        {{1366, 768}, {171, 0, 1195, 768}},
        {{0, 768}, {0, 0, 0, 0}},             // an empty output shows nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Output.cx << "x" << c.Output.cy);
        const RECT view = platform::DesignViewport(c.Output);
        EXPECT_EQ(view.left, c.View.left);
        EXPECT_EQ(view.top, c.View.top);
        EXPECT_EQ(view.right, c.View.right);
        EXPECT_EQ(view.bottom, c.View.bottom);
    }
}

TEST(Viewport, MousePointsMapBackToDesignPoints) {
    struct Case {
        SIZE Output;
        POINT At;
        POINT Design;
    };
    const Case cases[] = {
        {{1024, 768}, {512, 384}, {512, 384}},
        {{1920, 1080}, {240, 0}, {0, 0}},         // the view's corner
        {{1920, 1080}, {960, 540}, {512, 384}},   // the centre
        {{1920, 1080}, {1679, 1079}, {1023, 767}},
        {{1920, 1080}, {100, 500}, {0, 355}},     // on the left bar: the design's left edge
        {{1920, 1080}, {1900, 500}, {1023, 355}}, // on the right bar
        {{1280, 1024}, {640, 10}, {512, 0}},      // on the top bar
        {{2048, 1536}, {1023, 767}, {511, 383}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Output.cx << "x" << c.Output.cy << " at " << c.At.x << "," << c.At.y);
        const POINT design = platform::OutputToDesign(c.At, c.Output);
        EXPECT_EQ(design.x, c.Design.x);
        EXPECT_EQ(design.y, c.Design.y);
    }
    // A design point goes out and comes back as itself at the design size and larger.
    for (SIZE output : {SIZE{1024, 768}, SIZE{1920, 1080}, SIZE{1280, 1024}, SIZE{3840, 2160}})
        for (POINT p : {POINT{0, 0}, POINT{1023, 767}, POINT{207, 217}, POINT{512, 700}}) {
            const POINT back = platform::OutputToDesign(platform::DesignToOutput(p, output), output);
            EXPECT_EQ(back.x, p.x) << output.cx << "x" << output.cy;
            EXPECT_EQ(back.y, p.y) << output.cx << "x" << output.cy;
        }
}

} // namespace
