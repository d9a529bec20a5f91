// The VU's upper instructions on whole registers, for the translated mesh programs: each works on
// all four lanes with the round-toward-zero arithmetic of vu_arith.glsl, and a masked destination
// takes only the lanes it names (the caller assigns those lanes). The broadcast forms take the
// broadcast field as a float; ACC is a register like any other.
vec4 VuMUL(vec4 s, vec4 t) { return vec4(Mul(s.x, t.x), Mul(s.y, t.y), Mul(s.z, t.z), Mul(s.w, t.w)); }
vec4 VuMULbc(vec4 s, float t) { return vec4(Mul(s.x, t), Mul(s.y, t), Mul(s.z, t), Mul(s.w, t)); }
vec4 VuADD(vec4 s, vec4 t) { return vec4(Add(s.x, t.x), Add(s.y, t.y), Add(s.z, t.z), Add(s.w, t.w)); }
vec4 VuADDbc(vec4 s, float t) { return vec4(Add(s.x, t), Add(s.y, t), Add(s.z, t), Add(s.w, t)); }
vec4 VuSUB(vec4 s, vec4 t) { return vec4(Sub(s.x, t.x), Sub(s.y, t.y), Sub(s.z, t.z), Sub(s.w, t.w)); }
vec4 VuSUBbc(vec4 s, float t) { return vec4(Sub(s.x, t), Sub(s.y, t), Sub(s.z, t), Sub(s.w, t)); }
// MADDbc / MADDAbc: acc + s * t.bc, two roundings.
vec4 VuMADDbc(vec4 acc, vec4 s, float t) { return VuADD(acc, VuMULbc(s, t)); }
vec4 VuMADD(vec4 acc, vec4 s, vec4 t) { return VuADD(acc, VuMUL(s, t)); }
vec4 VuMSUBbc(vec4 acc, vec4 s, float t) { return VuSUB(acc, VuMULbc(s, t)); }
vec4 VuMAXbc(vec4 s, float t) { return vec4(VuMax(s.x, t), VuMax(s.y, t), VuMax(s.z, t), VuMax(s.w, t)); }
vec4 VuMINIbc(vec4 s, float t) { return vec4(VuMin(s.x, t), VuMin(s.y, t), VuMin(s.z, t), VuMin(s.w, t)); }
vec4 VuABS(vec4 s) { return abs(s); }
// FTOI0 and FTOI4: the integers (truncated; times 16 for FTOI4) as the words the VU stores.
uvec4 VuFTOI0(vec4 s) { return uvec4(uint(Ftoi(s.x)), uint(Ftoi(s.y)), uint(Ftoi(s.z)), uint(Ftoi(s.w))); }
uvec4 VuFTOI4(vec4 s) { return VuFTOI0(s * 16.0); }
// ITOF0 and ITOF12 of the words as signed integers.
vec4 VuITOF0(uvec4 s) { return vec4(ItofTZ(int(s.x)), ItofTZ(int(s.y)), ItofTZ(int(s.z)), ItofTZ(int(s.w))); }
vec4 VuITOF12(uvec4 s) { return vec4(Itof12(int(s.x)), Itof12(int(s.y)), Itof12(int(s.z)), Itof12(int(s.w))); }
// DIV Q, VF00w, fs (1 / fs) and RSQRT Q, VF00w, fs (1 / sqrt(fs)).
float VuDIV1(float fs) { return Recip(fs); }
float VuRSQRT1(float fs) { return Rsqrt(fs); }
