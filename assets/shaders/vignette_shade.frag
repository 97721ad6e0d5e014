precision highp float;

// The vignette of vignette.frag as the factor it scales each colour by: drawn over the picture
// with blending that multiplies, it gives the same picture without an off-screen copy. Alpha is
// left alone by the blending.

in vec2 vUv;

uniform float _Vignette;

out vec4 fragColor;

void main() {
  float corner = length(vUv - 0.5) * 1.4142136;
  fragColor = vec4(vec3(mix(1.0, _Vignette, smoothstep(0.25, 1.0, corner))), 1.0);
}
