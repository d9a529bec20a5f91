// effects_9, BloomGrade: the colour grade with the bloom image (`src_a`, times p1) added.
#version 450
#define BLOOM 1
#include "effects_grade.glsl"
