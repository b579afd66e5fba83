#version 330 compatibility
// Post-process fragment stage: copies the layer drawn into the framebuffer to the screen. The
// layer covers the lower-left corner of attachments texSize texels large.
in vec3 texCoord;
in vec4 colour;
in vec3 normal;

uniform sampler2D col;
uniform sampler2D depth;
uniform ivec2 texSize;
uniform vec4 mulCol;

out vec4 fragColour;

void main() {
    vec2 uv = gl_FragCoord.xy / vec2(texSize);
    fragColour = texture(col, uv) * colour * mulCol;
}
