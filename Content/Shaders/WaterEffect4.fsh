// Water: the normal map, drifting with time, shades a deep blue and bends the light on it. A ripple ring spreads from
// the middle: u_rippleDistance is how far it has gone (0 to 1), u_rippleRange how wide it is.
uniform vec4 u_viewport;
uniform float u_time;
uniform sampler2D u_normalMap;
uniform float u_rippleDistance;
uniform float u_rippleRange;

void main() {
    vec2 uv = (gl_FragCoord.xy - u_viewport.xy) / u_viewport.zw;
    vec2 aspect = vec2(u_viewport.z / u_viewport.w, 1.0);
    vec3 near = texture2D(u_normalMap, uv * aspect * 3.0 + vec2(u_time * 0.015, u_time * 0.01)).rgb;
    vec3 far = texture2D(u_normalMap, uv * aspect * 1.7 - vec2(u_time * 0.008, u_time * 0.012)).rgb;
    vec3 normal = normalize((near + far) - 1.0);
    float ring = 0.0;
    if (u_rippleRange > 0.0) {
        float away = abs(distance(uv * aspect, vec2(0.5) * aspect) - u_rippleDistance * 0.7);
        ring = 1.0 - smoothstep(0.0, u_rippleRange, away);
    }
    float light = clamp(dot(normal, normalize(vec3(0.3, 0.5, 1.0))), 0.0, 1.0);
    vec3 deep = vec3(0.06, 0.24, 0.40);
    vec3 shallow = vec3(0.20, 0.55, 0.70);
    vec3 colour = mix(deep, shallow, light) + vec3(pow(light, 24.0) * 0.5) + vec3(ring * 0.35);
    gl_FragColor = vec4(min(colour, vec3(1.0)), 1.0);
}
