// Batched sprite vertices are in world space already; v_position keeps the world point for the diamond test.
attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform mat4 u_projection;
varying vec4 v_color;
varying vec2 v_texCoord;
varying vec2 v_position;

void main() {
    gl_Position = u_projection * a_position;
    v_color = a_color;
    v_texCoord = a_texCoord;
    v_position = a_position.xy;
}
