precision highp float;

// The glitch look with only its vignette turned up: the same picture as glitch.frag gives then,
// without the work of the features that would leave it unchanged.

in vec2 vUv;

uniform sampler2D _MainTex;
uniform float _Vignette;

out vec4 fragColor;

void main() {
  vec4 color = texture(_MainTex, vUv);
  float corner = length(vUv - 0.5) * 1.4142136;
  color.rgb *= mix(1.0, _Vignette, smoothstep(0.25, 1.0, corner));
  color.rgb = clamp(color.rgb, 0.0, color.a);
  fragColor = color;
}
