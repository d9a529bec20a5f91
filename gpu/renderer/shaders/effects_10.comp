// effects_10, Grade: the colour grade alone.
#version 450
#include "effects_grade.glsl"
