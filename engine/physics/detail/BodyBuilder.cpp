/*
 * Rejects unusable body and wheel descriptions with a readable reason, and turns an accepted body
 * description into the Bullet shapes and centre of mass a BodyRecord holds. buildShapes tests
 * nothing again: it indexes vertices and dereferences height ranges on the strength of an earlier
 * empty result from check. It records the colliders first, because the automatic centre of mass is
 * computed from their volumes and centroids, and only then picks the root shape. placeCenterOfMass
 * comes last, since it rewrites compound children that must already exist. The record owns the
 * shapes, meshes and height data, to which Bullet holds raw pointers.
 */
#include "engine/physics/detail/BodyBuilder.hpp"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

#include "engine/physics/detail/BulletConvert.hpp"

namespace engine::detail {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

bool finite(float f) {
    return std::isfinite(f);
}
bool finite(Vector3 v) {
    return finite(v.x) && finite(v.y) && finite(v.z);
}
bool finite(Quaternion q) {
    return finite(q.x) && finite(q.y) && finite(q.z) && finite(q.w);
}

const char* shapeName(ColliderShape s) {
    switch (s) {
        case ColliderShape::Box:
            return "box";
        case ColliderShape::Sphere:
            return "sphere";
        case ColliderShape::Capsule:
            return "capsule";
        case ColliderShape::ConvexMesh:
            return "convex mesh";
        case ColliderShape::TriangleMesh:
            return "triangle mesh";
        case ColliderShape::HeightField:
            return "height field";
    }
    return "collider";
}

// Returns the first problem as a phrase that follows the collider's name, or an empty string when
// the stream was never written to. The body type matters because triangle meshes and height fields
// are refused on dynamic bodies.
std::string checkCollider(const ColliderDesc& c, BodyType type) {
    std::ostringstream out;
    if (!finite(c.center) || !finite(c.rotation)) return "its placement is not a finite number";
    // Squared length, so the limit of 1e-8 means a length of 1e-4. The quaternion need not be
    // unit, as buildShapes normalises it: (0, 0, 0, 2) gives 4 and passes.
    float q = c.rotation.x * c.rotation.x + c.rotation.y * c.rotation.y + c.rotation.z * c.rotation.z +
              c.rotation.w * c.rotation.w;
    if (q < 1e-8f) return "its rotation is a zero quaternion";
    switch (c.shape) {
        case ColliderShape::Box:
            // The finite test is not redundant: NaN <= 0 is false, so a NaN size would get past
            // the comparisons alone.
            if (!finite(c.size) || c.size.x <= 0 || c.size.y <= 0 || c.size.z <= 0) {
                out << "its size (" << c.size.x << ", " << c.size.y << ", " << c.size.z
                    << ") must be greater than 0 on every axis";
            }
            break;
        case ColliderShape::Sphere:
            if (!finite(c.radius) || c.radius <= 0)
                out << "its radius " << c.radius << " must be greater than 0";
            break;
        // The height includes both caps and may be 0 or less than the diameter; buildShapes then
        // makes a plain sphere of the radius.
        case ColliderShape::Capsule:
            if (!finite(c.radius) || c.radius <= 0) {
                out << "its radius " << c.radius << " must be greater than 0";
            } else if (!finite(c.height) || c.height < 0) {
                out << "its height " << c.height << " must not be negative";
            } else if (c.direction < 0 || c.direction > 2) {
                out << "its direction " << c.direction << " must be 0 (X), 1 (Y) or 2 (Z)";
            }
            break;
        case ColliderShape::ConvexMesh:
            if (c.vertices.size() < 3) {
                out << "it has " << c.vertices.size() << " points; a convex mesh needs at least 3";
            } else if (!std::all_of(c.vertices.begin(), c.vertices.end(),
                                    [](Vector3 v) { return finite(v); })) {
                out << "a point is not a finite number";
            }
            break;
        case ColliderShape::TriangleMesh:
            if (type == BodyType::Dynamic) {
                out << "triangle meshes suit static or kinematic bodies only (use a convex mesh)";
            } else if (c.vertices.empty() || c.indices.empty()) {
                out << "it has no triangles";
            } else if (c.indices.size() % 3 != 0) {
                out << "its " << c.indices.size() << " indices are not a multiple of 3";
            } else if (!std::all_of(c.vertices.begin(), c.vertices.end(),
                                    [](Vector3 v) { return finite(v); })) {
                out << "a vertex is not a finite number";
            } else {
                // buildShapes uses the indices as unchecked subscripts, so each one is tested
                // here. The loop stops at the first bad one to keep the message short.
                for (std::size_t i = 0; i < c.indices.size(); ++i) {
                    if (c.indices[i] >= c.vertices.size()) {
                        out << "index " << i << " (" << c.indices[i] << ") is past its " << c.vertices.size()
                            << " vertices";
                        break;
                    }
                }
            }
            break;
        // The order of tests matters: both grid sizes are known to be at least 2 before they are
        // multiplied, and the product is formed in size_t so a large grid does not overflow int.
        case ColliderShape::HeightField:
            if (type == BodyType::Dynamic) {
                out << "height fields suit static or kinematic bodies only";
            } else if (c.columns < 2 || c.rows < 2) {
                out << "its grid of " << c.columns << " x " << c.rows << " points needs at least 2 x 2";
            } else if (c.heights.size() != static_cast<std::size_t>(c.columns) * c.rows) {
                out << "it has " << c.heights.size() << " heights for a grid of " << c.columns << " x "
                    << c.rows;
            } else if (!finite(c.cellSize) || c.cellSize.x <= 0 || c.cellSize.z <= 0) {
                out << "its cell size must be greater than 0 along X and Z";
            } else if (!std::all_of(c.heights.begin(), c.heights.end(), [](float h) { return finite(h); })) {
                out << "a height is not a finite number";
            }
            break;
    }
    return out.str();
}

// The result is only a weight for the automatic centre of mass. Meshes and height fields fall to
// the default and weigh nothing beside colliders with volume.
float colliderVolume(const ColliderDesc& c) {
    switch (c.shape) {
        case ColliderShape::Box:
            return c.size.x * c.size.y * c.size.z;
        case ColliderShape::Sphere:
            return 4.0f / 3.0f * kPi * c.radius * c.radius * c.radius;
        case ColliderShape::Capsule: {
            // The straight part without the caps. Height 2 and radius 0.5 leave 1, for a volume of
            // about 0.785 + 0.524 = 1.309.
            float cylinder = std::max(0.0f, c.height - 2 * c.radius);
            return kPi * c.radius * c.radius * cylinder + 4.0f / 3.0f * kPi * c.radius * c.radius * c.radius;
        }
        case ColliderShape::ConvexMesh: {
            // A hull is weighed by its bounding box, which is never smaller than the hull itself.
            // Each side counts as at least 1 mm, so a flat 1 x 1 sheet still weighs 0.001 instead
            // of dropping out.
            Vector3 lo = c.vertices.front(), hi = c.vertices.front();
            for (Vector3 v : c.vertices) {
                lo = Vector3::min(lo, v);
                hi = Vector3::max(hi, v);
            }
            Vector3 e = hi - lo;
            return std::max(e.x, 1e-3f) * std::max(e.y, 1e-3f) * std::max(e.z, 1e-3f);
        }
        default:
            return 0.0f;
    }
}

// Shape-local centre of the collider's volume (or of its bounds).
btVector3 colliderCentroid(const ColliderDesc& c) {
    // Mesh points may lie anywhere relative to the collider's origin, so the middle of their
    // bounds stands in for the centre. front() needs at least one vertex, which checkCollider
    // ensures.
    if (c.shape == ColliderShape::ConvexMesh || c.shape == ColliderShape::TriangleMesh) {
        Vector3 lo = c.vertices.front(), hi = c.vertices.front();
        for (Vector3 v : c.vertices) {
            lo = Vector3::min(lo, v);
            hi = Vector3::max(hi, v);
        }
        return BulletConvert::toBt((lo + hi) * 0.5f);
    }
    return {0, 0, 0};
}

}  // namespace

// Body-wide values are tested before the colliders and the first problem ends the check, so a
// caller sees one reason at a time.
std::string BodyBuilder::check(const BodyDesc& desc) {
    std::ostringstream out;
    if (desc.colliders.empty()) return "it has no colliders";
    if (!finite(desc.position) || !finite(desc.rotation)) return "its pose is not a finite number";
    // A static body's mass is ignored, but a kinematic one must still have a positive mass.
    if (desc.type != BodyType::Static && (!finite(desc.mass) || desc.mass <= 0)) {
        out << "its mass " << desc.mass << " must be greater than 0";
        return out.str();
    }
    if (!finite(desc.drag) || desc.drag < 0 || !finite(desc.angularDrag) || desc.angularDrag < 0) {
        out << "its drag " << desc.drag << " and angular drag " << desc.angularDrag
            << " must not be negative";
        return out.str();
    }
    if (desc.layer < 0 || desc.layer > 31) {
        out << "its layer " << desc.layer << " is outside 0..31";
        return out.str();
    }
    if (!finite(desc.friction) || desc.friction < 0 || !finite(desc.restitution) || desc.restitution < 0) {
        return "its friction and restitution must not be negative";
    }
    if (desc.centerOfMass && !finite(*desc.centerOfMass)) return "its centre of mass is not a finite number";
    for (std::size_t i = 0; i < desc.colliders.size(); ++i) {
        std::string problem = checkCollider(desc.colliders[i], desc.type);
        if (!problem.empty()) {
            // Colliders are numbered from 0, as in "collider 1 (sphere): its radius -1 must be
            // greater than 0".
            out << "collider " << i << " (" << shapeName(desc.colliders[i].shape) << "): " << problem;
            return out.str();
        }
    }
    return {};
}

// One else-if chain, so the friction curves are looked at only once all the plain values have
// passed. Zero is accepted for suspension distance, spring and damper, but not for radius or mass.
std::string BodyBuilder::check(const WheelSettings& s) {
    std::ostringstream out;
    if (!finite(s.radius) || s.radius <= 0) {
        out << "radius " << s.radius << " must be greater than 0";
    } else if (!finite(s.mass) || s.mass <= 0) {
        out << "mass " << s.mass << " must be greater than 0";
    } else if (!finite(s.suspensionDistance) || s.suspensionDistance < 0) {
        out << "suspension distance " << s.suspensionDistance << " must not be negative";
    } else if (!finite(s.spring) || s.spring < 0 || !finite(s.damper) || s.damper < 0) {
        out << "spring " << s.spring << " and damper " << s.damper << " must not be negative";
    } else if (!finite(s.targetPosition) || s.targetPosition < 0 || s.targetPosition > 1) {
        out << "target position " << s.targetPosition << " must lie in 0..1";
    } else if (!finite(s.forceAppPointDistance)) {
        out << "force application distance is not a finite number";
    } else if (!finite(s.mountPosition) || !finite(s.mountRotation)) {
        out << "mount is not a finite number";
    } else {
        for (const WheelFrictionCurve* c : {&s.forwardFriction, &s.sidewaysFriction}) {
            // Equal slips are allowed: the curve then has no falling segment and steps from the
            // extremum value straight to the asymptote value.
            if (!finite(c->extremumSlip) || c->extremumSlip <= 0 || !finite(c->asymptoteSlip) ||
                c->asymptoteSlip < c->extremumSlip || !finite(c->extremumValue) || c->extremumValue < 0 ||
                !finite(c->asymptoteValue) || c->asymptoteValue < 0 || !finite(c->stiffness) ||
                c->stiffness < 0) {
                out << (c == &s.forwardFriction ? "forward" : "sideways")
                    << " friction curve needs 0 < extremum slip <= asymptote slip and values >= 0";
                break;
            }
        }
    }
    return out.str();
}

// Needs a description that passed check, and r.type already set to desc.type, because
// placeCenterOfMass reads the type from the record.
void BodyBuilder::buildShapes(const BodyDesc& desc, BodyRecord& r) {
    r.colliders.clear();
    bool anySolid = std::any_of(desc.colliders.begin(), desc.colliders.end(),
                                [](const ColliderDesc& c) { return !c.isTrigger; });
    for (const ColliderDesc& c : desc.colliders) {
        ColliderRecord cr;
        cr.userData = c.userData;
        cr.isTrigger = c.isTrigger;
        cr.shape = c.shape;
        cr.local = btTransform(BulletConvert::toBt(c.rotation.normalized()), BulletConvert::toBt(c.center));
        std::unique_ptr<btCollisionShape> shape;
        switch (c.shape) {
            case ColliderShape::Box:
                // Bullet takes half extents, while the description gives full sizes.
                shape = std::make_unique<btBoxShape>(BulletConvert::toBt(c.size * 0.5f));
                break;
            case ColliderShape::Sphere:
                shape = std::make_unique<btSphereShape>(c.radius);
                break;
            case ColliderShape::Capsule: {
                // Bullet's capsule height is the distance between the cap centres. Height 2 with
                // radius 0.5 gives 1; height 0.6 would give -0.4 and is clamped to 0.
                float cylinder = std::max(0.0f, c.height - 2 * c.radius);
                if (c.direction == 0) {
                    shape = std::make_unique<btCapsuleShapeX>(c.radius, cylinder);
                } else if (c.direction == 2) {
                    shape = std::make_unique<btCapsuleShapeZ>(c.radius, cylinder);
                } else {
                    shape = std::make_unique<btCapsuleShape>(c.radius, cylinder);
                }
                break;
            }
            case ColliderShape::ConvexMesh: {
                auto hull = std::make_unique<btConvexHullShape>();
                for (Vector3 v : c.vertices)
                    hull->addPoint(BulletConvert::toBt(v), false);
                // The points were added with the bounds update switched off, so the bounds are
                // computed once here; without this call they would not cover the hull.
                hull->recalcLocalAabb();
                hull->setMargin(0.01f);
                shape = std::move(hull);
                break;
            }
            case ColliderShape::TriangleMesh: {
                // 32-bit indices allow meshes of more than 65536 vertices; vertices are stored as
                // three floats, not four.
                auto mesh = std::make_unique<btTriangleMesh>(true, false);
                for (std::size_t i = 0; i + 2 < c.indices.size(); i += 3) {
                    mesh->addTriangle(BulletConvert::toBt(c.vertices[c.indices[i]]),
                                      BulletConvert::toBt(c.vertices[c.indices[i + 1]]),
                                      BulletConvert::toBt(c.vertices[c.indices[i + 2]]), false);
                }
                // The shape keeps a pointer to the triangle mesh rather than a copy, so the record
                // has to own the mesh for as long as the shape lives.
                shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true, true);
                r.meshes.push_back(std::move(mesh));
                break;
            }
            case ColliderShape::HeightField: {
                // Bullet reads the heights in place, so the record keeps its own copy. A later
                // push_back may move the inner vectors, but their buffers stay where they are and
                // data.data() remains valid.
                r.heightData.push_back(c.heights);
                const std::vector<float>& data = r.heightData.back();
                auto [lo, hi] = std::minmax_element(data.begin(), data.end());
                // A flat field would have an empty height range, so the top is lifted by 1 mm: all
                // heights at 5 give 5 to 5.001.
                float minH = *lo, maxH = std::max(*hi, *lo + 1e-3f);
                auto field = std::make_unique<btHeightfieldTerrainShape>(c.columns, c.rows, data.data(), minH,
                                                                         maxH, 1, false);
                field->setLocalScaling(btVector3(c.cellSize.x, 1, c.cellSize.z));
                // Bullet centres the grid on its bounds; the collider's origin is the grid corner.
                btVector3 shift((c.columns - 1) * c.cellSize.x * 0.5f, (minH + maxH) * 0.5f,
                                (c.rows - 1) * c.cellSize.z * 0.5f);
                // Multiplied on the right, so the shift follows the collider's rotation. A 3 x 5
                // grid with 2 m cells and heights 0 to 4 shifts by (2, 2, 4).
                cr.local = cr.local * btTransform(btQuaternion::getIdentity(), shift);
                shape = std::move(field);
                break;
            }
        }
        cr.btShape = shape.get();
        cr.volume = colliderVolume(c);
        // Built afresh because cr.local of a height field already includes the grid shift, while
        // the centroid is given relative to the collider's own origin.
        btTransform placement(BulletConvert::toBt(c.rotation.normalized()), BulletConvert::toBt(c.center));
        cr.centroid = placement * colliderCentroid(c);
        r.shapes.push_back(std::move(shape));
        r.colliders.push_back(cr);
    }

    r.mainIsTrigger = !anySolid;
    std::vector<int> mainColliders;
    for (int i = 0; i < static_cast<int>(r.colliders.size()); ++i) {
        // With solid, trigger, solid this keeps 0 and 2; the trigger stays in r.colliders but out
        // of the root shape. When all colliders are triggers, all are kept.
        if (!anySolid || !r.colliders[i].isTrigger) mainColliders.push_back(i);
    }
    // The order must match the compound's children, since a child index is turned back into a
    // collider index through this list.
    r.childCollider = mainColliders;
    r.autoCenterOfMass = !desc.centerOfMass.has_value();
    r.centerOfMass = desc.centerOfMass ? BulletConvert::toBt(*desc.centerOfMass) : automaticCenterOfMass(r);

    // A lone static collider needs no compound: its shape is the root, and its local placement
    // goes into the offset instead of a child transform.
    if (desc.type == BodyType::Static && mainColliders.size() == 1) {
        r.rootShape = r.colliders[mainColliders[0]].btShape;
        r.offset = r.colliders[mainColliders[0]].local;
        return;
    }
    // Other bodies get a compound even for one collider, because Bullet puts a body's origin at
    // its centre of mass and the children must be shifted against it.
    r.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(mainColliders.size()));
    for (int i : mainColliders)
        r.compound->addChildShape(r.colliders[i].local, r.colliders[i].btShape);
    r.rootShape = r.compound.get();
    placeCenterOfMass(r, r.centerOfMass);
}

// Works from the record alone, so it can be called again once the shapes are built. Volumes 1 at x
// = 0 and 3 at x = 4 give 12 / 4 = 3.
btVector3 BodyBuilder::automaticCenterOfMass(const BodyRecord& r) {
    bool anySolid = std::any_of(r.colliders.begin(), r.colliders.end(),
                                [](const ColliderRecord& c) { return !c.isTrigger; });
    btVector3 sum(0, 0, 0), plain(0, 0, 0);
    float volume = 0;
    int count = 0;
    for (const ColliderRecord& c : r.colliders) {
        if (anySolid && c.isTrigger) continue;
        sum += c.centroid * c.volume;
        volume += c.volume;
        plain += c.centroid;
        ++count;
    }
    // Bodies made only of zero-volume colliders, such as triangle meshes, use the unweighted mean
    // of the centroids; with no colliders at all the result is the body origin.
    if (volume > 1e-9f) return sum / volume;
    return count ? plain / static_cast<float>(count) : btVector3(0, 0, 0);
}

// localPoint may refer to r.centerOfMass itself, as it does when called from buildShapes.
void BodyBuilder::placeCenterOfMass(BodyRecord& r, const btVector3& localPoint) {
    r.centerOfMass = localPoint;
    // Without a compound the offset holds the single collider's placement and must not be
    // overwritten.
    if (!r.compound) return;
    r.offset = btTransform(btQuaternion::getIdentity(),
                           r.type == BodyType::Static ? btVector3(0, 0, 0) : localPoint);
    // Undoing the offset in each child keeps the colliders fixed in body space: with the centre at
    // (0, 1, 0), a collider at (0, 3, 0) becomes a child at (0, 2, 0).
    btTransform inverse = r.offset.inverse();
    for (int child = 0; child < static_cast<int>(r.childCollider.size()); ++child) {
        r.compound->updateChildTransform(child, inverse * r.colliders[r.childCollider[child]].local, false);
    }
    // Each child update skipped the bounds, so they are refreshed once for the whole compound.
    r.compound->recalculateLocalAabb();
}

}  // namespace engine::detail
