#pragma once

#include "engine/physics/JointSpring.hpp"
#include "engine/physics/WheelFrictionCurve.hpp"
#include "engine/physics/WheelHit.hpp"
#include "engine/physics/WheelId.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Handle.hpp"
#include "engine/scene/TypeRegistry.hpp"

namespace engine {

class RigidBody;

// A friction curve in a scene file: {"extremumSlip", "extremumValue", "asymptoteSlip", "asymptoteValue",
// "stiffness"}, any of them.
template <>
struct FieldCodec<WheelFrictionCurve> {
    static const char* kind() { return "friction curve"; }
    static void read(const Json& j, WheelFrictionCurve& out, LoadContext& ctx) {
        if (!j.is_object()) ctx.fail("expected a friction curve object, found " + detail::jsonTypeName(j));
        std::string field = ctx.field;
        for (auto it = j.begin(); it != j.end(); ++it) {
            ctx.field = field + "." + it.key();
            float* target = it.key() == "extremumSlip"     ? &out.extremumSlip
                            : it.key() == "extremumValue"  ? &out.extremumValue
                            : it.key() == "asymptoteSlip"  ? &out.asymptoteSlip
                            : it.key() == "asymptoteValue" ? &out.asymptoteValue
                            : it.key() == "stiffness"      ? &out.stiffness
                                                           : nullptr;
            if (!target) ctx.fail("unknown field");
            FieldCodec<float>::read(it.value(), *target, ctx);
        }
        ctx.field = field;
    }
    static Json write(const WheelFrictionCurve& c, WriteContext&) {
        return {{"extremumSlip", c.extremumSlip},
                {"extremumValue", c.extremumValue},
                {"asymptoteSlip", c.asymptoteSlip},
                {"asymptoteValue", c.asymptoteValue},
                {"stiffness", c.stiffness}};
    }
};

// A wheel of the rigid body above it. The object's position (plus center) is the top of the suspension;
// the wheel hangs below it along the object's down axis and rolls along its forward axis.
class WheelCollider : public Component {
  public:
    ~WheelCollider() override { release(); }
    float mass = 20.f;                // kg
    float radius = 0.5f;              // m
    float suspensionDistance = 0.3f;  // m
    float forceAppPointDistance = 0.2f;
    Vector3 center;
    JointSpring suspensionSpring;
    WheelFrictionCurve forwardFriction = WheelFrictionCurve::forwardDefault();
    WheelFrictionCurve sidewaysFriction = WheelFrictionCurve::sidewaysDefault();
    bool sphereCast = false;

    // N·m; > 0 drives forward.
    float motorTorque() const { return motorTorque_; }
    void setMotorTorque(float torque);
    // N·m, >= 0; read back as set.
    float brakeTorque() const;
    void setBrakeTorque(float torque);
    // Degrees about the wheel's up axis; > 0 turns right.
    float steerAngle() const { return steerAngle_; }
    void setSteerAngle(float degrees);
    // Revolutions per minute of the wheel's own spin.
    float rpm() const;
    bool isGrounded() const;
    bool getGroundHit(WheelHit& hit) const;
    // Where the wheel is drawn this frame: at its suspension length, turned with steering and spin.
    void getWorldPose(Vector3& position, Quaternion& rotation) const;
    float compression() const;
    RigidBody* attachedRigidBody() const;

    void onEnable() override;
    void onDisable() override;

    static void reflect(TypeBuilder<WheelCollider>& t);

  private:
    friend class PhysicsSystem;
    bool ensure();
    void release();
    WheelId wheel_;
    Handle<RigidBody> body_;  // the body wheel_ was made on (drawing reads it every frame)
    float motorTorque_ = 0, brakeTorque_ = 0, steerAngle_ = 0;
};

}  // namespace engine
