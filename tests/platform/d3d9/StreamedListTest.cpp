#include "platform/d3d9/StreamedList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// Copied in 8-byte words.
struct Value
{
    std::int64_t a;
    double b;
    std::uint32_t c;
    // 4 bytes of padding: the list copies whole words
};

// Copied in 16-byte stores, as vertices and commands are.
struct WideValue
{
    std::int64_t a;
    double b;
    std::uint32_t c;
    std::uint32_t d[3];
};

// Appends values 0 to count - 1 in runs of 1, 3 and 4 (as commands, triangles and
// rectangles come), streamed or not, and checks each and the list's size.
template <class T>
void appendAndCheck(StreamedList<T>& list, int count, bool streamed)
{
    std::vector<T> expected;
    int next = 0;
    for (int run = 0; next < count; ++run) {
        const int length = std::min(count - next, run % 3 == 0 ? 1 : run % 3 == 1 ? 3 : 4);
        std::vector<T> values;
        for (int i = 0; i < length; ++i, ++next) {
            T value{};
            value.a = next;
            value.b = next * 0.5;
            value.c = std::uint32_t(next) * 7u;
            values.push_back(value);
        }
        list.append(values.data(), values.size(), streamed);
        expected.insert(expected.end(), values.begin(), values.end());
    }
    StreamedList<T>::fence();
    ASSERT_EQ(list.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(list[i].a, expected[i].a) << i;
        EXPECT_EQ(list[i].b, expected[i].b) << i;
        EXPECT_EQ(list[i].c, expected[i].c) << i;
    }
}

} // namespace

template <class T>
void checkGrowthAndReuse()
{
    for (const bool streamed : {false, true}) {
        SCOPED_TRACE(streamed ? "streamed" : "cached");
        StreamedList<T> list;
        EXPECT_TRUE(list.empty());
        appendAndCheck(list, 1000, streamed); // grows from 64 values several times
        list.popBack();
        EXPECT_EQ(list.size(), 999u);
        EXPECT_EQ(list[998].a, 998);
        list.clear();
        EXPECT_TRUE(list.empty());
        appendAndCheck(list, 300, !streamed); // the kept memory, written the other way
    }
}

TEST(StreamedListTest, KeepsEveryValueAcrossGrowthWhetherStreamedOrNot)
{
    checkGrowthAndReuse<Value>();
    checkGrowthAndReuse<WideValue>();
}
