#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

// Lists the declared values of an enumeration for GameTools::GetMinIndexOfEnum / GetMaxIndexOfEnum.
// C++ cannot enumerate an enum's declared values, so an enum opts in with a specialisation:
//   template <> struct EnumValues<Fruit> { static constexpr std::array values{Fruit::Apple, ...};
//   };
template <class T>
struct EnumValues;

// Geometry and enumeration helpers.
class GameTools {
public:
    GameTools() = delete;

    // A span of floats; max never lies below min.
    struct Range {
        float min = 0.0f;
        float max = 0.0f;

        Range(float minValue, float maxValue) : min(minValue), max(std::max(minValue, maxValue)) {}
        float Length() const { return max - min; }
    };

    static bool IsInRange(const glm::vec3& source, const glm::vec3& target, float range);
    static bool IsInRange(const glm::vec3& source, const glm::vec3& target, float range,
                          float& sqrDistance);

    // The point on the way from source to target that lies `offset` short of the target
    // (beyond it for a negative offset). Coincident points give the source: there is no way.
    static glm::vec3 GetOffsetPosition(const glm::vec3& sourcePosition,
                                       const glm::vec3& targetPosition, float offset);

    // Rotation whose forward axis is the horizontal part of (source - target) and whose up axis
    // is world up. Points straight above each other give the identity: there is no horizontal way.
    static glm::quat LookAtTarget(const glm::vec3& sourcePosition, const glm::vec3& targetPosition);

    // Index of the highest set bit of a positive mask, through a single-precision logarithm;
    // 0 for a zero or negative mask.
    static int GetLayerIndexFromLayerMask(std::int32_t layerMask);

    static glm::vec3 QuadraticBezierCurvePoint(const glm::vec3& p0, const glm::vec3& p1,
                                               const glm::vec3& p2, float t);
    // Fills `points` with max(4, numPoints) + 1 points from p0 to p2.
    static void QuadraticBezierCurve(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2,
                                     int numPoints, std::vector<glm::vec3>& points);

    template <class T>
    static int GetMinIndexOfEnum() {
        const auto& values = EnumValues<T>::values;
        int result = static_cast<int>(values[0]);
        for (const T value : values) {
            result = std::min(result, static_cast<int>(value));
        }
        return result;
    }

    template <class T>
    static int GetMaxIndexOfEnum() {
        const auto& values = EnumValues<T>::values;
        int result = static_cast<int>(values[0]);
        for (const T value : values) {
            result = std::max(result, static_cast<int>(value));
        }
        return result;
    }
};
