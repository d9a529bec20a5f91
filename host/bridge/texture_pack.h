// Texture packs and the built-in texture upscaler: the names textures are known by (computed from
// the bytes they occupy in GS memory, their CLUT and a few register fields, with a text form that
// is the stem of every pack file and texture dump), the images that replace them, and the switches
// the bridge's start-up, the Tab key and the settings screens turn, and the game layer's own
// override images.
//
// Open indexes a pack folder (recursively, ".png" and ".dds" files named by a name's text, "_n"
// after the name for a material image). Find never waits for a file: the first call for a packed
// name queues it for one of the loader threads and answers none with *found true; once loaded, the
// image comes back. Every setter is an atomic that raises the generation when it changes what a
// texture gets, so the texture cache knows to redo its decisions.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/gs/gs_memory.h"
#include "zo2zori/types.h"

namespace zo2zori::texture_pack {

// The key of one replacement. Two names are equal when all five fields are.
struct Name {
  u64 texture = 0;        // XXH3-64 of the texture's content
  u64 clut = 0;           // XXH3-64 of the CLUT entries an indexed texture uses; 0 for direct colour
  u32 region_width = 0;   // texels across the clamp region; 0: the whole width
  u32 region_height = 0;  // texel rows of the clamp region; 0: the whole height
  u32 tag = 0;            // TEX0 bits 20-33 in bits 0-13; TA0, AEM, TA1 in 15-22, 23, 24-31 (16/24-bit)

  // "texture[-clut][-rWxH]-tag": lower-case hexadecimal, the tag with exactly eight digits.
  std::string Text() const;
  bool operator==(const Name& other) const {
    return texture == other.texture && clut == other.clut && region_width == other.region_width &&
           region_height == other.region_height && tag == other.tag;
  }
};

// The hash every map and set of names uses.
struct NameHash {
  std::size_t operator()(const Name& name) const;
};

// What a pixel storage format looks like to the naming: one 256-byte block in texels, the CLUT
// entries an index reaches, whether its data may be hashed as raw blocks, its bits.
struct BlockFormat {
  u32 block_width = 8;
  u32 block_height = 8;
  u32 clut_entries = 0;
  bool whole_blocks = false;
  u32 bits = 32;
  bool known = false;
};
BlockFormat FormatOf(u32 psm);

// Reads the text form; out is written only on success.
bool ParseName(const std::string& text, Name* out);
// 1 to 16 hexadecimal digits, either case.
bool ParseHex(const std::string& text, u64* out);
// The name of the texture TEX0, CLAMP and TEXA describe, from GS memory and the current CLUT (256
// entries). Reads only.
Name NameOf(const gs::Memory& memory, u64 tex0, u64 clamp, u64 texa, const u32* clut);

// Bytes that a vector grows by without writing zeros into them first: an image's levels are
// written in whole as they are made, so the zeros would only cost a pass over its memory.
template <typename T>
struct UnfilledAllocator : std::allocator<T> {
  template <typename U>
  struct rebind {
    using other = UnfilledAllocator<U>;
  };
  UnfilledAllocator() = default;
  template <typename U>
  UnfilledAllocator(const UnfilledAllocator<U>&) noexcept {}
  template <typename U>
  void construct(U* at) noexcept {
    ::new (static_cast<void*>(at)) U;
  }
  template <typename U, typename... Args>
  void construct(U* at, Args&&... args) {
    ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
  }
};
using ImageBytes = std::vector<u8, UnfilledAllocator<u8>>;

// One replacement image as the renderer receives it: all levels, level 0 first.
struct Image {
  u64 id = 0;      // the renderer's key of the uploaded image
  u32 format = 0;  // 0 RGBA8, 1 BC1, 2 BC2, 3 BC3, 4 BC7
  u32 width = 0;
  u32 height = 0;
  u32 levels = 0;
  ImageBytes data;
  std::shared_ptr<const Image> material;  // the image of the material file of the same name
};

// Rebuilds the index from folder (a missing folder gives an empty one); the texture files found.
// Images loaded earlier stay held; the loader threads start with the first non-empty index.
std::size_t Open(const std::string& folder);
// Texture files of the last Open.
u64 Count();
// The replacement for a name when it is ready; *found: a pack file for it is on its way (ask
// again later). Never blocks on a file.
std::shared_ptr<const Image> Find(const Name& name, bool* found);
// Whether a texture whose TEX0 bits 20-33 are key can have a replacement.
bool Wanted(u32 key);
// Whether anything replaces textures now: an override, or an enabled pack with textures.
bool Active();
// Rises whenever a switch changes what replacements or upscaling give.
u64 Generation();
// The upscale factor in force: the upscaler's factor while it is on, else 1.
u32 ActiveUpscale();

// The upscaler: its switch, its factor (4 for 3 and above, else 2), and whether the game layer
// offers it.
void SetUpscaleEnabled(bool on);
bool UpscaleEnabled();
void SetUpscaleScale(u32 factor);
u32 UpscaleScale();
void SetUpscaleAvailable(bool on);
bool UpscaleAvailable();
// The pack's switch, and whether the renderer takes block-compressed images (then BC data of DDS
// files stays compressed).
void SetEnabled(bool on);
bool Enabled();
void SetBlockCompression(bool on);

// The game layer's own images: registers, replaces or (image null) removes the override for a
// name in its text form; false only when the text is no name. An override hides a pack file of
// the same name.
bool SetOverride(const std::string& name, std::shared_ptr<const Image> image);
// RGBA pixels (red in the low byte) as an image with its mip chain and an identifier of its own;
// none when the vector does not hold width x height pixels. Takes the pixels over.
std::shared_ptr<Image> MakeImage(std::vector<u32> pixels, u32 width, u32 height);

}  // namespace zo2zori::texture_pack
