#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Engine/Render/DrawList.h"

namespace {

using engine::DrawList;
using engine::GpuVertex;

/// One frame of `quads` quads side by side, each a triangle pair of its own colour; returns its arranged vertices.
std::vector<GpuVertex> drawFrame(DrawList& list, int quads) {
    list.clear();
    for (int index = 0; index < quads; ++index) {
        DrawList::Command command;
        const float left = float(index % 100) * 10, bottom = float(index / 100) * 10;
        command.bounds = command.scissor = {left, bottom, left + 10, bottom + 10};
        command.isWhole = true;
        GpuVertex* out = list.addTriangles(command, 6);
        for (int corner = 0; corner < 6; ++corner) {
            out[corner] = {left + float(corner % 2) * 10,
                           bottom + float(corner / 2 % 2) * 10,
                           0,
                           0,
                           0,
                           uint8_t(index),
                           uint8_t(corner),
                           0,
                           255};
        }
    }
    list.arrange();
    const auto arranged = list.getArrangedVertices();
    return {arranged.begin(), arranged.end()};
}

bool same(const std::vector<GpuVertex>& a, const std::vector<GpuVertex>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(GpuVertex)) == 0;
}

TEST(DrawListTest, TheRoomOfABigFrameGoesBackOnceTheFramesSinceNeedLessAndSteadyFramesKeepTheirs) {
    DrawList list;
    drawFrame(list, 20);
    const size_t small = list.getRoomBytes();
    drawFrame(list, 5000);
    const size_t big = list.getRoomBytes();
    ASSERT_GT(big, 50 * small);

    // The big frame is among those since the last fit: its room stays.
    list.clear();
    list.fitToRecentFrames();
    EXPECT_EQ(list.getRoomBytes(), big);

    // Small frames since: what they need, twice over, stays, and they draw as before without growing it again.
    const std::vector<GpuVertex> before = drawFrame(list, 20);
    drawFrame(list, 20);
    list.clear();
    list.fitToRecentFrames();
    const size_t fitted = list.getRoomBytes();
    EXPECT_LT(fitted, big / 50);
    EXPECT_GE(fitted, small);
    EXPECT_TRUE(same(drawFrame(list, 20), before));
    EXPECT_EQ(list.getRoomBytes(), fitted);
    list.clear();
    list.fitToRecentFrames();
    EXPECT_EQ(list.getRoomBytes(), fitted);

    // A big frame again grows it as it needs.
    EXPECT_EQ(drawFrame(list, 5000).size(), size_t(6 * 5000));
}

TEST(DrawListTest, AListThatStillHoldsCommandsKeepsItsRoom) {
    DrawList list;
    drawFrame(list, 5000);
    drawFrame(list, 20);
    const size_t room = list.getRoomBytes();
    list.fitToRecentFrames();
    EXPECT_EQ(list.getRoomBytes(), room);
    EXPECT_EQ(list.size(), 20u);
}

}  // namespace
