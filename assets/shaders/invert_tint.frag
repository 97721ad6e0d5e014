precision highp float;

in vec2 vUv;

uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _Invert;

out vec4 fragColor;

void main() {
  vec4 src = texture(_MainTex, vUv);
  vec3 rgb = mix(src.rgb, vec3(src.a) - src.rgb, _Invert);
  fragColor = vec4(rgb * _Color.rgb, src.a);
}
