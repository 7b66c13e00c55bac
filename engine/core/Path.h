#pragma once

#include "engine/core/Vectors.h"

#include <QString>

// A named planar curve, walked by a parameter t from 0 (its start) to 1 (its end).
class Path
{
public:
    explicit Path(const QString& pathId);
    virtual ~Path();
    Path(const Path&) = delete;
    Path& operator=(const Path&) = delete;

    // The name of the path, its key in path tables.
    QString getId() const;
    void setId(const QString& newId);

    // The point of the curve at parameter t.
    virtual Float2 pointAt(float t) const = 0;
    // The direction of the curve at parameter t.
    virtual Float2 directionAt(float t) const = 0;

    // True when both coordinates are finite; Bezier paths refuse other points.
    static bool isFinitePoint(const Float2& point);

private:
    QString id;
};
