// The RenderWare mesh programs for one vertex as line-by-line sequences of VU instructions (one per
// line, named in its comment) on register values: VuRwWorldGenerated (mode bit 0x200),
// VuRwInstancedGenerated (0x100) and VuRwCarsGenerated (neither). The header rows are the
// constants the programs load (VF_qN for row N), the mesh quads the registers their LQs fill;
// ACC, Q and I as the VU has them; integer steps (the mode and flag words, the strip's end bit,
// the clip judgement) as the programs' integer instructions. Included by gs_mesh_rw.glsl after its
// helpers (Word4, Quad, Q, Mode, Base, First, Emit, Judge, PaletteRow).
#include "vu_ops.glsl"

const vec4 kVf00 = vec4(0.0, 0.0, 0.0, 1.0);
const vec4 kVfZero = vec4(0.0);  // SUB.xyzw VF_zero, VF00, VF00

// The world transform of a position: x, y and w of q[4] + q[1] p.x + q[2] p.y + q[3] p.z, z of q[4].
vec4 VuWorldClip(vec4 vf01) {
  vec4 acc, vf02;
  acc = VuMULbc(header.q[4], kVf00.w);                // MULAw.xyzw ACC, VF_q4, VF00w
  acc = VuMADDbc(acc, header.q[1], vf01.x);           // MADDAx.xyw ACC, VF_q1, VF01x
  acc = VuMADDbc(acc, header.q[2], vf01.y);           // MADDAy.xyw ACC, VF_q2, VF01y
  vf02 = VuMADDbc(acc, header.q[3], vf01.z);          // MADDz.xyw VF02, VF_q3, VF01z
  vf02.z = VuMULbc(header.q[4], kVf00.w).z;           // MULw.z VF02, VF_q4, VF00w
  return vf02;
}

// ---- world ----

void VuRwWorldGenerated(uint i) {
  const uint t = i / 3u, corner = i % 3u;
  const uint v = t + corner, k = t + 2u;
  const uint vi_mode = Mode();                        // ILW.z VI_mode, 0(VI00)
  vec4 acc, vf_c[3], vf_s[3], vf10, vf11, vf12, vf13, vf14, vf15, vf16;
  float q[3];
  for (uint j = 0u; j < 3u; ++j) {
    vf_c[j] = VuWorldClip(Quad(First(t + j)));        // LQ VF01 of strip vertex t + j; the transform
    q[j] = VuDIV1(vf_c[j].w);                         // DIV Q, VF00w, VF_cw
  }
  bool drawn = (Word4(First(k)).w & 0x8000u) == 0u;   // ILW.w, IAND 0x8000, IBNE: no triangle ends here
  if (drawn && (vi_mode & 0x1u) != 0u) {
    for (uint j = 0u; j < 3u; ++j) {
      acc.xy = VuMULbc(header.q[5], kVf00.w).xy;      // MULAw.xy ACC, VF_q5, VF00w
      vf_s[j].xy = VuMADDbc(acc, vf_c[j], q[j]).xy;   // MADDq.xy VF_s, VF_c, Q
    }
    if ((k & 1u) == 0u) {
      vf10.xy = VuSUB(vf_s[1], vf_s[0]).xy;           // SUB.xy VF10, VF_s1, VF_s0
      vf11.xy = VuSUB(vf_s[1], vf_s[2]).xy;           // SUB.xy VF11, VF_s1, VF_s2
    } else {
      vf10.xy = VuSUB(vf_s[2], vf_s[1]).xy;           // SUB.xy VF10, VF_s2, VF_s1
      vf11.xy = VuSUB(vf_s[0], vf_s[1]).xy;           // SUB.xy VF11, VF_s0, VF_s1
    }
    acc.x = VuMULbc(vf10, vf11.y).x;                  // MULAy.x ACC, VF10, VF11y
    vf12.x = VuMSUBbc(acc, vf11, vf10.y).x;           // MSUBy.x VF12, VF11, VF10y (the area)
    // The area's sign bit as 32 added to the cull word (FMAND of the S flag, IADD, IAND 0x8000).
    if (((floatBitsToUint(header.q[14].x) + (vf12.x < 0.0 ? 32u : 0u)) & 0x8000u) != 0u) drawn = false;
  }
  if (drawn && (vi_mode & 0x2u) != 0u) {
    for (uint j = 0u; j < 3u; ++j) {
      vf13.x = VuMULbc(vf_c[j], header.q[8].y).x;     // MULy.x VF13, VF_c, VF_q8y
      vf13.y = VuMULbc(vf_c[j], header.q[9].y).y;     // MULy.y VF13, VF_c, VF_q9y
      acc.z = VuMULbc(header.q[8], kVf00.w).z;        // MULAw.z ACC, VF_q8, VF00w
      vf13.z = VuMADDbc(acc, header.q[9], vf_c[j].w).z;  // MADDw.z VF13, VF_q9, VF_cw
      vf13.w = vf_c[j].w;                             // MOVE.w VF13, VF_c
      if (Judge(vf13) != 0u) drawn = false;           // CLIPw.xyz VF13, VF13; FCAND VI01, 0x3F; IBNE
    }
  }
  if (!drawn) {
    Dropped();
    return;
  }
  const uvec4 w0 = Word4(First(v)), w1 = Word4(First(v) + 1u);
  const vec4 vf01 = uintBitsToFloat(w0);
  const vec4 vf_cv = vf_c[corner];
  const float qv = q[corner];
  acc.xyz = VuMULbc(header.q[5], kVf00.w).xyz;        // MULAw.xyz ACC, VF_q5, VF00w
  vf14.xyz = VuMADDbc(acc, vf_cv, qv).xyz;            // MADDq.xyz VF14, VF_c, Q (X, Y, Z)
  vf15.xy = VuITOF12(w1).xy;                          // ITOF12.xy VF15, VF_uv
  vf15.xy = VuMULbc(vf15, qv).xy;                     // MULq.xy VF15, VF15, Q
  vf15.z = qv;                                        // ADDq.z VF15, VF00, Q
  uvec4 rgba = Word4(First(v) + 2u);                  // LQ VF_rgba
  if ((vi_mode & 0x8u) != 0u) {
    rgba.w = 0u;                                      // MFIR.w VF_rgba, VI00
  } else if ((vi_mode & 0x4u) != 0u) {
    // The specular alpha.
    const uint lane = v % 4u;
    const uint nb = Base() + 4u * (v / 4u);
    vf16 = VuITOF0(uvec4(Word4(nb)[lane], Word4(nb + 1u)[lane], Word4(nb + 2u)[lane], Word4(nb + 3u)[lane]));
                                                      // LQ of the normal block's four rows; ITOF0 of one lane each
    vf10.xyz = VuSUB(vf01, header.q[11]).xyz;         // SUB.xyz VF10, VF01, VF_q11
    vf11.xyz = VuMUL(vf10, vf10).xyz;                 // MUL.xyz VF11, VF10, VF10
    vf11.y = VuADDbc(vf11, vf11.x).y;                 // ADDx.y VF11, VF11, VF11x
    vf11.y = VuADDbc(vf11, vf11.z).y;                 // ADDz.y VF11, VF11, VF11z
    const float inv = VuRSQRT1(vf11.y);               // RSQRT Q, VF00w, VF11y
    vf12.xyz = VuMUL(vf16, header.q[13]).xyz;         // MUL.xyz VF12, VF16, VF_q13
    vf12.x = VuADDbc(vf12, vf12.y).x;                 // ADDy.x VF12, VF12, VF12y
    vf12.x = VuADDbc(vf12, vf12.z).x;                 // ADDz.x VF12, VF12, VF12z (n . l)
    vf13.xyz = VuMULbc(vf16, vf12.x).xyz;             // MULx.xyz VF13, VF16, VF12x
    vf13.xyz = VuSUB(vf13, header.q[10]).xyz;         // SUB.xyz VF13, VF13, VF_q10 (the reflection)
    vf13.xyz = VuMUL(vf13, vf10).xyz;                 // MUL.xyz VF13, VF13, VF10
    vf13.x = VuADDbc(vf13, vf13.y).x;                 // ADDy.x VF13, VF13, VF13y
    vf13.x = VuADDbc(vf13, vf13.z).x;                 // ADDz.x VF13, VF13, VF13z
    vf13.x = VuMULbc(vf13, inv).x;                    // MULq.x VF13, VF13, Q
    vf13.x = VuMAXbc(vf13, header.q[13].w).x;         // MAXw.x VF13, VF13, VF_q13w
    vf13.x = VuITOF0(floatBitsToUint(vf13)).x;        // ITOF0.x VF13, VF13
    acc.x = VuMULbc(header.q[14].yyyy, kVf00.w).x;    // MULAw.x ACC, VF_q14y (MR32 of y into x), VF00w
    vf13.x = VuMADDbc(acc, vf13, header.q[10].w).x;   // MADDw.x VF13, VF13, VF_q10w
    vf13.x = uintBitsToFloat(VuFTOI0(vf13).x);        // FTOI0.x VF13, VF13
    vf13.x = VuMULbc(vf16.wwww, vf13.x).x;            // MULx.x VF13, VF16w (moved into x), VF13x
    vf13.x = VuMAXbc(vf13, header.q[12].x).x;         // MAXx.x VF13, VF13, VF_q12x
    rgba.w = VuFTOI0(vf13).x;                         // FTOI0.x; MFIR.w of the alpha
  }
  uint fog_word = w0.w;
  if ((vi_mode & 0x10u) != 0u) {
    acc.w = VuSUB(kVf00, kVf00).w;                    // SUBA.w ACC, VF00, VF00
    acc.w = VuMSUBbc(acc, header.q[7], header.q[6].w).w;  // MSUBAw.w ACC, VF_q7, VF_q6w
    vf16.w = VuMADDbc(acc, vf_cv, header.q[6].w).w;   // MADDw.w VF16, VF_c, VF_q6w
    vf16.w = VuMAXbc(vf16, kVf00.x).w;                // MAXx.w VF16, VF16, VF00x
    vf16.w = VuMINIbc(vf16, 255.0).w;                 // LOI 255.0; MINIi.w VF16, VF16, I
    fog_word = VuFTOI4(vf16).w;                       // FTOI4.w VF16, VF16
  }
  Emit(vf14.x, vf14.y, vf14.z, vf15.xyz, rgba, fog_word);
}

// ---- instanced strips ----

void VuRwInstancedGenerated(uint v) {
  const uint vi_mode = Mode();                        // ILW.z VI_mode, 0(VI00)
  const uvec4 w0 = Word4(First(v));
  const vec4 vf01 = uintBitsToFloat(w0);              // LQ VF01 (the position)
  const vec4 vf02 = Quad(First(v) + 1u);              // LQ VF02 (the texture pair)
  vec4 acc, vf03, vf04, vf05, vf06;
  vf03 = VuWorldClip(vf01);
  if ((vi_mode & 0x1u) == 0u) {
    acc.z = VuMULbc(header.q[4], kVf00.w).z;          // MULAw.z ACC, VF_q4, VF00w
    vf03.z = VuMADDbc(acc, header.q[3], vf01.z).z;    // MADDz.z VF03, VF_q3, VF01z
  }
  const float q = VuDIV1(vf03.w);                     // DIV Q, VF00w, VF03w
  if ((vi_mode & 0x1u) != 0u) {
    vf04.xy = VuMULbc(vf03, 1024.0).xy;               // LOI 1024.0; MULi.xy VF04, VF03, I
    vf04.xy = VuMULbc(vf04, q).xy;                    // MULq.xy VF04, VF04, Q
    vf04.z = VuMULbc(header.q[5], q).z;               // MULq.z VF04, VF_q5, Q
  } else {
    vf04.xyz = VuMULbc(vf03, q).xyz;                  // MULq.xyz VF04, VF03, Q
  }
  vf04.xyz = VuADD(vf04, header.q[6]).xyz;            // ADD.xyz VF04, VF04, VF_q6
  vf05.xy = VuMULbc(vf02, q).xy;                      // MULq.xy VF05, VF02, Q
  vf05.z = q;                                         // ADDq.z VF05, VF00, Q
  uvec4 rgba;
  if ((vi_mode & 0x2u) != 0u) {
    const uint lane = v % 4u, g = v / 4u;
    vf06.xyz = vec3(Quad(First(4u * g) + 2u)[lane], Quad(First(4u * g + 1u) + 2u)[lane],
                    Quad(First(4u * g + 2u) + 2u)[lane]);  // LQ of the group's normal rows, one lane each
    vf06.xyz = VuMUL(vf06, header.q[7]).xyz;          // MUL.xyz VF06, VF06, VF_q7
    vf06.x = VuADDbc(vf06, vf06.y).x;                 // ADDy.x VF06, VF06, VF06y
    vf06.x = VuADDbc(vf06, vf06.z).x;                 // ADDz.x VF06, VF06, VF06z
    acc.x = VuMULbc(header.q[8], kVf00.w).x;          // MULAw.x ACC, VF_q8, VF00w
    vf06.x = VuMADDbc(acc, header.q[8].yyyy, vf06.x).x;  // MADDx.x VF06, VF_q8y (moved into x), VF06x
    const uint lit = floatBitsToUint(vf06.x);
    rgba = uvec4(lit, lit, lit, floatBitsToUint(header.q[7].w));  // MR32 and MOVE into the colour
  } else {
    rgba = floatBitsToUint(header.q[7]);              // LQ VF_rgba, 7(VI00)
  }
  Emit(vf04.x, vf04.y, vf04.z, vf05.xyz, rgba, w0.w);
}

// ---- cars ----

void VuRwCarsGenerated(uint v) {
  const uint vi_mode = Mode();                        // ILW.z VI_mode, 0(VI00)
  const uint g = v / 4u, lane = v % 4u;
  const uvec4 w0 = Word4(First(v));
  vec4 vf01 = uintBitsToFloat(w0);                    // LQ VF01 (the position)
  const uvec4 pair_quad = Word4(First(4u * g + ((lane & 1u) != 0u ? 2u : 0u)) + 1u);
  const uvec2 pair = (lane & 2u) != 0u ? pair_quad.zw : pair_quad.xy;
  vec4 vf02 = Quad(First(v) + 2u);                    // LQ VF02 (the normal)
  vec4 acc, vf03, vf04, vf05, vf06, vf07, vf08, vf09, vf10, vf11;
  vf02.xyz = VuSUBbc(vf02, header.q[10].w).xyz;       // SUBw.xyz VF02, VF02, VF_q10w
  if ((vi_mode & 0x4u) != 0u) {
    // The two-bone blend.
    const uint wa = Word4(First(4u * g + 1u) + 1u)[lane], wb = Word4(First(4u * g + 3u) + 1u)[lane];
    const float to_unit = VuDIV1(65535.0);            // LOI 65535.0; DIV Q, VF00w, I
    vf03.xy = VuITOF0(uvec4(wa, wb, 0u, 0u)).xy;      // ITOF0.xy VF03, VF_weights
    vf03.xy = VuMULbc(vf03, to_unit).xy;              // MULq.xy VF03, VF03, Q
    vf03.w = VuSUBbc(kVf00, vf03.x).w;                // SUBx.w VF03, VF00, VF03x
    vf03.w = VuSUBbc(vf03, vf03.y).w;                 // SUBy.w VF03, VF03, VF03y (the rest)
    const uint ra = (974u + (wa & 0xFFFFu)) & 1023u, rb = (974u + (wb & 0xFFFFu)) & 1023u;
    vec4 vf_m[4];
    for (uint r = 0u; r < 4u; ++r) {
      const vec4 vf_a = PaletteRow(ra + r), vf_b = PaletteRow(rb + r);  // LQ of the two bones' row r
      acc = VuMULbc(vf_a, vf03.x);                    // MULAx.xyzw ACC, VF_a, VF03x
      if (r < 3u) {
        vec4 unit = vec4(0.0);
        unit[r] = 1.0;
        acc = VuMADDbc(acc, unit, vf03.w);            // MADDAw.xyzw ACC, VF_unit, VF03w
      }
      vf_m[r] = VuMADDbc(acc, vf_b, vf03.y);          // MADDy.xyzw VF_m, VF_b, VF03y
    }
    acc.xyz = VuMULbc(vf_m[0], vf01.x).xyz;           // MULAx.xyz ACC, VF_m0, VF01x
    acc.xyz = VuMADDbc(acc, vf_m[1], vf01.y).xyz;     // MADDAy.xyz ACC, VF_m1, VF01y
    acc.xyz = VuMADDbc(acc, vf_m[2], vf01.z).xyz;     // MADDAz.xyz ACC, VF_m2, VF01z
    vf04.xyz = VuMADDbc(acc, vf_m[3], kVf00.w).xyz;   // MADDw.xyz VF04, VF_m3, VF00w
    acc.xyz = VuMULbc(vf_m[0], vf02.x).xyz;           // MULAx.xyz ACC, VF_m0, VF02x
    acc.xyz = VuMADDbc(acc, vf_m[1], vf02.y).xyz;     // MADDAy.xyz ACC, VF_m1, VF02y
    vf02.xyz = VuMADDbc(acc, vf_m[2], vf02.z).xyz;    // MADDz.xyz VF02, VF_m2, VF02z
    vf01.xyz = vf04.xyz;                              // MOVE.xyz VF01, VF04
  }
  float q;
  if ((vi_mode & 0x2u) != 0u) {
    acc = VuMULbc(header.q[22], kVf00.w);             // MULAw.xyzw ACC, VF_q22, VF00w
    acc = VuMADDbc(acc, header.q[19], vf01.x);        // MADDAx.xyzw ACC, VF_q19, VF01x
    acc = VuMADDbc(acc, header.q[20], vf01.y);        // MADDAy.xyzw ACC, VF_q20, VF01y
    vf05 = VuMADDbc(acc, header.q[21], vf01.z);       // MADDz.xyzw VF05, VF_q21, VF01z
    q = VuDIV1(vf05.w);                               // DIV Q, VF00w, VF05w
    vf05.x = VuMULbc(vf05, header.q[17].x).x;         // MULx.x VF05, VF05, VF_q17x
    vf05.y = VuMULbc(vf05, header.q[18].x).y;         // MULx.y VF05, VF05, VF_q18x
    vf05.z = header.q[4].z;                           // MOVE.z VF05, VF_q4
  } else {
    vf05 = VuWorldClip(vf01);
    acc.z = VuMULbc(header.q[4], kVf00.w).z;          // MULAw.z ACC, VF_q4, VF00w
    vf05.z = VuMADDbc(acc, header.q[3], vf01.z).z;    // MADDz.z VF05, VF_q3, VF01z
    q = VuDIV1(vf05.w);                               // DIV Q, VF00w, VF05w
  }
  acc.xyz = VuMULbc(header.q[5], kVf00.w).xyz;        // MULAw.xyz ACC, VF_q5, VF00w
  vf06.xyz = VuMADDbc(acc, vf05, q).xyz;              // MADDq.xyz VF06, VF05, Q (X, Y, Z)
  uvec4 rgba;
  if ((vi_mode & 0x1u) != 0u) {
    // The reflection map.
    const vec4 vf_eye = vec4(header.q[11].w, header.q[12].w, header.q[13].w, 0.0);
    vf07.xyz = VuSUB(vf01, vf_eye).xyz;               // SUB.xyz VF07, VF01, VF_eye
    vf08.xyz = VuMUL(vf07, vf07).xyz;                 // MUL.xyz VF08, VF07, VF07
    if (g == 0u) {
      vf08.y = VuADDbc(vf08, vf08.x).y;               // ADDx.y VF08, VF08, VF08x
      vf08.x = VuADDbc(vf08.yyyy, vf08.z).x;          // ADDz.x VF08, VF08y (moved into x), VF08z
    } else {
      vf08.x = VuADDbc(vf08, vf08.z).x;               // ADDz.x VF08, VF08, VF08z
      vf08.x = VuADDbc(vf08, vf08.y).x;               // ADDy.x VF08, VF08, VF08y
    }
    vf09.xyz = VuMUL(vf07, vf02).xyz;                 // MUL.xyz VF09, VF07, VF02
    vf09.x = VuADDbc(vf09, vf09.y).x;                 // ADDy.x VF09, VF09, VF09y
    vf09.x = VuADDbc(vf09, vf09.z).x;                 // ADDz.x VF09, VF09, VF09z
    vf09.x = Mul(2.0, vf09.x);                        // LOI 2.0; MULi.x VF09, VF09, I
    acc.xyz = VuMULbc(vf07, kVf00.w).xyz;             // MULAw.xyz ACC, VF07, VF00w
    vf07.xyz = VuMSUBbc(acc, vf02, vf09.x).xyz;       // MSUBx.xyz VF07, VF02, VF09x (the reflection)
    acc.xy = VuMULbc(header.q[11], vf07.x).xy;        // MULAx.xy ACC, VF_q11, VF07x
    acc.xy = VuMADDbc(acc, header.q[12], vf07.y).xy;  // MADDAy.xy ACC, VF_q12, VF07y
    vf10.xy = VuMADDbc(acc, header.q[13], vf07.z).xy; // MADDz.xy VF10, VF_q13, VF07z
    acc.z = SqrtTZ(vf08.x);                           // SQRT Q, VF08x; ADDAq.z ACC, VF00, Q
    acc.z = VuMADDbc(acc, header.q[11], vf07.x).z;    // MADDAx.z ACC, VF_q11, VF07x
    acc.z = VuMADDbc(acc, header.q[12], vf07.y).z;    // MADDAy.z ACC, VF_q12, VF07y
    vf10.z = VuMADDbc(acc, header.q[13], vf07.z).z;   // MADDz.z VF10, VF_q13, VF07z
    vf11.xyz = VuMUL(vf10, vf10).xyz;                 // MUL.xyz VF11, VF10, VF10
    vf11.x = VuADDbc(vf11, vf11.y).x;                 // ADDy.x VF11, VF11, VF11y
    vf11.x = VuADDbc(vf11, vf11.z).x;                 // ADDz.x VF11, VF11, VF11z
    vf11.x = Mul(VuRSQRT1(vf11.x), 0.5);              // RSQRT Q, VF00w, VF11x; LOI 0.5; MULi.x VF11, VF_q, I
    acc.xy = VuADDbc(kVfZero, 0.5).xy;                // ADDAi.xy ACC, VF_zero, I
    vf10.xy = VuMADDbc(acc, vf10, vf11.x).xy;         // MADDx.xy VF10, VF10, VF11x
    vf10.xy = VuMULbc(vf10, q).xy;                    // MULq.xy VF10, VF10, Q (the projection's)
    vf10.z = q;                                       // ADDq.z VF10, VF00, Q
    rgba = floatBitsToUint(header.q[16]);             // LQ VF_rgba, 16(VI00)
  } else {
    vf10.xy = VuITOF12(uvec4(pair, 0u, 0u)).xy;       // ITOF12.xy VF10, VF_pair
    vf10.xy = VuMULbc(vf10, q).xy;                    // MULq.xy VF10, VF10, Q
    vf10.z = q;                                       // ADDq.z VF10, VF00, Q
    acc = VuMULbc(header.q[9], kVf00.w);              // MULAw.xyzw ACC, VF_q9, VF00w
    acc = VuMADDbc(acc, header.q[6], vf02.x);         // MADDAx.xyzw ACC, VF_q6, VF02x
    acc = VuMADDbc(acc, header.q[8], vf02.z);         // MADDAz.xyzw ACC, VF_q8, VF02z
    vf07 = VuMADDbc(acc, header.q[7], vf02.y);        // MADDy.xyzw VF07, VF_q7, VF02y (r, and e's start in w)
    vf08.xyz = VuMUL(vf02, header.q[10]).xyz;         // MUL.xyz VF08, VF02, VF_q10
    vf08.x = VuADDbc(vf08, vf08.y).x;                 // ADDy.x VF08, VF08, VF08y
    vf08.x = VuADDbc(vf08, vf08.z).x;                 // ADDz.x VF08, VF08, VF08z
    vf08.x = VuABS(vf08).x;                           // ABS.x VF08, VF08
    vf09.x = VuADDbc(vf08, vf08.x).x;                 // ADDx.x VF09, VF08, VF08x
    vf03.x = VuMULbc(vf08, vf08.x).x;                 // MULx.x VF03, VF08, VF08x
    vf09.x = VuSUB(vf09, vf03).x;                     // SUB.x VF09, VF09, VF03 (f)
    // r . N added to e (VF07w), with r's lanes moved into w (MR32) one by one.
    acc.w = VuMULbc(vf07, kVf00.w).w;                 // MULAw.w ACC, VF07, VF00w
    acc.w = VuMADDbc(acc, vf07.xxxx, vf02.x).w;       // MADDAx.w ACC, VF_rx, VF02x
    acc.w = VuMADDbc(acc, vf07.yyyy, vf02.y).w;       // MADDAy.w ACC, VF_ry, VF02y
    vf08.w = VuMADDbc(acc, vf07.zzzz, vf02.z).w;      // MADDz.w VF08, VF_rz, VF02z (e)
    vf11 = VuSUB(header.q[15], header.q[14]);         // SUB.xyzw VF11, VF_q15, VF_q14
    acc.xyz = VuMULbc(header.q[14], kVf00.w).xyz;     // MULAw.xyz ACC, VF_q14, VF00w
    vf11.xyz = VuMADDbc(acc, vf11, vf08.w).xyz;       // MADDw.xyz VF11, VF11, VF08w
    vf03.w = VuMax(kVfZero.w, header.q[15].w);        // MAXw.w VF03, VF_zero, VF_q15w
    acc.w = VuMULbc(vf03, kVf00.w).w;                 // MULAw.w ACC, VF03, VF00w
    vf11.w = VuMSUBbc(acc, vf11, vf09.x).w;           // MSUBx.w VF11, VF11, VF09x
    rgba = VuFTOI0(vf11);                             // FTOI0.xyzw VF11, VF11
  }
  Emit(vf06.x, vf06.y, vf06.z, vf10.xyz, rgba, w0.w);
}
