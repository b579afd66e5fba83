#version 330 compatibility
// Shared vertex stage of the scene and post programs. Batched vertices arrive already placed
// in layer units; models place theirs through transMatrix and rotMatrix. Built with BATCH
// defined, it is the stage of the renderer's batches: one matrix (projection, view and the
// current placement multiplied together) and no normal, which batches do not carry.
layout(location = 0) in vec3 inPosition;
layout(location = 8) in vec4 inTexCoord; // (u, v, layer); w is the normal's x
layout(location = 3) in vec4 inColour;

out vec3 texCoord;
out vec4 colour;

#ifdef BATCH
uniform mat4 batchMatrix;

void main() {
    gl_Position = batchMatrix * vec4(inPosition, 1.0);
    texCoord = inTexCoord.xyz;
    colour = inColour;
}
#else
layout(location = 11) in vec4 inNormal; // (x, y, z); w is the colour's red

uniform mat4 projMatrix;
uniform mat4 viewMatrix;
uniform mat4 transMatrix;
uniform mat4 rotMatrix;

out vec3 normal;

void main() {
    gl_Position = projMatrix * viewMatrix * transMatrix * rotMatrix * vec4(inPosition, 1.0);
    texCoord = inTexCoord.xyz;
    colour = inColour;
    normal = mat3(rotMatrix) * inNormal.xyz;
}
#endif
