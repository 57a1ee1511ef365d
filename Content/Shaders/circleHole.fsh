// Dims the screen by rect_factor except within radius pixels of circleCenter, with a soft edge of two pixels.
uniform vec4 u_viewport;
uniform float rect_factor;
uniform vec2 circleCenter;
uniform float radius;

void main() {
    vec2 pixel = gl_FragCoord.xy - u_viewport.xy;
    float outside = smoothstep(radius - 2.0, radius, distance(pixel, circleCenter));
    gl_FragColor = vec4(0.0, 0.0, 0.0, clamp(rect_factor, 0.0, 1.0) * outside);
}
