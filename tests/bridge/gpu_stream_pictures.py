#!/usr/bin/env python3
"""The GPU's pictures of the tests' GS streams against the software GS's: every GSRP1 stream the
GS tests make (the raster oracle's triangles, the canonical scenes, the live scene in single and
split mode), the bridge's scene corpus (each scene of gpu_scene_test written as a stream that shows
its last frame) and one of every blend equation made here (COLCLAMP on and off, source alphas on both
sides of 0x80, the factor from the source alpha, the destination's or FIX) is replayed with
`kv2 --gs-replay` twice, by the software GS and by the GPU bridge on Mesa's lavapipe under the
validation layer (any validation message fails), and each picture pair
is compared with numpy: at least 99.9% of a picture's pixels must lie within 2 of the software
GS's on every colour channel. The figures of every stream are printed, and the worst pictures
listed when a stream falls short.

  gpu_stream_pictures.py --kv2 KV2 --out FOLDER --icd LAVAPIPE_ICD --live GS_LIVE_SCENE --scenes GPU_SCENE_TEST

Needs Debian's python3-numpy and python3-pil; exits 77 (skipped) without them or lavapipe,
unless CI=true or ZO2ZORI_REQUIRE_FIXTURES=1.
"""
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "gs"))
import gsrp  # noqa: E402

NAME = "gpu_stream_pictures"
TOLERANCE = 2  # per channel
SHARE = 0.999  # of each picture's pixels


BLEND_W, BLEND_H, BLEND_OFFSET = 320, 224, 0x6000


def blends_stream(path):
    """Every GS blend equation (A, B, C, D with A and B apart, C the source alpha, the destination
    alpha or FIX) on triangles over noise with alphas on both sides of 0x80, each frame once with
    COLCLAMP on and once off, with source alphas of 0x40 and 0xC0."""
    import random
    rng = random.Random(69)
    s = gsrp.Stream()
    s.words(3, gsrp.ad([(gsrp.FRAME_1, gsrp.frame_reg(0, BLEND_W // 64)),
                        (gsrp.SCISSOR_1, gsrp.scissor(0, BLEND_W - 1, 0, BLEND_H - 1)),
                        (gsrp.XYOFFSET_1, BLEND_OFFSET | BLEND_OFFSET << 32), (gsrp.TEST_1, 0)]))
    for address, value in gsrp.display(BLEND_W, BLEND_H):
        s.priv(address, value)

    def xyz(x, y):
        return gsrp.xyz(BLEND_OFFSET + x * 16, BLEND_OFFSET + y * 16)

    equations = [(a, b, c, d) for a in range(3) for b in range(3) for c in range(3) for d in range(3) if a != b]
    for colclamp in (1, 0):
        for alpha in (0x40, 0xC0):
            noise = bytes(rng.randrange(256) for _ in range(BLEND_W * BLEND_H * 4))
            s.words(3, gsrp.ad([(gsrp.BITBLTBUF, (BLEND_W // 64) << 48), (gsrp.TRXPOS, 0),
                                (gsrp.TRXREG, BLEND_W | BLEND_H << 32), (gsrp.TRXDIR, 0)]))
            s.words(3, gsrp.image(noise))
            writes = [(gsrp.COLCLAMP, colclamp)]
            for n, (a, b, c, d) in enumerate(equations):
                x, y = 4 + (n % 9) * 35, 4 + (n // 9) * 36
                colour = (rng.randrange(256), rng.randrange(256), rng.randrange(256), alpha)
                writes += [(gsrp.ALPHA_1, gsrp.alpha_reg(a, b, c, d, rng.choice((0x30, 0x80, 0xA0)))),
                           (gsrp.PRIM, gsrp.prim(4, abe=1)), (gsrp.RGBAQ, gsrp.rgbaq(*colour))]
                writes += [(gsrp.XYZ2, xyz(x, y)), (gsrp.XYZ2, xyz(x + 32, y)), (gsrp.XYZ2, xyz(x, y + 32)),
                           (gsrp.XYZ2, xyz(x + 32, y + 32))]
            s.words(3, gsrp.ad(writes)).frame()
    s.write(path)


def streams(options):
    """(name, stream path) of every stream the GS tests make, made here by their own makers, and
    one of every blend equation made here."""
    made = []
    blends = os.path.join(options.out, "blends.gsrp")
    blends_stream(blends)
    made.append(("blends", blends))
    for script, name, record, extra in (("raster_oracle.py", "raster", "raster.gsrp", []),
                                        ("scene_oracle.py", "scenes", "scenes.gsrp",
                                         ["--compare", options.compare] if options.compare else [])):
        out = os.path.join(options.out, name)
        run = subprocess.run([sys.executable, os.path.join(HERE, "..", "gs", script), "--kv2", options.kv2,
                              "--out", out] + extra, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                             timeout=600)
        path = os.path.join(out, record)
        if not os.path.isfile(path):
            raise SystemExit(f"{NAME}: {script} made no stream (exit {run.returncode}): {run.stderr}")
        made.append((name, path))
    for mode in ("single", "split"):
        out = os.path.join(options.out, f"live_{mode}")
        gsrp.fresh(out)
        env = dict(os.environ, ZO2ZORI_GS_SPLIT="1" if mode == "split" else "0")
        run = subprocess.run([options.live, out], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                             timeout=300, env=env)
        if run.returncode != 0:
            raise SystemExit(f"{NAME}: gs_live_scene ({mode}) exited {run.returncode}: {run.stderr}")
        made.append((f"live_{mode}", os.path.join(out, "replay.bin")))
    # The bridge's scene corpus (gpu_scene_test), each scene written as a stream showing its frame.
    corpus = os.path.join(options.out, "corpus")
    gsrp.fresh(corpus)
    env = dict(os.environ, ZO2ZORI_SCENE_STREAMS=corpus)
    run = subprocess.run([options.scenes, "--gtest_filter=GpuScenes.*"], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                         text=True, timeout=600, env=env)
    scenes = sorted(n for n in os.listdir(corpus) if n.endswith(".gsrp"))
    if run.returncode != 0 or not scenes:
        raise SystemExit(f"{NAME}: the scene corpus made {len(scenes)} streams (exit {run.returncode}): "
                         f"{run.stdout[-2000:]}")
    made += [("scene " + n[:-5], os.path.join(corpus, n)) for n in scenes]
    return made


def picture(np, Image, path, rows=None):
    with Image.open(path) as image:
        rgb = np.asarray(image.convert("RGB"), dtype=np.int16)
    return rgb if rows is None else rgb[:rows]


def main():
    options = gsrp.options(("--icd", {"required": True}), ("--live", {"required": True}),
                           ("--scenes", {"required": True}), ("--compare", {"default": None}))
    try:
        import numpy as np
        from PIL import Image
    except ImportError as e:
        gsrp.skip(NAME, f"python3-numpy and python3-pil are needed ({e})")
    if not options.icd or not os.path.isfile(options.icd):
        gsrp.skip(NAME, "Mesa's lavapipe (mesa-vulkan-drivers) is not installed")
    os.makedirs(options.out, exist_ok=True)
    gpu_env = {
        "VK_ICD_FILENAMES": options.icd,
        "VK_INSTANCE_LAYERS": "VK_LAYER_KHRONOS_validation",
        "VK_LOADER_DEBUG": "layer",
        "ZO2ZORI_REPLAY_GPU": "1",
    }
    failures = []
    for name, path in streams(options):
        soft = os.path.join(options.out, name.replace(" ", "_") + "_software")
        gpu = os.path.join(options.out, name.replace(" ", "_") + "_gpu")
        run = gsrp.replay(options.kv2, path, soft)
        if run.returncode != 0:
            failures.append(f"{name}: the software replay exited {run.returncode}: {run.stderr}")
            continue
        run = gsrp.replay(options.kv2, path, gpu, gpu_env)
        said = "".join(line for line in (run.stdout + run.stderr).splitlines(True) if "LAYER:" not in line)
        if run.returncode != 0:
            failures.append(f"{name}: the GPU replay exited {run.returncode}:\n{said}")
            continue
        if 'Insert instance layer "VK_LAYER_KHRONOS_validation"' not in run.stderr:
            failures.append(f"{name}: the validation layer was not loaded")
        messages = [line for line in said.splitlines() if line.startswith("[vulkan] ")]
        if messages:
            failures.append(f"{name}: validation messages:\n" + "\n".join(messages[:20]))
        count = len([n for n in os.listdir(soft) if n.startswith("replay_") and n.endswith(".bmp")])
        shares = []
        for n in range(count):
            want = picture(np, Image, os.path.join(soft, f"replay_{n}.bmp"))
            try:
                got = picture(np, Image, os.path.join(gpu, f"gpu_{n}", "screen_1x.bmp"), want.shape[0])
            except OSError as e:
                failures.append(f"{name}: no GPU picture {n}: {e}")
                continue
            if got.shape != want.shape:
                failures.append(f"{name}: picture {n} is {got.shape[:2]} on the GPU, {want.shape[:2]} in software")
                continue
            far = np.abs(got - want).max(axis=2) > TOLERANCE
            shares.append((1.0 - float(far.mean()), n, int(far.sum()), int(np.abs(got - want).max())))
        if not shares:
            failures.append(f"{name}: no pictures compared")
            continue
        bound = SHARE
        short = sorted(s for s in shares if s[0] < bound)
        differing = sum(1 for s in shares if s[2] > 0)
        worst = min(shares)
        print(f"{NAME}: {name}: {len(shares)} pictures, {differing} with pixels off by more than {TOLERANCE}; "
              f"worst picture {worst[1]}: {worst[0]:.4%} within, {worst[2]} pixels off, largest difference {worst[3]} "
              f"(bound {bound:.1%})")
        if short:
            listed = ", ".join(f"{n} ({share:.3%}, {off} pixels, largest {big})" for share, n, off, big in short[:10])
            failures.append(f"{name}: {len(short)} pictures below {bound:.1%} within {TOLERANCE}: {listed}")
    for failure in failures:
        print(f"{NAME}: {failure}", file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
