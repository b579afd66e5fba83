#version 330 compatibility
// Scene fragment stage. Untextured geometry (negative u and v) is written in exactly its
// colour: colour picking reads these pixels back. Textured geometry tints its texel.
in vec3 texCoord;
in vec4 colour;
in vec3 normal;

uniform sampler2DArray textureMap;
uniform vec4 mulCol;
uniform int frame;

out vec4 fragColour;

void main() {
    vec4 tint = colour * mulCol;
    if (texCoord.x < 0.0 && texCoord.y < 0.0)
        fragColour = tint;
    else
        fragColour = texture(textureMap, texCoord) * tint;
}
