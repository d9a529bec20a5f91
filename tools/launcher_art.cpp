// The launcher's own two pictures, drawn here and written as PNG files embedded in a C++ source:
// the icon (a hexagonal tunnel emblem) and the emblem patch (a round mission patch), each
// 256 x 256 RGBA with transparent surroundings. Run by the build:
//
//   launcher_art OUT.cpp [PNG_FOLDER]   OUT.cpp defines kv2::kArtIconPng and kv2::kArtPatchPng;
//                                       with PNG_FOLDER also writes icon.png and patch.png there
//
// Every pixel is the average of 4 x 4 samples of shapes painted back to front, so edges are
// smooth and the alpha channel carries the shapes' outline. The output is the same on every run.
#include <stb/stb_image_write.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kSize = 256;

struct Colour {
  double r, g, b, a;
};

// One shape: whether a sample point lies inside it, and its colour there.
struct Shape {
  std::function<bool(double, double)> inside;
  std::function<Colour(double, double)> colour;
};

Colour Flat(double r, double g, double b, double a = 1.0) { return {r / 255, g / 255, b / 255, a}; }

Colour Mix(Colour a, Colour b, double t) {
  t = std::fmin(std::fmax(t, 0.0), 1.0);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The regular hexagon with corners up and down, of circumradius r around (cx, cy).
bool InHexagon(double x, double y, double cx, double cy, double r) {
  const double dx = std::fabs(x - cx), dy = std::fabs(y - cy);
  const double h = r * std::sqrt(3.0) / 2.0;
  return dx <= h && dy <= r - dx / std::sqrt(3.0);
}

bool InRing(double x, double y, double cx, double cy, double inner, double outer) {
  const double d = std::hypot(x - cx, y - cy);
  return d >= inner && d <= outer;
}

// Inside the triangle a, b, c (either winding).
bool InTriangle(double x, double y, const double* a, const double* b, const double* c) {
  const auto side = [&](const double* p, const double* q) {
    return (q[0] - p[0]) * (y - p[1]) - (q[1] - p[1]) * (x - p[0]);
  };
  const double s1 = side(a, b), s2 = side(b, c), s3 = side(c, a);
  return (s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0);
}

// A five-pointed star of outer radius r.
bool InStar(double x, double y, double cx, double cy, double r) {
  const double inner = r * 0.42;
  double points[10][2];
  for (int i = 0; i < 10; ++i) {
    const double angle = -M_PI / 2 + i * M_PI / 5;
    const double radius = i % 2 == 0 ? r : inner;
    points[i][0] = cx + radius * std::cos(angle);
    points[i][1] = cy + radius * std::sin(angle);
  }
  const double centre[2] = {cx, cy};
  for (int i = 0; i < 10; ++i) {
    if (InTriangle(x, y, centre, points[i], points[(i + 1) % 10])) return true;
  }
  return false;
}

std::vector<unsigned char> Render(const std::vector<Shape>& shapes) {
  std::vector<unsigned char> rgba(kSize * kSize * 4);
  constexpr int kSamples = 4;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      double r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const double px = x + (sx + 0.5) / kSamples, py = y + (sy + 0.5) / kSamples;
          Colour c{0, 0, 0, 0};
          for (const Shape& shape : shapes) {
            if (!shape.inside(px, py)) continue;
            const Colour top = shape.colour(px, py);
            const double out = top.a + c.a * (1 - top.a);
            if (out > 0) {
              c.r = (top.r * top.a + c.r * c.a * (1 - top.a)) / out;
              c.g = (top.g * top.a + c.g * c.a * (1 - top.a)) / out;
              c.b = (top.b * top.a + c.b * c.a * (1 - top.a)) / out;
            }
            c.a = out;
          }
          r += c.r * c.a;
          g += c.g * c.a;
          b += c.b * c.a;
          a += c.a;
        }
      }
      unsigned char* out = &rgba[(static_cast<size_t>(y) * kSize + x) * 4];
      const double n = kSamples * kSamples;
      const auto byte = [](double v) {
        return static_cast<unsigned char>(std::lround(std::fmin(std::fmax(v, 0.0), 1.0) * 255));
      };
      out[0] = a > 0 ? byte(r / a) : 0;
      out[1] = a > 0 ? byte(g / a) : 0;
      out[2] = a > 0 ? byte(b / a) : 0;
      out[3] = byte(a / n);
    }
  }
  return rgba;
}

// The icon: nested hexagons, dark towards the centre, with cyan rims and a chevron.
std::vector<unsigned char> Icon() {
  const double c = kSize / 2.0;
  std::vector<Shape> shapes;
  const Colour rim = Flat(95, 224, 255), deep = Flat(4, 14, 28), steel = Flat(44, 159, 196);
  shapes.push_back(
      {[=](double x, double y) { return InHexagon(x, y, c, c, 124); }, [=](double, double) { return rim; }});
  shapes.push_back({[=](double x, double y) { return InHexagon(x, y, c, c, 116); },
                    [=](double x, double y) { return Mix(Flat(16, 52, 92), deep, std::hypot(x - c, y - c) / 80.0); }});
  for (const double r : {96.0, 72.0, 50.0}) {
    shapes.push_back({[=](double x, double y) { return InHexagon(x, y, c, c, r) && !InHexagon(x, y, c, c, r - 4); },
                      [=](double, double) { return Flat(44, 159, 196, 0.35 + (96 - r) / 110.0); }});
  }
  const double a[2] = {c - 46, c - 30}, b[2] = {c, c + 34}, d[2] = {c + 46, c - 30};
  const double a2[2] = {c - 30, c - 30}, b2[2] = {c, c + 4}, d2[2] = {c + 30, c - 30};
  shapes.push_back({[=](double x, double y) {
                      return (InTriangle(x, y, a, b, d) && !InTriangle(x, y, a2, b2, d2)) && y >= c - 30;
                    },
                    [=](double x, double y) { return Mix(rim, steel, (y - (c - 30)) / 64.0); }});
  return Render(shapes);
}

// The patch: a round badge with a rim, a ring of marks, a star and a band.
std::vector<unsigned char> Patch() {
  const double c = kSize / 2.0;
  std::vector<Shape> shapes;
  const Colour rim = Flat(44, 159, 196), amber = Flat(255, 210, 58), mars = Flat(255, 106, 47);
  shapes.push_back({[=](double x, double y) { return std::hypot(x - c, y - c) <= 126; },
                    [=](double, double) { return Flat(2, 8, 16, 0.55); }});
  shapes.push_back(
      {[=](double x, double y) { return std::hypot(x - c, y - c) <= 120; }, [=](double, double) { return rim; }});
  shapes.push_back({[=](double x, double y) { return std::hypot(x - c, y - c) <= 110; },
                    [=](double x, double y) { return Mix(Flat(20, 60, 104), Flat(5, 13, 28), (y - 18) / 220.0); }});
  for (int i = 0; i < 24; ++i) {
    const double angle = i * M_PI / 12;
    const double mx = c + 96 * std::cos(angle), my = c + 96 * std::sin(angle);
    shapes.push_back({[=](double x, double y) { return std::hypot(x - mx, y - my) <= (i % 2 == 0 ? 4.5 : 2.5); },
                      [=](double, double) { return Flat(95, 224, 255, 0.9); }});
  }
  shapes.push_back({[=](double x, double y) { return InRing(x, y, c, c, 80, 84); },
                    [=](double, double) { return Flat(95, 224, 255, 0.7); }});
  shapes.push_back({[=](double x, double y) { return InStar(x, y, c, c - 8, 54); },
                    [=](double x, double y) { return Mix(amber, mars, (y - (c - 62)) / 100.0); }});
  shapes.push_back({[=](double x, double y) {
                      return std::fabs(y - (c + 52)) <= 11 && std::fabs(x - c) <= 66 - std::fabs(y - (c + 52));
                    },
                    [=](double, double) { return Flat(231, 244, 250, 0.95); }});
  return Render(shapes);
}

std::vector<unsigned char> Png(const std::vector<unsigned char>& rgba) {
  std::vector<unsigned char> bytes;
  const auto append = [](void* context, void* data, int size) {
    auto* out = static_cast<std::vector<unsigned char>*>(context);
    const auto* first = static_cast<const unsigned char*>(data);
    out->insert(out->end(), first, first + size);
  };
  if (stbi_write_png_to_func(append, &bytes, kSize, kSize, 4, rgba.data(), kSize * 4) == 0 || bytes.empty()) {
    std::fprintf(stderr, "launcher_art: PNG encoding failed\n");
    std::exit(1);
  }
  return bytes;
}

void Array(std::FILE* out, const char* name, const std::vector<unsigned char>& bytes) {
  std::fprintf(out, "extern const unsigned char %s[] = {", name);
  for (size_t i = 0; i < bytes.size(); ++i) std::fprintf(out, "%s%u,", i % 24 == 0 ? "\n" : "", bytes[i]);
  std::fprintf(out, "\n};\nextern const std::size_t %sSize = sizeof %s;\n", name, name);
}

bool WriteFile(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: launcher_art OUT.cpp [PNG_FOLDER]\n");
    return 2;
  }
  const std::vector<unsigned char> icon = Png(Icon()), patch = Png(Patch());
  const std::string out_path = argv[1];
  const std::string part = out_path + ".part";
  std::FILE* out = std::fopen(part.c_str(), "w");
  if (out == nullptr) {
    std::fprintf(stderr, "launcher_art: cannot write %s\n", part.c_str());
    return 1;
  }
  std::fprintf(out, "// The launcher's two pictures as PNG files, written by tools/launcher_art.cpp.\n");
  std::fprintf(out, "#include <cstddef>\n\nnamespace kv2 {\n\n");
  Array(out, "kArtIconPng", icon);
  std::fprintf(out, "\n");
  Array(out, "kArtPatchPng", patch);
  std::fprintf(out, "\n}  // namespace kv2\n");
  if (std::fclose(out) != 0 || std::rename(part.c_str(), out_path.c_str()) != 0) {
    std::fprintf(stderr, "launcher_art: cannot write %s\n", out_path.c_str());
    return 1;
  }
  if (argc == 3 && (!WriteFile(std::string(argv[2]) + "/icon.png", icon) ||
                    !WriteFile(std::string(argv[2]) + "/patch.png", patch))) {
    std::fprintf(stderr, "launcher_art: cannot write the PNG files into %s\n", argv[2]);
    return 1;
  }
  return 0;
}
