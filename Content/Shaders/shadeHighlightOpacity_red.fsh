// A sprite tinted red by f_addcolor (0 to 0.3): a kingdom picked out on the server map.
varying vec4 v_color;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform float f_addcolor;

void main() {
    vec4 colour = texture2D(u_texture, v_texCoord) * v_color;
    float strength = clamp(f_addcolor * 2.0, 0.0, 1.0);
    vec3 red = vec3(colour.a, 0.0, 0.0);
    gl_FragColor = vec4(mix(colour.rgb, red, strength), colour.a);
}
