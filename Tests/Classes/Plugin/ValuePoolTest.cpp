#include <fmt/format.h>
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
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

TEST(ValuePoolTest, RepliesReadOnOneThreadAndFreedOnAnotherTakeTheBlocksOfTheOnesBefore) {
    const std::string text = records();
    // A reader that lives on, as the socket's thread does, and hands each tree over to this thread.
    std::mutex mutex;
    std::condition_variable changed;
    int32_t asked = 0, read = 0;
    Value handed;
    std::thread reader([&] {
        std::unique_lock lock(mutex);
        for (int32_t round = 1;; ++round) {
            changed.wait(lock, [&] { return asked >= round || asked < 0; });
            if (asked < 0) return;
            lock.unlock();
            Value tree = RapidJSONUtil::getValueFromJsonString(text);
            lock.lock();
            handed = std::move(tree);
            read = round;
            changed.notify_all();
        }
    });
    const auto readOne = [&] {
        std::unique_lock lock(mutex);
        const int32_t round = ++asked;
        changed.notify_all();
        changed.wait(lock, [&] { return read == round; });
        Value tree = std::move(handed);
        lock.unlock();
        return tree;
    };
    Value first = readOne();
    ASSERT_EQ(first.asValueVector().size(), 3'000u);
    first = Value();
    const size_t taken = value_pool::usage().pieceBytes;
    for (int32_t round = 0; round < 20; ++round) {
        Value tree = readOne();
        ASSERT_EQ(tree.asValueVector()[2'999]["name"].asString(), "Lord number 2999");
    }
    {
        const std::lock_guard lock(mutex);
        asked = -1;
        changed.notify_all();
    }
    reader.join();
    if (blocksComeFromTheHeap()) GTEST_SKIP() << "the address sanitizer watches the heap's blocks";
    // Each tree takes more than half a megabyte; what the pool keeps back on each thread may still be cut once.
    EXPECT_LT(value_pool::usage().pieceBytes - taken, size_t(1) << 20)
        << "the reader cut every tree from new pieces, and this thread kept the blocks of them all";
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
