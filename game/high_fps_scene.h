// The game layer's own interpolation for high frame rates: at every game step it captures the
// camera's view matrix and the world matrices and positions of the moving things (four object
// arrays with their parts, and the particles) from guest memory; for each picture it writes values
// between the last two steps into guest memory just before the game's scene render and puts the
// game's own values back right after it. A camera cut, a teleport or a matrix that is not a
// rotation is shown unblended. Used by the hooks of game/high_fps.cpp, on the EE thread only.
//
// Guest memory is reached directly in EE RAM and the scratchpad (also through their mirrors); an
// address out of reach is skipped, never an error.
#pragma once

#include <array>
#include <cstddef>

#include "zo2zori/types.h"

namespace kv2::high_fps {

// 16 floats in four rows as the game stores its matrices: rows 0-2 the rotation's basis vectors,
// row 3 (elements 12-14) the translation; a point p maps to p x M.
using Mat4 = std::array<float, 16>;
using Vec3 = std::array<float, 3>;

// Rigid: each basis row of unit length within 0.02 (squared), the rows at right angles within
// 0.02, the translation finite and at most 1000000 in magnitude. Any NaN fails.
bool ShapedMat4(const float* m);
// From a (t = 0) to b (t = 1): b's fourth column, the translation blended linearly, the z and y
// rows blended and made orthonormal, x their cross product on the side of the blended x row.
Mat4 BlendRigidMat4(const Mat4& a, const Mat4& b, float t);
// a x b.
Mat4 MulMat4(const Mat4& a, const Mat4& b);

// One object array of count records of 384 bytes at base into the latest step's maps: each
// record's world matrix (+64) when rigid, with its position (+16), and its parts' matrices.
void CaptureObjectArray(u32 base, u32 count);
// The capture at a game step (gp the game's): the camera with its cut test, the four object
// arrays and the particle list.
void CaptureStep(u32 gp);
// Writes the picture at t between the last two steps (a snap to the latest at t >= 0.9999 or
// after a cut: the frame's copy of view x projection only).
void PlaceScene(float t);
// Writes the game's own values back where guest memory still holds what was placed.
void PutBackScene();
// Forgets the camera history, its cut state and the six capture maps (after a put-back).
void ForgetScene();
// Copies between guest memory and the host, directly (stores through guest memory while writes
// are watched); false, with nothing copied, when the range is out of reach.
bool CopyFromGuest(u32 address, void* bytes, u32 length);
bool CopyToGuest(u32 address, const void* bytes, u32 length);
// ZO2ZORI_HIGH_FPS_NO_BLEND is unset (read once): steps are still captured when it is set, but
// nothing is ever placed.
bool BlendEnabled();

namespace testing {

// The interpolation's state as tests read it.
struct SceneView {
  bool cam_has_prev = false, cam_has_curr = false, cam_cut = false, cam_placed = false;
  float cam_last_step = 0, cam_last_turn = 0;
  Vec3 cam_last_way{};
  size_t mats_prev = 0, mats_curr = 0, pos_prev = 0, pos_curr = 0, parts_prev = 0, parts_curr = 0;
  size_t placed_mats = 0, placed_vecs = 0;
};
SceneView Scene();

}  // namespace testing

}  // namespace kv2::high_fps
