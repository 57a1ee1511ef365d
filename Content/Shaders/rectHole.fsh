// Dims the screen by rect_factor except between the pixels rect_min and rect_max.
uniform vec4 u_viewport;
uniform float rect_factor;
uniform vec2 rect_min;
uniform vec2 rect_max;

void main() {
    vec2 pixel = gl_FragCoord.xy - u_viewport.xy;
    vec2 inside = step(rect_min, pixel) * step(pixel, rect_max);
    gl_FragColor = vec4(0.0, 0.0, 0.0, clamp(rect_factor, 0.0, 1.0) * (1.0 - inside.x * inside.y));
}
