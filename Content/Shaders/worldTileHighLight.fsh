// A world tile brightened by f_addcolor inside the diamond around diamond_center, whose half diagonals are diamond_rect.
varying vec4 v_color;
varying vec2 v_texCoord;
varying vec2 v_position;
uniform sampler2D u_texture;
uniform float f_addcolor;
uniform vec2 diamond_center;
uniform vec2 diamond_rect;

void main() {
    vec4 colour = texture2D(u_texture, v_texCoord) * v_color;
    vec2 offset = abs(v_position - diamond_center) / max(diamond_rect, vec2(0.0001));
    float inside = step(offset.x + offset.y, 1.0);
    gl_FragColor = vec4(min(colour.rgb + vec3(f_addcolor * inside) * colour.a, vec3(colour.a)), colour.a);
}
