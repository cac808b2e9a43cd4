#pragma once

namespace engine {

// Tyre force per unit of normal force against slip: a cubic rise from 0 to (extremumSlip, extremumValue),
// a smooth fall to (asymptoteSlip, asymptoteValue), flat beyond; everything times stiffness. Symmetric in
// the sign of the slip. Forward slip is a ratio, sideways slip an angle in radians.
struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1.0f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.0f;

    // The usual curves of a new wheel.
    static constexpr WheelFrictionCurve forwardDefault() { return {0.4f, 1.0f, 0.8f, 0.5f, 1.0f}; }
    static constexpr WheelFrictionCurve sidewaysDefault() { return {0.2f, 1.0f, 0.5f, 0.75f, 1.0f}; }

    // Force coefficient at |slip|, always >= 0.
    float evaluate(float slip) const;
    // d evaluate / d |slip| at |slip|.
    float slope(float slip) const;
    // The largest value the curve reaches.
    float peak() const;
};

}  // namespace engine
