// Dims the whole screen by masking_factor.
uniform float masking_factor;

void main() {
    gl_FragColor = vec4(0.0, 0.0, 0.0, clamp(masking_factor, 0.0, 1.0));
}
