#version 330 compatibility
// Scene fragment stage. Untextured geometry (negative u and v) is written in exactly its
// colour: colour picking reads these pixels back. Textured geometry tints its texel. With
// "lighting" set to 1 (the renderer leaves it at 0) fragments that carry a normal, which only
// models do, are lit from the upper left.
in vec3 texCoord;
in vec4 colour;
in vec3 normal;

uniform sampler2DArray textureMap;
uniform vec4 mulCol;
uniform int frame;
uniform int lighting;

out vec4 fragColour;

void main() {
    vec4 tint = colour * mulCol;
    if (lighting == 1 && dot(normal, normal) > 0.0) {
        float light = max(dot(normalize(normal), normalize(vec3(-0.4, 0.6, 0.7))), 0.0);
        tint.rgb *= 0.35 + 0.65 * light;
    }
    if (texCoord.x < 0.0 && texCoord.y < 0.0)
        fragColour = tint;
    else
        fragColour = texture(textureMap, texCoord) * tint;
}
