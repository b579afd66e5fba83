#pragma once

/// \file
/// The rotations the renderer turns vertices with.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

/// The rotation for Euler angles in radians, (x, y, z) = (pitch, yaw, roll): yaw, then pitch,
/// then roll.
glm::quat eulerRotation(glm::vec3 angles);

/// The three vectors that applyAxes combines for rotation q: each unit axis times q, that is
/// the inverse rotation of q applied to it.
void rotationAxes(const glm::quat& q, glm::vec3& xAxis, glm::vec3& yAxis, glm::vec3& zAxis);

/// v.x * xAxis + v.y * yAxis + v.z * zAxis.
glm::vec3 applyAxes(glm::vec3 v, glm::vec3 xAxis, glm::vec3 yAxis, glm::vec3 zAxis);
