precision highp float;

// The glitch look over a camera's picture. Every feature is neutral at its default value, so the
// pass can stay on a camera and be turned up at run time. Rates are how many times a second the
// noise behind a feature picks new values; 0 freezes it.

in vec2 vUv;

uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform float _Time;

uniform vec4 _Color;
uniform float _GrayScale;
uniform float _GlitchXScale;
uniform float _GlitchXNoiseRate;
uniform float _GlitchYScale;
uniform float _GlitchYNoiseRate;
uniform float _UseNoiseTex;
uniform sampler2D _NoiseTex;
uniform vec4 _NoiseTex_ST;
uniform float _ScanSpeed;
uniform float _ScanPower;
uniform float _UVPixelate;
uniform float _PixelateLevel;
uniform float _PixelateRate;
uniform float _GrainStrength;
uniform float _Vignette;
uniform float _UseRGBNoise;
uniform float _RGBNoiseScaleX;
uniform float _RGBNoiseRateX;
uniform float _RGBNoiseScaleY;
uniform float _RGBNoiseRateY;
uniform float _RGBGrain;

out vec4 fragColor;

const float TAU = 6.2831853;
// Output pixels per scan line period.
const float SCAN_PERIOD = 4.0;
// Band noise below this strength leaves its band in place, so most of the picture holds still and
// only a few bands tear.
const float TEAR_THRESHOLD = 0.5;

float Hash(vec2 p) {
  vec3 p3 = fract(vec3(p.xyx) * 0.1031);
  p3 += dot(p3, p3.yzx + 33.33);
  return fract((p3.x + p3.y) * p3.z);
}

// Smooth noise over time in [-1, 1]: eases between new values `rate` times a second.
float Drift(float rate, float seed) {
  float t = _Time * rate;
  float i = floor(t);
  float f = smoothstep(0.0, 1.0, t - i);
  return mix(Hash(vec2(i, seed)), Hash(vec2(i + 1.0, seed)), f) * 2.0 - 1.0;
}

// Noise in [-1, 1] for the band at `position` (0..1 across the image) in time step `tick`. The
// noise texture, when used, gives the band pattern itself: its rows (tiled and offset by its
// scale and offset) are the bands and each tick reads another column of it.
float BandNoise(float position, float tick, float seed) {
  if (_UseNoiseTex > 0.5) {
    vec2 uv = vec2(Hash(vec2(tick, seed)), position) * _NoiseTex_ST.xy + _NoiseTex_ST.zw;
    return texture(_NoiseTex, uv).r * 2.0 - 1.0;
  }
  // Band sizes change from tick to tick: between 8 and 48 bands over the image.
  float bands = floor(mix(8.0, 48.0, Hash(vec2(tick, seed + 1.0))));
  return Hash(vec2(floor(position * bands), tick + seed)) * 2.0 - 1.0;
}

float Tear(float noise) {
  return sign(noise) * max(abs(noise) - TEAR_THRESHOLD, 0.0) / (1.0 - TEAR_THRESHOLD);
}

vec2 Pixelate(vec2 uv) {
  float tick = floor(_Time * _PixelateRate);
  float level = max(_PixelateLevel * mix(0.75, 1.0, Hash(vec2(tick, 11.0))), 1.0);
  // Square blocks: `level` across, as many as fit up the image.
  vec2 cells = vec2(level, max(level * _MainTex_TexelSize.w * _MainTex_TexelSize.x, 1.0));
  return (floor(uv * cells) + 0.5) / cells;
}

vec4 Sample(vec2 uv) { return texture(_MainTex, fract(uv)); }

void main() {
  vec2 uv = vUv;
  if (_UVPixelate > 0.5) uv = Pixelate(uv);

  // Horizontal bands slide sideways, vertical bands slide up and down.
  float tickX = floor(_Time * _GlitchXNoiseRate);
  uv.x += Tear(BandNoise(uv.y, tickX, 3.0)) * _GlitchXScale;
  float tickY = floor(_Time * _GlitchYNoiseRate);
  uv.y += Tear(BandNoise(uv.x, tickY, 5.0)) * _GlitchYScale;

  vec4 color;
  if (_UseRGBNoise > 0.5) {
    vec2 split = vec2(Drift(_RGBNoiseRateX, 21.0) * _RGBNoiseScaleX,
                      Drift(_RGBNoiseRateY, 23.0) * _RGBNoiseScaleY);
    vec4 red = Sample(uv + split);
    vec4 center = Sample(uv);
    vec4 blue = Sample(uv - split);
    color = vec4(red.r, center.g, blue.b, max(center.a, max(red.a, blue.a)));
    float frame = floor(_Time * 60.0);
    vec3 grain = vec3(Hash(gl_FragCoord.xy + frame * 1.7), Hash(gl_FragCoord.xy + frame * 2.3 + 17.0),
                      Hash(gl_FragCoord.xy + frame * 3.1 + 31.0)) - 0.5;
    color.rgb += grain * _RGBGrain * color.a;
  } else {
    color = Sample(uv);
  }

  float luminance = dot(color.rgb, vec3(0.299, 0.587, 0.114));
  color.rgb = mix(color.rgb, vec3(luminance), _GrayScale);
  color.rgb = mix(color.rgb, color.rgb * _Color.rgb, _Color.a);

  // Scan lines stay on the screen's rows: they do not tear with the bands.
  float scan = 0.5 + 0.5 * sin((vUv.y * _MainTex_TexelSize.w / SCAN_PERIOD + _Time * _ScanSpeed) * TAU);
  color.rgb *= 1.0 - _ScanPower * scan;

  float grain = Hash(gl_FragCoord.xy * 0.7 + floor(_Time * 60.0) * 1.3) - 0.5;
  color.rgb += grain * _GrainStrength * color.a;

  float corner = length(vUv - 0.5) * 1.4142136;
  color.rgb *= mix(1.0, _Vignette, smoothstep(0.25, 1.0, corner));

  // The picture is premultiplied: no channel may exceed its alpha.
  color.rgb = clamp(color.rgb, 0.0, color.a);
  fragColor = color;
}
