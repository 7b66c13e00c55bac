#pragma once

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

// A growable list of plain values that one thread writes and others read, which can be
// written past the writer's caches. A line that other cores have read stays in their caches;
// writing it again with ordinary stores asks each of them to let it go first, one line at a
// time, and with several threads reading a frame's draws that took the recording thread
// longer than recording itself. Streamed stores write whole lines to memory without asking.
//
// Streamed values are not in order with the writer's other stores: call fence() before
// telling another thread that they are there. Reading a value back on the writing thread
// right after streaming it is slow; the list is for handing values on.
template <class T>
class StreamedList
{
    static_assert(std::is_trivially_copyable<T>::value && sizeof(T) % 8 == 0,
                  "values are copied in 8-byte words");

public:
    StreamedList() = default;
    ~StreamedList() { std::free(items); }
    StreamedList(const StreamedList&) = delete;
    StreamedList& operator=(const StreamedList&) = delete;

    // Adds count values; streamed: past the caches (see the class comment).
    void append(const T* values, std::size_t count, bool streamed)
    {
        if (length + count > room)
            grow(length + count);
        T* to = items + length;
        length += count;
        if (streamed) {
            stream(to, values, count);
        } else {
            // A few values at a time: copied in place rather than through a call to memcpy.
            for (std::size_t i = 0; i < count; ++i)
                to[i] = values[i];
        }
    }

    void popBack() { --length; }
    void clear() { length = 0; }
    bool empty() const { return length == 0; }
    std::size_t size() const { return length; }
    const T* data() const { return items; }
    const T& operator[](std::size_t i) const { return items[i]; }

    // Puts every streamed value in order before the stores that follow.
    static void fence()
    {
#if defined(__x86_64__)
        _mm_sfence();
#endif
    }

private:
    static void stream(T* to, const T* values, std::size_t count)
    {
#if defined(__x86_64__)
        const auto* source = reinterpret_cast<const char*>(values);
        if (sizeof(T) % 16 == 0) { // 16 bytes a store: the list's memory starts a cache line
            auto* target = reinterpret_cast<__m128i*>(to);
            for (std::size_t i = 0; i < count * sizeof(T) / 16; ++i)
                _mm_stream_si128(target + i, _mm_loadu_si128(
                                                 reinterpret_cast<const __m128i*>(source + 16 * i)));
            return;
        }
        auto* target = reinterpret_cast<long long*>(to);
        for (std::size_t i = 0; i < count * sizeof(T) / 8; ++i) {
            long long word;
            std::memcpy(&word, source + 8 * i, 8);
            _mm_stream_si64(target + i, word);
        }
#else
        std::memcpy(static_cast<void*>(to), values, count * sizeof(T));
#endif
    }

    // Room for at least needed values, in whole cache lines, keeping the values.
    void grow(std::size_t needed)
    {
        std::size_t newRoom = room ? room : 64;
        while (newRoom < needed)
            newRoom *= 2;
        const std::size_t bytes = (newRoom * sizeof(T) + 63) / 64 * 64;
        T* newItems = static_cast<T*>(std::aligned_alloc(64, bytes));
        if (!newItems)
            throw std::bad_alloc();
        if (length)
            std::memcpy(static_cast<void*>(newItems), items, length * sizeof(T));
        std::free(items);
        items = newItems;
        room = newRoom;
    }

    T* items = nullptr;
    std::size_t length = 0;
    std::size_t room = 0;
};
