#version 330 compatibility
// Scene fragment stage. Untextured geometry (negative u and v) is written in exactly its
// colour: colour picking reads these pixels back. Textured geometry tints its texel. With
// "lighting" set to 1 (the renderer leaves it at 0) fragments that carry a normal, which only
// models do, are lit from the upper left.
// A rule of the shader interface: the output alpha is the texel's alpha times the colour's,
// passed through. The renderer draws a batch whose colours all have alpha 1, untextured or from
// a fully opaque picture, without blending; an edited shader that lowered alpha there would be
// drawn unblended without a word.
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
