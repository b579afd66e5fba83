#version 330 compatibility
// Scene fragment stage. Untextured geometry (negative u and v) is written in exactly its
// colour: flat panels and buttons show their colours as given. Textured geometry tints its
// texel. With "lighting" set to 1 (the renderer leaves it at 0) fragments that carry a normal,
// which only models do, are lit from the upper left. Built with BATCH defined, it is the stage
// of the renderer's batches, whose "mulCol" is white and which carry no normal.
// A rule of the shader interface: the output alpha is the texel's alpha times the colour's,
// passed through. The renderer draws a batch whose colours all have alpha 1, untextured or from
// a fully opaque picture, without blending; an edited shader that lowered alpha there would be
// drawn unblended without a word.
// While the renderer's pick pass draws, "picking" is 1: every fragment is written in its
// element's pick colour unchanged (the vertex colour times "mulCol"), whatever its texel, light
// or alpha, and a fragment whose texel is wholly clear is no part of the element. Its alpha is
// the texel's, for the alpha test of an alpha-tested layer; nothing blends in that pass.
in vec3 texCoord;
in vec4 colour;

uniform sampler2DArray textureMap;
uniform int frame;
uniform int picking;

out vec4 fragColour;

// The pick pass's fragment of an element in pickColour.
vec4 picked(vec4 pickColour) {
    float alpha = 1.0;
    if (texCoord.x >= 0.0 || texCoord.y >= 0.0)
        alpha = texture(textureMap, texCoord).a;
    if (alpha == 0.0)
        discard;
    return vec4(pickColour.rgb, alpha);
}

#ifdef BATCH
void main() {
    if (picking == 1)
        fragColour = picked(colour);
    else if (texCoord.x < 0.0 && texCoord.y < 0.0)
        fragColour = colour;
    else
        fragColour = texture(textureMap, texCoord) * colour;
}
#else
in vec3 normal;

uniform vec4 mulCol;
uniform int lighting;

void main() {
    if (picking == 1) {
        fragColour = picked(colour * mulCol);
        return;
    }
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
