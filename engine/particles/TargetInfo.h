#pragma once

#include "engine/core/Vectors.h"

#include <QString>

// One target of a target affector: a point its holder steers to, and how it steers.
class TargetInfo
{
public:
    TargetInfo();

    // A name for the content's own use; nothing reads it. Empty at first.
    QString getId() const { return id; }
    void setId(const QString& name) { id = name; }

    // A TargetType value; absolute at first.
    int getType() const { return type; }
    void setType(int value) { type = value; }

    // Pixels; (0, 0) at first.
    Float2 getTargetPoint() const { return targetPoint; }
    void setTargetPoint(const Float2& point) { targetPoint = point; }

    // Pixels; 0 at first.
    float getDistance() const { return distance; }
    void setDistance(float pixels) { distance = pixels; }

    // Pixels per second; 0 at first.
    float getMaxSpeed() const { return maxSpeed; }
    void setMaxSpeed(float speed) { maxSpeed = speed; }

    // The steering acceleration; 0 at first.
    float getMaxTurnAngle() const { return maxTurnAngle; }
    void setMaxTurnAngle(float value) { maxTurnAngle = value; }

    // Pixels from the point at which it counts as reached; 3 at first.
    float getCloseEnoughDistance() const { return closeEnoughDistance; }
    void setCloseEnoughDistance(float pixels) { closeEnoughDistance = pixels; }

private:
    QString id;
    int type;
    Float2 targetPoint;
    float distance = 0.0f;
    float maxSpeed = 0.0f;
    float maxTurnAngle = 0.0f;
    float closeEnoughDistance = 3.0f;
};
