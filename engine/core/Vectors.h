#pragma once

// Small plain value vectors of two, three or four components of one type, in text order.
// Positions, sizes, offsets, scales and texture coordinates are Float2, transform arguments
// Float3, colours Float4 (r, g, b, a from 0 to 1).

template <typename T>
struct Vector2
{
    T x{};
    T y{};

    T& operator[](int i) { return i == 0 ? x : y; }
    const T& operator[](int i) const { return i == 0 ? x : y; }
    bool operator==(const Vector2& o) const { return x == o.x && y == o.y; }
    bool operator!=(const Vector2& o) const { return !(*this == o); }
};

template <typename T>
struct Vector3
{
    T x{};
    T y{};
    T z{};

    T& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    const T& operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    bool operator==(const Vector3& o) const { return x == o.x && y == o.y && z == o.z; }
    bool operator!=(const Vector3& o) const { return !(*this == o); }
};

template <typename T>
struct Vector4
{
    T x{};
    T y{};
    T z{};
    T w{};

    T& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    const T& operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    bool operator==(const Vector4& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }
    bool operator!=(const Vector4& o) const { return !(*this == o); }
};

using Float2 = Vector2<float>;
using Float3 = Vector3<float>;
using Float4 = Vector4<float>;
using Int2 = Vector2<int>;
using Int3 = Vector3<int>;
using Int4 = Vector4<int>;
using UInt2 = Vector2<unsigned int>;
using UInt3 = Vector3<unsigned int>;
using UInt4 = Vector4<unsigned int>;

// A (min, max) pair of floats, read from the text form "rand(a, b)".
struct FloatRange
{
    float min = 0.0f;
    float max = 0.0f;

    // One draw from the range: min + u * (max - min) with u = (rand() % 32767) / 32767 from the
    // C random generator, so the result can be min and is never max unless the two are equal.
    float random() const;

    bool operator==(const FloatRange& o) const { return min == o.min && max == o.max; }
};

// A (min, max) pair of unsigned counts, read from the text form "rand(a, b)".
struct UIntRange
{
    unsigned int min = 0;
    unsigned int max = 0;

    bool operator==(const UIntRange& o) const { return min == o.min && max == o.max; }
};
