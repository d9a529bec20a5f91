#!/usr/bin/env python3
"""A room mesh and a characters mesh replayed through the GPU bridge, drawn by the renderer's mesh
shaders and, with ZO2ZORI_NATIVE_FALLBACK, from the CPU's copy as ordinary triangles; the
pictures agree.

  gpu_mesh_replay.py --kv2 KV2 --out FOLDER --icd LAVAPIPE_ICD_JSON

The stream: a 384 x 224 frame with a depth buffer (GEQUAL), scissor and offset; 'M' records of
a six-vertex room mesh (vertices 0 and 1 are the packet's kept vertices, one point light) and of
a five-vertex characters mesh; two room 'N' packets flagged 0x004 (no GIF packets follow): the
whole mesh, and a subset list of two triangles moved 100 rows down; 'V'; then, into buffers of
its own, a characters 'N' packet flagged 0x004 and 'V'. Both replays run on Mesa's lavapipe with
the Khronos validation layer (synchronisation validation on); any validation message fails.

What must hold:
- the mesh shader run (with a timed second pass) draws both frames without the CPU's copy (no
  "drawn from the CPU's copy" line) and declines nothing; the fallback run says it drew from the
  CPU's copy; run with ZO2ZORI_MESH_GENERATED=1 (the translated mesh modules), the shader run says
  so with both of the renderer's lines;
- ZO2ZORI_REPLAY_SCALE=2 gives a screen.bmp twice as wide as screen_1x.bmp (384 pixels: the
  target's width; both hold the target's rows, of which the frame's 224 are compared);
- gsmem.bin holds the GPU's first frame: as many lit pixels as its picture, within 1%;
- the pictures are not empty: the room frame at least a third lit, the characters frame a
  quarter, each in more than 50 colours;
- tolerance: at the same pixel the two pictures of a frame differ by at most 2 in each channel
  (the shader's reciprocal square root and its lighting sums round apart from the CPU's in the
  last bit, which moves a truncated colour by one), except on edges: a pixel that differs more
  must find a pixel within 2 in each channel among its 3 x 3 neighbours in the other picture,
  and such pixels are at most 1% of the picture.
"""
import os
import sys

# The GS stream writer is the software GS tests' kit (tests/gs/gsrp.py).
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "gs"))
import gsrp  # noqa: E402

NAME = "gpu_mesh_replay"
WIDTH, HEIGHT = 384, 224  # a width the renderer upscales (321 to 1023)
OFFSET = 1000  # XYOFFSET in pixels
KEY = 0x0000002A00000011
STEP_TOLERANCE = 2
EDGE_SHARE = 0.01


def kept(px, py, z, rgba):
    """A kept vertex: S, T, Q, -, R, G, B, A, X, Y (12.4 with the offset), Z << 4, F << 4."""
    return [gsrp.f32(0), gsrp.f32(0), gsrp.f32(1), 0, *rgba, (OFFSET + px) * 16, (OFFSET + py) * 16, z << 4, 0]


def packet(flags, shift_y=0, subset=None):
    """A fixed-layout packet without data: the constants of the mesh, the two kept vertices."""
    w = [0] * 201
    w[0] = flags
    w[1], w[2] = KEY & 0xFFFFFFFF, KEY >> 32
    w[3], w[4] = gsrp.prim(3, iip=1), 0  # PRIM: Gouraud triangles
    put = {}
    put.update({5: 1, 6: 1, 7: 1})                       # ambient scale
    put.update({9: 1, 10: 1, 11: 1, 12: 1})              # colour scale
    put.update({17: 1.5, 22: 1, 27: 65536, 29: OFFSET, 30: OFFSET + shift_y, 32: 1})  # screen matrix
    put.update({48: 1})                                  # clip matrix: nothing clipped
    put.update({105: 60})                                # attenuation scale
    put.update({109: 100, 110: 60, 111: 30})             # diffuse light colour
    put.update({113: 0.5, 114: 0.5, 115: 0.5})           # the vertex colour's share
    put.update({117: 128, 121: 64, 125: -60})            # the point light
    for k, v in put.items():
        w[k] = gsrp.f32(v)
    w[129:141] = kept(12, 8 + shift_y, 0x100000, [200, 40, 40, 128])
    w[141:153] = kept(180, 6 + shift_y, 0x100000, [40, 200, 40, 128])
    if subset is not None:
        w += [len(subset)] + subset
    return w


def mesh():
    """[L, M, vertex words, index words]: six vertices of four quads (position, normal, colour,
    texture); vertices 0 and 1 stand for the kept ones."""
    vertices = [
        None,
        None,
        ((40, 110, 10), (0, 0, -1), (60, 60, 120, 128)),
        ((220, 16, 20), (0.6, 0, -0.8), (120, 90, 30, 128)),
        ((248, 120, 30), (0, 0.6, -0.8), (30, 120, 90, 128)),
        ((140, 124, 15), (0, 0, -1), (100, 100, 100, 128)),
    ]
    words = []
    for v in vertices:
        if v is None:
            words += [0] * 16
            continue
        p, n, c = v
        for quad in (p + (0,), n + (0,), c, (0, 0, 1, 0)):
            words += [gsrp.f32(x) for x in quad]
    indices = [0, 1, 2, 1, 3, 4, 1, 4, 5, 2, 1, 5]
    return [len(words) // 4, len(indices)] + words + indices


CHARACTERS_KEY = 1 << 63 | 0x2B
CHARACTERS_FRAME, CHARACTERS_DEPTH = 128, 192  # pages of the second frame's buffers


def characters_packet():
    """A characters packet without data: 48 header vectors (the constants, misc, the kept
    vertices, one joint's identity rows from vector 44), then its index words."""
    h = [[0.0] * 4 for _ in range(48)]
    h[1], h[2], h[3], h[4] = [1.5, 0, 0, 0], [0, 1, 0, 0], [0, 0, 65536, 0], [OFFSET, OFFSET, 0, 1]  # screen
    h[9] = [1, 1, 1, 1]                                    # colour scale
    h[11], h[12], h[13] = [0, 100, 300, 0], [0, 50, 150, 0], [-1, -50, -80, 0]  # light direction, 2 points
    h[14] = [0, 50, 80, 0]                                 # the point lights' attenuation
    h[15], h[16], h[17] = [40, 30, 20, 0], [60, 20, 20, 0], [10, 40, 60, 0]  # the lights' colours
    h[18], h[19], h[20], h[21] = [10, 10, 10, 0], [5, 0, 0, 0], [0, 0, 5, 0], [5, 5, 5, 0]
    h[44], h[45], h[46], h[47] = [1, 0, 0, 0], [0, 1, 0, 0], [0, 0, 1, 0], [0, 0, 0, 1]  # joint 0
    words = [gsrp.f32(x) for vector in h for x in vector]
    words[4 * 25 + 2] = 0       # misc: joints from address 0, not skinned
    words[4 * 25 + 3] = 128     # misc: the alpha of every vertex
    words[4 * 26:4 * 32] = kept(20, 20, 0x100000, [200, 200, 40, 128]) + kept(300, 10, 0x100000, [40, 40, 200, 128])
    indices = [0, 1, 2, 1, 3, 2, 2, 3, 4]
    return [0x104, CHARACTERS_KEY & 0xFFFFFFFF, CHARACTERS_KEY >> 32, gsrp.prim(3, iip=1), 0, 48,
            len(indices)] + words + indices


def characters_mesh():
    """Five vertices of five quads (position, normal, texture, joints, weights); 0 and 1 stand for
    the kept ones."""
    vertices = [None, None, ((40, 200, 10), (0, 0, -1)), ((250, 120, 20), (0.6, 0, -0.8)),
                ((230, 210, 30), (0, 0.6, -0.8))]
    words = []
    for v in vertices:
        p, n = v if v is not None else ((0, 0, 0), (0, 0, 0))
        for quad in (p + (0,), n + (0,), (0, 0, 1, 0), (0, 0, 0, 0), (1, 0, 0, 0)):
            words += [gsrp.f32(x) for x in quad]
    return words


def stream():
    s = gsrp.Stream()
    for reg, value in [(gsrp.PRMODECONT, 1), (gsrp.FRAME_1, gsrp.frame_reg(0, WIDTH // 64)),
                       (gsrp.SCISSOR_1, gsrp.scissor(0, WIDTH - 1, 0, HEIGHT - 1)),
                       (gsrp.XYOFFSET_1, (OFFSET * 16) | (OFFSET * 16) << 32),
                       (gsrp.TEST_1, 1 << 16 | 2 << 17),  # depth test GEQUAL
                       (gsrp.ZBUF_1, 64)]:                # Z32 at page 64, past the frame
        s.reg(reg, value)
    for address, value in gsrp.display(WIDTH, HEIGHT):
        s.priv(address, value)
    s.mesh(KEY, mesh())
    s.mesh(CHARACTERS_KEY, characters_mesh())
    s.native(packet(0x004))
    s.native(packet(0x004 | 0x008, shift_y=100, subset=[2, 3, 4, 2, 4, 5]))
    s.frame()
    # The second frame, into buffers of its own: the characters mesh.
    s.reg(gsrp.FRAME_1, gsrp.frame_reg(CHARACTERS_FRAME, WIDTH // 64)).reg(gsrp.ZBUF_1, CHARACTERS_DEPTH)
    s.priv(gsrp.DISPFB1, CHARACTERS_FRAME | (WIDTH // 64) << 9)
    s.native(characters_packet())
    return s.frame()


def read_bmp(path):
    """(width, height, the picture as RGB) of a 32-bit BMP."""
    from PIL import Image
    with Image.open(path) as image:
        rgb = image.convert("RGB")
        return rgb.size[0], rgb.size[1], rgb


def main():
    options = gsrp.options(("--icd", {"required": True}))
    try:
        import numpy
        from PIL import Image  # noqa: F401
    except ImportError as e:
        gsrp.skip(NAME, f"python3-numpy and python3-pil are needed ({e})")
    if not options.icd or not os.path.isfile(options.icd):
        gsrp.skip(NAME, "Mesa's lavapipe (mesa-vulkan-drivers) is not installed")
    gsrp.fresh(options.out)
    record = os.path.join(options.out, "mesh.gsrp")
    stream().write(record)

    validation = {
        "VK_ICD_FILENAMES": options.icd,
        "VK_INSTANCE_LAYERS": "VK_LAYER_KHRONOS_validation",
        "VK_LAYER_ENABLES": "VK_VALIDATION_FEATURE_ENABLE_SYNCHRONIZATION_VALIDATION_EXT",
        "ZO2ZORI_VK_LABELS": "1",
        "VK_LOADER_DEBUG": "layer",
        "ZO2ZORI_REPLAY_GPU": "1",
        "ZO2ZORI_REPLAY_SCALE": "2",
    }
    failures = []
    pictures = {}  # (run, frame) -> the frame's rows of screen_1x.bmp
    # The shader run also makes a timed pass after the first (no pictures; the meshes stay held).
    for name, extra in (("shader", {"ZO2ZORI_REPLAY_REPEAT": "1"}), ("fallback", {"ZO2ZORI_NATIVE_FALLBACK": "1"})):
        out = os.path.join(options.out, name)
        env = dict(validation)
        env.update(extra)
        run = gsrp.replay(options.kv2, record, out, env)
        # What the replay said, without the loader's lines.
        said = "".join(line for line in (run.stdout + run.stderr).splitlines(True) if "LAYER:" not in line)
        if run.returncode != 0:
            failures.append(f"{name}: exit {run.returncode}:\n{said}")
            continue
        if 'Insert instance layer "VK_LAYER_KHRONOS_validation"' not in run.stderr:
            failures.append(f"{name}: the validation layer was not loaded:\n{said}")
        messages = [line for line in said.splitlines() if line.startswith("[vulkan] ")]
        if messages:
            failures.append(f"{name}: validation messages:\n" + "\n".join(messages[:20]))
        if name == "shader" and "gs-replay: 1 passes, " not in said:
            failures.append(f"{name}: no timed pass:\n{said}")
        generated_lines = ("[gpu] native meshes: the room's and the characters' rigid values by the generated "
                           "functions",
                           "[gpu] native meshes: RenderWare's instanced strips', world's and cars' values by the "
                           "generated functions")
        if name == "shader" and os.environ.get("ZO2ZORI_MESH_GENERATED") == "1":
            for line in generated_lines:
                if line not in said:
                    failures.append(f"{name}: the translated mesh modules were not chosen ({line!r} missing):\n{said}")
        fallback_line = "[gpu] native draws: 1 declined with no packet, drawn from the CPU's copy"
        if name == "shader" and (fallback_line in said or "native draw declined" in said):
            failures.append(f"{name}: the mesh shader did not draw the packets:\n{said}")
        if name == "fallback" and fallback_line not in said:
            failures.append(f"{name}: the packets were not drawn from the CPU's copy:\n{said}")
        for frame in (0, 1):
            folder = os.path.join(out, f"gpu_{frame}")
            try:
                big = read_bmp(os.path.join(folder, "screen.bmp"))
                small = read_bmp(os.path.join(folder, "screen_1x.bmp"))
            except OSError as e:
                failures.append(f"{name}: no picture of frame {frame}: {e}\n{said}")
                continue
            if big[0] != 2 * WIDTH or small[0] != WIDTH or small[1] < HEIGHT:
                failures.append(f"{name}: pictures of {big[:2]} and {small[:2]}")
                continue
            pictures[name, frame] = numpy.asarray(small[2], dtype=numpy.int16)[:HEIGHT]
        if (name, 0) not in pictures:
            continue
        # The GPU's frame came back to GS memory at the end (any order of the pixels will do).
        with open(os.path.join(out, "gsmem.bin"), "rb") as f:
            frame = numpy.frombuffer(f.read(WIDTH * HEIGHT * 4), dtype=numpy.uint32)
        in_memory = int(numpy.count_nonzero(frame & 0xFFFFFF))
        shown = int(numpy.count_nonzero(pictures[name, 0].max(axis=2) > 0))
        if abs(in_memory - shown) > shown // 100:
            failures.append(f"{name}: gsmem.bin holds {in_memory} lit pixels of the frame, the picture {shown}")

    def lit(picture):
        return int(numpy.count_nonzero(picture.max(axis=2) > 0))

    def compare(what, a, b, least_lit):
        colours = len(numpy.unique(a.reshape(-1, 3), axis=0))
        if lit(a) < least_lit or colours <= 50:
            failures.append(f"{what}: the picture is nearly empty: {lit(a)} lit pixels, {colours} colours")
        far = numpy.abs(a - b).max(axis=2) > STEP_TOLERANCE
        loose = []
        for y, x in zip(*numpy.nonzero(far)):
            near = []
            for p, q in ((a, b), (b, a)):
                window = q[max(0, y - 1):y + 2, max(0, x - 1):x + 2].reshape(-1, 3)
                near.append(bool((numpy.abs(window - p[y, x]).max(axis=1) <= STEP_TOLERANCE).any()))
            if not all(near):
                loose.append((int(x), int(y), a[y, x].tolist(), b[y, x].tolist()))
        edges = int(numpy.count_nonzero(far))
        print(f"{NAME}: {what}: {lit(a)} lit pixels, {colours} colours; {edges} pixels differ by more than "
              f"{STEP_TOLERANCE}, {len(loose)} of them not by a pixel's shift; largest difference "
              f"{int(numpy.abs(a - b).max())}")
        if loose:
            failures.append(f"{what}: pixels that differ beyond a pixel's shift (x, y, shader, fallback): "
                            f"{loose[:10]}")
        if edges > EDGE_SHARE * WIDTH * HEIGHT:
            failures.append(f"{what}: {edges} pixels differ by more than {STEP_TOLERANCE}: more than "
                            f"{EDGE_SHARE:.0%}")

    if ("shader", 0) in pictures and ("fallback", 0) in pictures:
        compare("room", pictures["shader", 0], pictures["fallback", 0], WIDTH * HEIGHT // 3)
    if ("shader", 1) in pictures and ("fallback", 1) in pictures:
        compare("characters", pictures["shader", 1], pictures["fallback", 1], WIDTH * HEIGHT // 4)

    for failure in failures:
        print(f"{NAME}: {failure}", file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
