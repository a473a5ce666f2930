#pragma once
// GLSL ES 3.00 sources of the renderer's programs.

namespace platform::shaders {

// Fog as a fraction of the colour hidden at a distance; the same formulas as
// engine::RenderSettings::FogFactor so the CPU and GPU agree.
#define LS_FOG_GLSL                                                                      \
  "uniform int uFogMode;\n"    /* 0 off, 1 linear, 2 exp, 3 exp2 */                      \
  "uniform vec3 uFogParams;\n" /* start, end, density */                                 \
  "uniform vec3 uFogColor;\n"                                                            \
  "float FogFactor(float d) {\n"                                                         \
  "  if (uFogMode == 0) return 0.0;\n"                                                   \
  "  float v;\n"                                                                         \
  "  if (uFogMode == 1) {\n"                                                             \
  "    float span = uFogParams.y - uFogParams.x;\n"                                      \
  "    v = span <= 1e-6 ? (d < uFogParams.y ? 1.0 : 0.0) : (uFogParams.y - d) / span;\n" \
  "  } else if (uFogMode == 2) {\n"                                                      \
  "    v = exp(-uFogParams.z * d);\n"                                                    \
  "  } else {\n"                                                                         \
  "    float k = uFogParams.z * d; v = exp(-k * k);\n"                                   \
  "  }\n"                                                                                \
  "  return 1.0 - clamp(v, 0.0, 1.0);\n"                                                 \
  "}\n"

inline const char* kMeshVertex =
    "#version 300 es\n"
    "layout(location = 0) in vec3 aPos;\n"
    "layout(location = 1) in vec3 aNormal;\n"
    "layout(location = 2) in vec4 aColor;\n"
    "layout(location = 3) in vec2 aUv;\n"
    "uniform mat4 uModel;\n"
    "uniform mat3 uNormalMatrix;\n"
    "uniform mat4 uViewProj;\n"
    "out vec3 vWorld;\n"
    "out vec3 vNormal;\n"
    "out vec4 vColor;\n"
    "out vec2 vUv;\n"
    "void main() {\n"
    "  vec4 w = uModel * vec4(aPos, 1.0);\n"
    "  vWorld = w.xyz;\n"
    "  vNormal = uNormalMatrix * aNormal;\n"
    "  vColor = aColor;\n"
    "  vUv = aUv;\n"
    "  gl_Position = uViewProj * w;\n"
    "}\n";

inline const char* kMeshFragment =
    "#version 300 es\n"
    "precision highp float;\n"
    "in vec3 vWorld;\n"
    "in vec3 vNormal;\n"
    "in vec4 vColor;\n"
    "in vec2 vUv;\n"
    "uniform vec4 uColor;\n"
    "uniform sampler2D uTexture;\n"
    "uniform int uUnlit;\n"
    "uniform int uFogOn;\n"
    "uniform vec3 uLightDir;\n"  // the direction the light travels
    "uniform vec3 uLightColor;\n"
    "uniform vec3 uAmbient;\n"
    "uniform vec3 uCameraPos;\n" LS_FOG_GLSL
    "out vec4 fragColor;\n"
    "void main() {\n"
    "  vec4 base = uColor * vColor * texture(uTexture, vUv);\n"
    "  vec3 rgb = base.rgb;\n"
    "  if (uUnlit == 0) {\n"
    "    float len = length(vNormal);\n"
    "    vec3 n = len > 1e-5 ? vNormal / len : vec3(0.0, 1.0, 0.0);\n"
    "    float diffuse = max(dot(n, -uLightDir), 0.0);\n"
    "    rgb *= uAmbient + uLightColor * diffuse;\n"
    "  }\n"
    "  if (uFogOn != 0) rgb = mix(rgb, uFogColor, FogFactor(length(vWorld - uCameraPos)));\n"
    "  fragColor = vec4(rgb, base.a);\n"
    "}\n";

// A triangle covering the screen; the fragment shader rebuilds the view ray per pixel.
inline const char* kSkyVertex =
    "#version 300 es\n"
    "out vec2 vNdc;\n"
    "void main() {\n"
    "  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);\n"
    "  vNdc = p;\n"
    "  gl_Position = vec4(p, 1.0, 1.0);\n"
    "}\n";

inline const char* kSkyFragment =
    "#version 300 es\n"
    "precision highp float;\n"
    "in vec2 vNdc;\n"
    "uniform mat4 uInvViewProj;\n"
    "uniform vec3 uCameraPos;\n"
    "uniform vec3 uSkyTint;\n"
    "uniform vec3 uGround;\n"
    "uniform float uExposure;\n"
    "uniform vec3 uSunDir;\n"  // toward the sun
    "uniform vec3 uSunColor;\n"
    "uniform float uSunSize;\n"
    "uniform int uFogOn;\n"
    "uniform vec3 uFogColor;\n"
    "uniform float uHorizonFog;\n"  // how far above and below the horizon fog reaches (sin)
    "uniform sampler2D uClouds;\n"  // alpha is the cloud cover, tiled over the sky
    "uniform int uCloudsOn;\n"
    "uniform vec3 uCloudColor;\n"
    "uniform float uCloudScale;\n"
    "out vec4 fragColor;\n"
    "void main() {\n"
    "  vec4 far = uInvViewProj * vec4(vNdc, 1.0, 1.0);\n"
    "  vec3 d = normalize(far.xyz / far.w - uCameraPos);\n"
    "  float y = d.y;\n"
    "  vec3 horizon = mix(uSkyTint, vec3(1.0), 0.45);\n"
    "  vec3 sky = y >= 0.0 ? mix(horizon, uSkyTint, pow(y, 0.5))\n"
    "                      : mix(horizon, uGround, clamp(-y * 6.0, 0.0, 1.0));\n"
    "  if (uSunSize > 0.0) {\n"
    "    float c = dot(d, uSunDir);\n"
    "    float disc = smoothstep(cos(uSunSize), cos(uSunSize * 0.8), c);\n"
    "    float glow = pow(max(c, 0.0), 64.0) * 0.35;\n"
    "    sky += uSunColor * (disc * 1.5 + glow) * step(0.0, y);\n"
    "  }\n"
    // One lookup per pixel: the sheet is laid on a flat ceiling over the road, so clouds
    // shrink and crowd towards the horizon, where they thin out.
    "  if (uCloudsOn != 0 && y > 0.0) {\n"
    "    vec2 uv = d.xz / (y + 0.08) * uCloudScale;\n"
    "    float c = texture(uClouds, uv).a * smoothstep(0.0, 0.12, y);\n"
    "    sky = mix(sky, uCloudColor, c);\n"
    "  }\n"
    // Exposure brightens toward white without hard clipping; 1.3 leaves mid tones about as given.
    "  vec3 rgb = 1.0 - exp(-sky * uExposure * 1.066);\n"
    "  if (uFogOn != 0) {\n"
    "    float h = 1.0 - smoothstep(0.0, uHorizonFog, abs(y));\n"
    "    rgb = mix(rgb, uFogColor, h);\n"
    "  }\n"
    "  fragColor = vec4(rgb, 1.0);\n"
    "}\n";

// Textured, coloured triangles streamed each frame: UI, text, particles.
inline const char* kBatchVertex =
    "#version 300 es\n"
    "layout(location = 0) in vec3 aPos;\n"
    "layout(location = 1) in vec2 aUv;\n"
    "layout(location = 2) in vec4 aColor;\n"
    "uniform mat4 uViewProj;\n"
    "out vec3 vWorld;\n"
    "out vec2 vUv;\n"
    "out vec4 vColor;\n"
    "void main() {\n"
    "  vWorld = aPos;\n"
    "  vUv = aUv;\n"
    "  vColor = aColor;\n"
    "  gl_Position = uViewProj * vec4(aPos, 1.0);\n"
    "}\n";

inline const char* kBatchFragment =
    "#version 300 es\n"
    "precision highp float;\n"
    "in vec3 vWorld;\n"
    "in vec2 vUv;\n"
    "in vec4 vColor;\n"
    "uniform sampler2D uTexture;\n"
    "uniform int uFogOn;\n"
    "uniform vec3 uCameraPos;\n" LS_FOG_GLSL
    "out vec4 fragColor;\n"
    "void main() {\n"
    "  vec4 c = vColor * texture(uTexture, vUv);\n"
    "  if (uFogOn != 0) c.rgb = mix(c.rgb, uFogColor, FogFactor(length(vWorld - uCameraPos)));\n"
    "  fragColor = c;\n"
    "}\n";

#undef LS_FOG_GLSL

}  // namespace platform::shaders
