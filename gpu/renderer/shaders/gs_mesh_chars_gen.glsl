// VuCharsGenerated: the characters mesh program for one rigid vertex as a line-by-line sequence of
// VU instructions (one per line, named in its comment) on register values: VF01-VF03 the vertex's
// position, normal and texture quads, the bone addresses in VI01 (position matrix) and VI02
// (normal matrix), the header rows as the constants the program loads, ACC, Q and I. Included by
// gs_mesh_chars.glsl after its bindings (header, Row).
#include "vu_ops.glsl"

struct VuCharsVertex {
  uvec4 xyzf;  // FTOI4 of x / w and y / w (12.4 words), z word (depth in bits 0-23), fog byte
  uvec3 rgb;   // FTOI0 of the lit colour, low bytes taken
  vec3 stq;    // the texture coordinates times Q
};

VuCharsVertex VuCharsGenerated(vec4 vf01, vec4 vf02, vec4 vf03, uint vi01, uint vi02) {
  VuCharsVertex o;
  vec4 acc, vf04, vf05, vf06, vf07, vf08, vf09, vf10, vf11, vf12, vf13, vf14;
  float q, i;
  const vec4 vf00 = vec4(0.0, 0.0, 0.0, 1.0);
  // The three light vectors as the program holds them: light 0's direction, lights 1 and 2's places.
  const vec4 vf_light0 = vec4(header.vf[11].x, header.vf[12].x, header.vf[13].x, 0.0);
  const vec4 vf_light1 = vec4(header.vf[11].y, header.vf[12].y, header.vf[13].y, 0.0);
  const vec4 vf_light2 = vec4(header.vf[11].z, header.vf[12].z, header.vf[13].z, 0.0);

  // The position through the bone's matrix (LQ of the four rows at VI01).
  acc = VuMULbc(Row(vi01), vf01.x);                   // MULAx.xyzw ACC, VF_m0, VF01x
  acc = VuMADDbc(acc, Row(vi01 + 1u), vf01.y);        // MADDAy.xyzw ACC, VF_m1, VF01y
  acc = VuMADDbc(acc, Row(vi01 + 2u), vf01.z);        // MADDAz.xyzw ACC, VF_m2, VF01z
  vf04 = VuMADDbc(acc, Row(vi01 + 3u), vf00.w);       // MADDw.xyzw VF04, VF_m3, VF00w
  // The normal through the normal matrix (the three rows at VI02).
  acc.xyz = VuMULbc(Row(vi02), vf02.x).xyz;           // MULAx.xyz ACC, VF_n0, VF02x
  acc.xyz = VuMADDbc(acc, Row(vi02 + 1u), vf02.y).xyz;  // MADDAy.xyz ACC, VF_n1, VF02y
  vf05.xyz = VuMADDbc(acc, Row(vi02 + 2u), vf02.z).xyz;  // MADDz.xyz VF05, VF_n2, VF02z
  // Homogeneous screen space.
  acc = VuMULbc(header.vf[1], vf04.x);                // MULAx.xyzw ACC, VF_vf1, VF04x
  acc = VuMADDbc(acc, header.vf[2], vf04.y);          // MADDAy.xyzw ACC, VF_vf2, VF04y
  acc = VuMADDbc(acc, header.vf[3], vf04.z);          // MADDAz.xyzw ACC, VF_vf3, VF04z
  vf06 = VuMADDbc(acc, header.vf[4], vf00.w);         // MADDw.xyzw VF06, VF_vf4, VF00w
  q = VuDIV1(vf06.w);                                 // DIV Q, VF00w, VF06w
  vf14.xyz = VuMULbc(vf06, q).xyz;                    // MULq.xyz VF14, VF06, Q
  // The texture coordinates.
  acc.xy = VuMULbc(header.tex[0], vf03.x).xy;         // MULAx.xy ACC, VF_tex0, VF03x
  acc.xy = VuMADDbc(acc, header.tex[1], vf03.y).xy;   // MADDAy.xy ACC, VF_tex1, VF03y
  vf07.xy = VuMADDbc(acc, header.tex[2], vf00.w).xy;  // MADDw.xy VF07, VF_tex2, VF00w
  vf07.xy = VuMULbc(vf07, q).xy;                      // MULq.xy VF07, VF07, Q
  vf07.z = VuMULbc(vf03, q).z;                        // MULq.z VF07, VF03, Q
  // The fog.
  vf08.x = VuSUBbc(header.vf[10], vf06.w).x;          // SUBw.x VF08, VF_vf10, VF06w
  vf08.x = VuMULbc(vf08, header.vf[10].y).x;          // MULy.x VF08, VF08, VF_vf10y
  i = 255.0;                                          // LOI 255.0
  vf08.x = VuMULbc(vf08, i).x;                        // MULi.x VF08, VF08, I
  vf08.x = VuMAXbc(vf08, vf00.x).x;                   // MAXx.x VF08, VF08, VF00x
  vf08.x = VuMINIbc(vf08, i).x;                       // MINIi.x VF08, VF08, I
  vf14.w = vf08.x;                                    // MR32.w VF14, VF08 (x into w)
  // Light 0, directional: d0 = max(L0 . N, 0).
  vf09.xyz = VuMUL(vf_light0, vf05).xyz;              // MUL.xyz VF09, VF_light0, VF05
  vf09.x = VuADDbc(vf09, vf09.y).x;                   // ADDy.x VF09, VF09, VF09y
  vf09.x = VuADDbc(vf09, vf09.z).x;                   // ADDz.x VF09, VF09, VF09z
  vf10.x = VuMAXbc(vf09, vf00.x).x;                   // MAXx.x VF10, VF09, VF00x (d0)
  // Light 1, a point.
  vf11.xyz = VuSUB(vf_light1, vf04).xyz;              // SUB.xyz VF11, VF_light1, VF04
  vf12.xyz = VuMUL(vf11, vf11).xyz;                   // MUL.xyz VF12, VF11, VF11
  vf12.x = VuADDbc(vf12, vf12.y).x;                   // ADDy.x VF12, VF12, VF12y
  vf12.x = VuADDbc(vf12, vf12.z).x;                   // ADDz.x VF12, VF12, VF12z
  q = VuRSQRT1(vf12.x);                               // RSQRT Q, VF00w, VF12x
  vf11.xyz = VuMULbc(vf11, q).xyz;                    // MULq.xyz VF11, VF11, Q
  vf13.y = VuMULbc(header.vf[14], q).y;               // MULq.y VF13, VF_vf14, Q
  vf13.y = VuMINIbc(vf13, vf00.w).y;                  // MINIw.y VF13, VF13, VF00w (attenuation 1)
  vf12.xyz = VuMUL(vf11, vf05).xyz;                   // MUL.xyz VF12, VF11, VF05
  vf12.x = VuADDbc(vf12, vf12.y).x;                   // ADDy.x VF12, VF12, VF12y
  vf12.x = VuADDbc(vf12, vf12.z).x;                   // ADDz.x VF12, VF12, VF12z
  vf12.x = VuMAXbc(vf12, vf00.x).x;                   // MAXx.x VF12, VF12, VF00x
  vf10.y = VuMULbc(vf12, vf13.y).x;                   // MULy.y VF10, VF12(x), VF13y (d1)
  // Light 2, a point.
  vf11.xyz = VuSUB(vf_light2, vf04).xyz;              // SUB.xyz VF11, VF_light2, VF04
  vf12.xyz = VuMUL(vf11, vf11).xyz;                   // MUL.xyz VF12, VF11, VF11
  vf12.x = VuADDbc(vf12, vf12.y).x;                   // ADDy.x VF12, VF12, VF12y
  vf12.x = VuADDbc(vf12, vf12.z).x;                   // ADDz.x VF12, VF12, VF12z
  q = VuRSQRT1(vf12.x);                               // RSQRT Q, VF00w, VF12x
  vf11.xyz = VuMULbc(vf11, q).xyz;                    // MULq.xyz VF11, VF11, Q
  vf13.z = VuMULbc(header.vf[14], q).z;               // MULq.z VF13, VF_vf14, Q
  vf13.z = VuMINIbc(vf13, vf00.w).z;                  // MINIw.z VF13, VF13, VF00w (attenuation 2)
  vf12.xyz = VuMUL(vf11, vf05).xyz;                   // MUL.xyz VF12, VF11, VF05
  vf12.x = VuADDbc(vf12, vf12.y).x;                   // ADDy.x VF12, VF12, VF12y
  vf12.x = VuADDbc(vf12, vf12.z).x;                   // ADDz.x VF12, VF12, VF12z
  vf12.x = VuMAXbc(vf12, vf00.x).x;                   // MAXx.x VF12, VF12, VF00x
  vf10.z = VuMULbc(vf12, vf13.z).x;                   // MULz.z VF10, VF12(x), VF13z (d2)
  // The colour.
  acc.xyz = VuMULbc(header.vf[15], vf10.x).xyz;       // MULAx.xyz ACC, VF_vf15, VF10x
  acc.xyz = VuMADDbc(acc, header.vf[16], vf10.y).xyz; // MADDAy.xyz ACC, VF_vf16, VF10y
  vf09.xyz = VuMADDbc(acc, header.vf[17], vf10.z).xyz;  // MADDz.xyz VF09, VF_vf17, VF10z
  vf09.xyz = VuADD(vf09, header.vf[18]).xyz;          // ADD.xyz VF09, VF09, VF_vf18
  acc.xyz = VuMULbc(vf09, vf00.w).xyz;                // MULAw.xyz ACC, VF09, VF00w
  acc.xyz = VuMADDbc(acc, header.vf[19], vf13.y).xyz; // MADDAy.xyz ACC, VF_vf19, VF13y
  vf09.xyz = VuMADDbc(acc, header.vf[20], vf13.z).xyz;  // MADDz.xyz VF09, VF_vf20, VF13z
  vf09.xyz = VuADD(vf09, header.vf[21]).xyz;          // ADD.xyz VF09, VF09, VF_vf21
  i = 128.0;                                          // LOI 128.0
  vf09.xyz = VuMINIbc(vf09, i).xyz;                   // MINIi.xyz VF09, VF09, I
  vf09.xyz = VuMUL(vf09, header.vf[9]).xyz;           // MUL.xyz VF09, VF09, VF_vf9
  o.rgb = VuFTOI0(vf09).xyz & 255u;                   // FTOI0.xyz VF09, VF09
  // The GS position and the fog word.
  const uvec4 words = VuFTOI4(vf14);                  // FTOI4.xyzw VF14, VF14
  o.xyzf = uvec4(words.x, words.y, (words.z >> 4) & 0xFFFFFFu, (words.w >> 4) & 255u);
  o.stq = vf07.xyz;
  return o;
}
