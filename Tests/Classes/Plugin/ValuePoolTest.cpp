#include <fmt/format.h>
#include <gtest/gtest.h>

#include <thread>

#include "Classes/Plugin/RapidJSONUtil.h"
#include "Classes/Plugin/Value.h"

namespace {

/// Some thousand records, as a large reply holds.
std::string records() {
    std::string text = "[";
    for (int32_t id = 0; id < 3'000; ++id) {
        text += fmt::format(R"({}{{"id":{},"name":"Lord number {}","items":[1,2,3]}})", id > 0 ? "," : "", id, id);
    }
    return text + "]";
}

bool blocksComeFromTheHeap() { return value_pool::usage().pieceBytes == 0; }

TEST(ValuePoolTest, ATreeBuiltAgainTakesTheBlocksOfTheOneBeforeIt) {
    const std::string text = records();
    Value tree = RapidJSONUtil::getValueFromJsonString(text);
    if (blocksComeFromTheHeap()) GTEST_SKIP() << "the address sanitizer watches the heap's blocks";
    const Value copy = tree;
    tree = Value();
    const size_t taken = value_pool::usage().pieceBytes;
    for (int32_t round = 0; round < 3; ++round) {
        tree = RapidJSONUtil::getValueFromJsonString(text);
        ASSERT_EQ(tree, copy);
        tree = Value();
    }
    EXPECT_EQ(value_pool::usage().pieceBytes, taken);
}

TEST(ValuePoolTest, WhatAThreadLeavesServesTheOthersAndAValueMayEndOnAnotherThread) {
    const std::string text = records();
    // Each record holds three members at least, in blocks of 64 bytes or more.
    constexpr size_t kLeastTreeBytes = 3'000 * 3 * 64;
    Value made;
    std::thread([&] {
        made = RapidJSONUtil::getValueFromJsonString(text);
        // Blocks that this thread frees stay on its lists until it ends.
        const Value copy = made;
    }).join();
    ASSERT_EQ(made.asValueVector().size(), 3'000u);
    EXPECT_EQ(made.asValueVector()[2'999]["name"].asString(), "Lord number 2999");
    if (blocksComeFromTheHeap()) GTEST_SKIP() << "the address sanitizer watches the heap's blocks";
    const size_t taken = value_pool::usage().pieceBytes;
    Value again;
    std::thread([&] { again = RapidJSONUtil::getValueFromJsonString(text); }).join();
    EXPECT_EQ(again, made);
    EXPECT_LT(value_pool::usage().pieceBytes - taken, kLeastTreeBytes / 4)
        << "a new thread builds its tree from the blocks that the one before left";
    // Made on other threads, freed on this one.
    made = Value();
    again = Value();
}

TEST(ValuePoolTest, ContainersOfEverySizeTakeTheirBlocksBack) {
    // Lists whose storage is of every size up to beyond the largest block, grown one element at a time.
    for (int32_t round = 0; round < 2; ++round) {
        ValueMap map;
        for (int32_t member = 0; member < 200; ++member) {
            map[fmt::format("member {}", member)] = ValueVector(size_t(member % 20), Value(member));
        }
        ASSERT_EQ(map.size(), 200u);
        EXPECT_EQ(map["member 19"].asValueVector().size(), 19u);
        EXPECT_EQ(map["member 19"].asValueVector().back().asInt(), 19);
    }
}

}  // namespace
