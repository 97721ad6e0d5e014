precision highp float;

in vec2 vUv;
in vec4 vColor;

uniform sampler2D _MainTex;

out vec4 fragColor;

void main() {
  // Textures and tints are straight alpha; the framebuffer blends premultiplied.
  vec4 c = texture(_MainTex, vUv) * vColor;
  fragColor = vec4(c.rgb * c.a, c.a);
}
