#version 330 compatibility
// Scene fragment stage. Untextured geometry (negative u and v) is written in exactly its
// colour: colour picking reads these pixels back. Textured geometry tints its texel. With
// "lighting" set to 1 (the renderer leaves it at 0) fragments that carry a normal, which only
// models do, are lit from the upper left. Built with BATCH defined, it is the stage of the
// renderer's batches, whose "mulCol" is white and which carry no normal.
// A rule of the shader interface: the output alpha is the texel's alpha times the colour's,
// passed through. The renderer draws a batch whose colours all have alpha 1, untextured or from
// a fully opaque picture, without blending; an edited shader that lowered alpha there would be
// drawn unblended without a word.
in vec3 texCoord;
in vec4 colour;

uniform sampler2DArray textureMap;
uniform int frame;

out vec4 fragColour;

#ifdef BATCH
void main() {
    if (texCoord.x < 0.0 && texCoord.y < 0.0)
        fragColour = colour;
    else
        fragColour = texture(textureMap, texCoord) * colour;
}
#else
in vec3 normal;

uniform vec4 mulCol;
uniform int lighting;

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
#endif
