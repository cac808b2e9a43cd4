#include "engine/physics/WheelFrictionCurve.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Rise: v * (1.5 t - 0.5 t^3), which reaches v at t = 1 with zero slope. Fall: smoothstep between the
// extremum and the asymptote. The segment past the asymptote is flat.
float curveValue(const WheelFrictionCurve& c, float s) {
    s = std::fabs(s);
    float es = std::max(c.extremumSlip, 1e-6f);
    if (s < es) {
        float t = s / es;
        return c.extremumValue * (1.5f * t - 0.5f * t * t * t);
    }
    float span = c.asymptoteSlip - es;
    if (s >= c.asymptoteSlip || span <= 1e-6f) return c.asymptoteValue;
    float u = (s - es) / span;
    return c.extremumValue + (c.asymptoteValue - c.extremumValue) * (u * u * (3.0f - 2.0f * u));
}

float curveSlope(const WheelFrictionCurve& c, float s) {
    s = std::fabs(s);
    float es = std::max(c.extremumSlip, 1e-6f);
    if (s < es) {
        float t = s / es;
        return c.extremumValue * 1.5f * (1.0f - t * t) / es;
    }
    float span = c.asymptoteSlip - es;
    if (s >= c.asymptoteSlip || span <= 1e-6f) return 0.0f;
    float u = (s - es) / span;
    return (c.asymptoteValue - c.extremumValue) * 6.0f * u * (1.0f - u) / span;
}

}  // namespace

float WheelFrictionCurve::evaluate(float slip) const {
    return std::max(0.0f, curveValue(*this, slip) * stiffness);
}

float WheelFrictionCurve::slope(float slip) const {
    return curveSlope(*this, slip) * stiffness;
}

float WheelFrictionCurve::peak() const {
    return std::max(0.0f, std::max(extremumValue, asymptoteValue) * stiffness);
}

}  // namespace engine
