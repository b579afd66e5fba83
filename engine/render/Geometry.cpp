/*
 * Builds quaternions from Euler angles and turns vectors with axis triples; applyAxes over the
 * axes that rotationAxes gives applies the inverse of the quaternion's rotation.
 */
#include "render/Geometry.h"

glm::quat eulerRotation(glm::vec3 angles) {
    glm::quat q(1.0f, 0.0f, 0.0f, 0.0f);
    // Each glm::rotate multiplies on the right, so the result is Ry * Rx * Rz.
    q = glm::rotate(q, angles.y, glm::vec3(0.0f, 1.0f, 0.0f));
    q = glm::rotate(q, angles.x, glm::vec3(1.0f, 0.0f, 0.0f));
    q = glm::rotate(q, angles.z, glm::vec3(0.0f, 0.0f, 1.0f));
    return q;
}

void rotationAxes(const glm::quat& q, glm::vec3& xAxis, glm::vec3& yAxis, glm::vec3& zAxis) {
    xAxis = glm::vec3(1.0f, 0.0f, 0.0f) * q;
    yAxis = glm::vec3(0.0f, 1.0f, 0.0f) * q;
    zAxis = glm::vec3(0.0f, 0.0f, 1.0f) * q;
}

glm::vec3 applyAxes(glm::vec3 v, glm::vec3 xAxis, glm::vec3 yAxis, glm::vec3 zAxis) {
    return (v.x * xAxis + v.y * yAxis) + v.z * zAxis;
}
