#version 330 compatibility
// Post-process fragment stage: copies the layer drawn into the framebuffer to the screen. The
// layer covers the lower-left corner of attachments texSize texels large. With "effect" set to 1
// (the renderer leaves it at 0) the copy is grey with every other pair of rows darker.
in vec3 texCoord;
in vec4 colour;
in vec3 normal;

uniform sampler2D col;
uniform sampler2D depth;
uniform ivec2 texSize;
uniform vec4 mulCol;
uniform int effect;

out vec4 fragColour;

void main() {
    vec2 uv = gl_FragCoord.xy / vec2(texSize);
    vec4 copy = texture(col, uv) * colour * mulCol;
    if (effect == 1) {
        float grey = dot(copy.rgb, vec3(0.299, 0.587, 0.114));
        float row = mod(floor(gl_FragCoord.y / 2.0), 2.0);
        copy.rgb = vec3(grey * (row == 0.0 ? 1.0 : 0.5));
    }
    fragColour = copy;
}
