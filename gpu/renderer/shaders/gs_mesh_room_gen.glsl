// VuRoomGenerated: the room mesh program for one computed vertex as a line-by-line sequence of
// VU instructions (one per line, named in its comment) on register values: VF01-VF04 the vertex's
// four quads, the header rows as the constants the program loads, ACC, Q and I. Included by
// gs_mesh_room.glsl after its bindings (header, Quad).
#include "vu_ops.glsl"

struct VuRoomVertex {
  uvec4 xyzf;      // FTOI4 of x / w and y / w (12.4 words), z word (depth in bits 0-23), fog byte
  uvec4 rgba;      // FTOI0 of the lit colour, low bytes taken
  vec3 stq;        // the texture coordinates times Q
  float distance[6];
};

VuRoomVertex VuRoomGenerated(vec4 vf01, vec4 vf02, vec4 vf03, vec4 vf04) {
  VuRoomVertex o;
  vec4 acc, vf10, vf11, vf12, vf13, vf14, vf15, vf16, vf17, vf18, vf19, vf20;
  float q, i;
  const vec4 vf00 = vec4(0.0, 0.0, 0.0, 1.0);
  // The light position as the program holds it (k[4].x, k[5].x, k[6].x).
  const vec4 vf_light = vec4(header.k[4].x, header.k[5].x, header.k[6].x, 0.0);

  // The homogeneous screen position.
  acc = VuMULbc(header.row[3], vf01.x);          // MULAx.xyzw ACC, VF_row3, VF01x
  acc = VuMADDbc(acc, header.row[4], vf01.y);    // MADDAy.xyzw ACC, VF_row4, VF01y
  acc = VuMADDbc(acc, header.row[5], vf01.z);    // MADDAz.xyzw ACC, VF_row5, VF01z
  vf10 = VuMADDbc(acc, header.row[6], vf00.w);   // MADDw.xyzw VF10, VF_row6, VF00w
  // The guard band.
  acc = VuMULbc(header.row[7], vf01.x);          // MULAx.xyzw ACC, VF_row7, VF01x
  acc = VuMADDbc(acc, header.row[8], vf01.y);    // MADDAy.xyzw ACC, VF_row8, VF01y
  acc = VuMADDbc(acc, header.row[9], vf01.z);    // MADDAz.xyzw ACC, VF_row9, VF01z
  vf11 = VuMADDbc(acc, header.row[10], vf00.w);  // MADDw.xyzw VF11, VF_row10, VF00w
  vf12.w = VuABS(vf11).w;                        // ABS.w VF12, VF11
  vf12.xyz = VuADDbc(vf00, vf12.w).xyz;          // ADDw.xyz VF12, VF00, VF12w
  vf13.xyz = VuSUB(vf12, vf11).xyz;              // SUB.xyz VF13, VF12, VF11 (|w| - g)
  vf12.xyz = VuADD(vf12, vf11).xyz;              // ADD.xyz VF12, VF12, VF11 (|w| + g)
  q = VuDIV1(vf10.w);                            // DIV Q, VF00w, VF10w
  vf20 = VuMULbc(vf10, q);                       // MULq.xyz VF20, VF10, Q
  // The texture coordinates.
  acc = VuMULbc(header.row[15], vf04.x);         // MULAx.xy ACC, VF_row15, VF04x
  acc = VuMADDbc(acc, header.row[16], vf04.y);   // MADDAy.xy ACC, VF_row16, VF04y
  vf14 = VuMADDbc(acc, header.row[17], vf00.w);  // MADDw.xy VF14, VF_row17, VF00w
  vf14.xy = VuMULbc(vf14, q).xy;                 // MULq.xy VF14, VF14, Q
  vf14.z = VuMULbc(vf04, q).z;                   // MULq.z VF14, VF04, Q
  // The point light.
  vf15.xyz = VuSUB(vf_light, vf01).xyz;          // SUB.xyz VF15, VF_light, VF01
  vf16.xyz = VuMUL(vf15, vf15).xyz;              // MUL.xyz VF16, VF15, VF15
  vf16.x = VuADDbc(vf16, vf16.y).x;              // ADDy.x VF16, VF16, VF16y
  vf16.x = VuADDbc(vf16, vf16.z).x;              // ADDz.x VF16, VF16, VF16z
  q = VuRSQRT1(vf16.x);                          // RSQRT Q, VF00w, VF16x
  vf17.x = VuMULbc(header.k[1], q).x;            // MULq.x VF17, VF_k1, Q
  vf17.x = VuMINIbc(vf17, vf00.w).x;             // MINIw.x VF17, VF17, VF00w (attenuation)
  vf15.xyz = VuMULbc(vf15, q).xyz;               // MULq.xyz VF15, VF15, Q
  vf18.xyz = VuMUL(vf15, vf02).xyz;              // MUL.xyz VF18, VF15, VF02
  vf18.x = VuADDbc(vf18, vf18.y).x;              // ADDy.x VF18, VF18, VF18y
  vf18.x = VuADDbc(vf18, vf18.z).x;              // ADDz.x VF18, VF18, VF18z
  vf18.x = VuMAXbc(vf18, vf00.x).x;              // MAXx.x VF18, VF18, VF00x (lambert)
  // The colour.
  acc.xyz = VuMULbc(header.k[2], vf18.x).xyz;    // MULAx.xyz ACC, VF_k2, VF18x
  vf19.xyz = VuMADD(acc, header.k[3], vf03).xyz; // MADD.xyz VF19, VF_k3, VF03
  acc.xyz = VuMULbc(vf19, vf17.x).xyz;           // MULAx.xyz ACC, VF19, VF17x
  vf19.xyz = VuMADD(acc, header.row[0], vf03).xyz;  // MADD.xyz VF19, VF_row0, VF03
  vf19.w = vf03.w;                               // MOVE.w VF19, VF03
  i = 128.0;                                     // LOI 128.0
  vf19 = VuMINIbc(vf19, i);                      // MINIi.xyzw VF19, VF19, I
  vf19 = VuMUL(vf19, header.row[1]);             // MUL.xyzw VF19, VF19, VF_row1
  o.rgba = VuFTOI0(vf19) & 255u;                 // FTOI0.xyzw VF19, VF19
  // The fog.
  vf16.x = VuSUBbc(header.k[0], vf10.w).x;       // SUBw.x VF16, VF_k0, VF10w
  vf16.x = VuMULbc(vf16, header.k[0].y).x;       // MULy.x VF16, VF16, VF_k0y
  i = 255.0;                                     // LOI 255.0
  vf16.x = VuMULbc(vf16, i).x;                   // MULi.x VF16, VF16, I
  vf16.x = VuMAXbc(vf16, vf00.x).x;              // MAXx.x VF16, VF16, VF00x
  vf16.x = VuMINIbc(vf16, i).x;                  // MINIi.x VF16, VF16, I
  // The GS position and the fog word.
  vf20.w = vf16.x;                               // MR32.w VF20, VF16 (x into w)
  const uvec4 words = VuFTOI4(vf20);             // FTOI4.xyzw VF20, VF20
  o.xyzf = uvec4(words.x, words.y, (words.z >> 4) & 0xFFFFFFu, (words.w >> 4) & 255u);
  o.stq = vf14.xyz;
  o.distance[0] = vf13.x, o.distance[1] = vf12.x;
  o.distance[2] = vf13.y, o.distance[3] = vf12.y;
  o.distance[4] = vf13.z, o.distance[5] = vf12.z;
  return o;
}
