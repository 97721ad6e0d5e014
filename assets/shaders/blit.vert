precision highp float;

// Full-screen passes: aPosition is already in clip space and aUv runs (0, 0) at the image's
// bottom-left to (1, 1) at its top-right.
in vec2 aPosition;
in vec2 aUv;
in vec4 aColor;

uniform mat4 uViewProjection;

out vec2 vUv;
out vec4 vColor;

void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 0.0, 1.0);
}
