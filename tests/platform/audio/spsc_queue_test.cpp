// The ring between the game's thread and the device's: order kept, never blocking, and sound
// across two real threads.
#include "platform/audio/spsc_queue.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(SpscQueue, KeepsOrderRefusesWhenFullAndWrapsAround) {
  platform::SpscQueue<int, 4> q;
  int out = 0;
  EXPECT_FALSE(q.TryPop(out));
  for (int round = 0; round < 3; ++round) {  // past the end of the ring more than once
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(q.TryPush(round * 10 + i));
    EXPECT_FALSE(q.TryPush(99));
    for (int i = 0; i < 4; ++i) {
      ASSERT_TRUE(q.TryPop(out));
      EXPECT_EQ(out, round * 10 + i);
    }
    EXPECT_FALSE(q.TryPop(out));
  }
}

TEST(SpscQueue, TwoThreadsPassEveryItemInOrder) {
  constexpr int kItems = 200000;
  platform::SpscQueue<int, 64> q;
  std::thread consumer([&] {
    int expected = 0;
    int got = 0;
    while (expected < kItems) {
      if (!q.TryPop(got)) continue;
      ASSERT_EQ(got, expected);
      ++expected;
    }
  });
  for (int i = 0; i < kItems;) {
    if (q.TryPush(i)) ++i;
  }
  consumer.join();
}

}  // namespace
