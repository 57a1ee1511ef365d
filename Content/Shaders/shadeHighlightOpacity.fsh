// A sprite brightened by f_addcolor (0 to 0.3): a highlighted building.
varying vec4 v_color;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform float f_addcolor;

void main() {
    vec4 colour = texture2D(u_texture, v_texCoord) * v_color;
    gl_FragColor = vec4(min(colour.rgb + vec3(f_addcolor) * colour.a, vec3(colour.a)), colour.a);
}
