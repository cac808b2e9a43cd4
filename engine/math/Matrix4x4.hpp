#pragma once

#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/math/Vector4.hpp"

namespace engine {

// A 4x4 float matrix, column-major (m[col * 4 + row]) as OpenGL takes it; transforms column vectors
// (M * v). A default-made matrix is all zero.
struct Matrix4x4 {
    float m[16] = {};

    static Matrix4x4 identity();
    static Matrix4x4 zero() { return {}; }
    // Scale, then rotate, then translate.
    static Matrix4x4 trs(Vector3 position, Quaternion rotation, Vector3 scale);
    static Matrix4x4 translate(Vector3 v);
    static Matrix4x4 rotate(Quaternion q);
    static Matrix4x4 scale(Vector3 v);
    // Projection for a camera looking down its +Z into OpenGL clip space: a point at distance near maps to
    // z = -1, at far to z = +1. fovY in degrees (usually 60), aspect = width / height, near > 0 (0.3).
    static Matrix4x4 perspective(float fovYDegrees, float aspect, float near, float far);
    // Parallel projection of the box into clip space; +Z goes into the screen (near -> -1, far -> +1).
    static Matrix4x4 ortho(float left, float right, float bottom, float top, float near, float far);

    float& operator()(int row, int col) { return m[col * 4 + row]; }
    float operator()(int row, int col) const { return m[col * 4 + row]; }
    Vector4 getColumn(int col) const { return {m[col * 4], m[col * 4 + 1], m[col * 4 + 2], m[col * 4 + 3]}; }
    Vector4 getRow(int row) const { return {m[row], m[4 + row], m[8 + row], m[12 + row]}; }
    void setColumn(int col, Vector4 v);
    void setRow(int row, Vector4 v);

    // General inverse; a singular matrix gives the zero matrix.
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
    float determinant() const;

    // Full transform with the projective divide by w.
    Vector3 multiplyPoint(Vector3 p) const;
    // Affine transform (bottom row taken as 0 0 0 1): faster, for TRS matrices.
    Vector3 multiplyPoint3x4(Vector3 p) const;
    // Direction: the upper 3x3 only, no translation.
    Vector3 multiplyVector(Vector3 v) const;

    Vector3 getPosition() const { return {m[12], m[13], m[14]}; }
    // Rotation of a TRS matrix (its upper 3x3 with the scale divided out).
    Quaternion rotation() const;
    // Lengths of the first three columns (the scale of a TRS matrix, sign lost).
    Vector3 lossyScale() const;
};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
Vector4 operator*(const Matrix4x4& a, Vector4 v);
bool operator==(const Matrix4x4& a, const Matrix4x4& b);
inline bool operator!=(const Matrix4x4& a, const Matrix4x4& b) {
    return !(a == b);
}

}  // namespace engine
