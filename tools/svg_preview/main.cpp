// Renders SVG sprites through SDL2_image (the same nanosvg rasterizer the game uses) into PNGs,
// so art can be checked at the sizes the phone shows it.
//
//   svg_preview input.svg output.png [size]
//       one sprite; size is the output width in pixels (height keeps the aspect ratio).
//   svg_preview --sheet output.png cell [--bg #rrggbb] [--cols N] a.svg b.svg ...
//       a contact sheet: every sprite fitted into a cell x cell square on a dark background.
//   svg_preview --scene output.png background.svg width file.svg@x,y,size[,rotation] ...
//       a mock screen: sprites of the given width centred at (x, y) over the background.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#if !SDL_IMAGE_VERSION_ATLEAST(2, 6, 0)
#error "svg_preview needs SDL2_image 2.6 or newer for IMG_LoadSizedSVG_RW"
#endif

namespace {

// Pixels between neighbouring cells and along the edges of the sheet.
constexpr int kSheetPadding = 8;
constexpr SDL_Color kDefaultSheetBackground{13, 19, 48, 255};

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Being noreturn, it lets callers use a pointer straight after the null check that calls it. Ends
// the process with status 1.
[[noreturn]] void Fail(const std::string& message) {
  std::fprintf(stderr, "svg_preview: %s\n", message.c_str());
  std::exit(1);
}

// width 0 keeps the SVG's own size.
Surface LoadSvg(const std::string& path, int width) {
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (rw == nullptr) Fail("cannot open " + path + ": " + SDL_GetError());
  // Height 0 lets the library derive it from the width and the aspect ratio. The loader does not
  // close rw, so that happens below, before the result is tested, and covers success and failure
  // alike.
  Surface surface{IMG_LoadSizedSVG_RW(rw, width, 0)};
  SDL_RWclose(rw);
  if (!surface) Fail("cannot rasterize " + path + ": " + IMG_GetError());
  // Makes later blits mix by alpha instead of overwriting the target with transparent pixels.
  SDL_SetSurfaceBlendMode(surface.get(), SDL_BLENDMODE_BLEND);
  return surface;
}

Surface NewCanvas(int width, int height, SDL_Color fill) {
  Surface canvas{SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32)};
  if (!canvas) Fail(std::string("cannot create canvas: ") + SDL_GetError());
  // SDL_FillRect stores the colour without blending, so a fill with alpha 0 gives a transparent
  // canvas, as Rotate needs.
  SDL_FillRect(canvas.get(), nullptr, SDL_MapRGBA(canvas->format, fill.r, fill.g, fill.b, fill.a));
  return canvas;
}

void Save(SDL_Surface* surface, const std::string& path) {
  if (IMG_SavePNG(surface, path.c_str()) != 0) Fail("cannot write " + path + ": " + IMG_GetError());
  std::printf("%s: %dx%d\n", path.c_str(), surface->w, surface->h);
}

int ParseInt(std::string_view text, const char* what) {
  char* end = nullptr;
  const std::string copy{text};
  const long value = std::strtol(copy.c_str(), &end, 10);
  // end must reach the terminator, so "12px" fails; text with no leading number leaves end at the
  // start and fails too.
  if (end == copy.c_str() || *end != '\0' || value <= 0)
    Fail(std::string("bad ") + what + ": " + copy);
  return static_cast<int>(value);
}

SDL_Color ParseColor(std::string_view text) {
  if (text.size() != 7 || text[0] != '#') Fail("colour must be #rrggbb: " + std::string(text));
  const unsigned long rgb = std::strtoul(std::string(text.substr(1)).c_str(), nullptr, 16);
  // The casts keep the low eight bits: for #0d1330 the shifts leave 0x0d, 0x0d13 and 0x0d1330,
  // giving 13, 19 and 48.
  return SDL_Color{static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8),
                   static_cast<Uint8>(rgb), 255};
}

void BlitCentred(SDL_Surface* sprite, SDL_Surface* target, int centreX, int centreY) {
  // Halves round down: a sprite 5 wide centred at 10 covers x 8 to 12, one 4 wide covers 8 to 11.
  // SDL clips what falls outside the target.
  SDL_Rect where{centreX - sprite->w / 2, centreY - sprite->h / 2, sprite->w, sprite->h};
  SDL_BlitSurface(sprite, nullptr, target, &where);
}

// Nearest-neighbour rotation about the centre; good enough to judge how a spinning sprite reads.
Surface Rotate(SDL_Surface* source, double degrees) {
  // The result keeps the source size, so corners that turn past the edge are cut off, and pixels
  // with no source stay transparent.
  Surface out = NewCanvas(source->w, source->h, SDL_Color{0, 0, 0, 0});
  Surface src{SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_RGBA32, 0)};
  const double radians = degrees * 3.14159265358979 / 180.0;
  const double c = SDL_cos(radians), s = SDL_sin(radians);
  const double cx = (source->w - 1) / 2.0, cy = (source->h - 1) / 2.0;
  for (int y = 0; y < out->h; ++y) {
    for (int x = 0; x < out->w; ++x) {
      // Works backwards from each output pixel to its source pixel, which leaves no holes. Y
      // points down, so positive angles turn clockwise: in a 3x3 sprite at 90 degrees, output
      // (2,1) reads source (1,0), so the top middle lands at the right.
      const int sx = static_cast<int>(SDL_floor(c * (x - cx) + s * (y - cy) + cx + 0.5));
      const int sy = static_cast<int>(SDL_floor(-s * (x - cx) + c * (y - cy) + cy + 0.5));
      if (sx < 0 || sy < 0 || sx >= src->w || sy >= src->h) continue;
      auto* from = static_cast<Uint8*>(src->pixels) + sy * src->pitch + sx * 4;
      auto* to = static_cast<Uint8*>(out->pixels) + y * out->pitch + x * 4;
      std::copy(from, from + 4, to);
    }
  }
  SDL_SetSurfaceBlendMode(out.get(), SDL_BLENDMODE_BLEND);
  return out;
}

// Prints the box around the pixels of at least half opacity, to check how much of its box a sprite
// fills.
void PrintOpaqueBounds(SDL_Surface* source) {
  Surface src{SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_RGBA32, 0)};
  // Starts inside out so the first pixel that counts sets all four edges; right stays -1 if none
  // does.
  int left = src->w, top = src->h, right = -1, bottom = -1;
  for (int y = 0; y < src->h; ++y) {
    for (int x = 0; x < src->w; ++x) {
      // RGBA32 keeps its bytes in R, G, B, A order on any machine, so offset 3 is alpha.
      if (static_cast<Uint8*>(src->pixels)[y * src->pitch + x * 4 + 3] < 128) continue;
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = std::max(bottom, y);
    }
  }
  if (right < 0) {
    std::printf("  fully transparent\n");
    return;
  }
  // Both ends are inclusive, hence the + 1: x 10..89 in an image 100 wide is 80 pixels, or 80.0%.
  std::printf("  opaque box x %d..%d, y %d..%d: %.1f%% x %.1f%% of the image\n", left, right, top,
              bottom, 100.0 * (right - left + 1) / src->w, 100.0 * (bottom - top + 1) / src->h);
}

int RunSingle(int argc, char** argv) {
  const int width = argc > 3 ? ParseInt(argv[3], "size") : 0;
  Surface sprite = LoadSvg(argv[1], width);
  Save(sprite.get(), argv[2]);
  PrintOpaqueBounds(sprite.get());
  return 0;
}

int RunSheet(int argc, char** argv) {
  if (argc < 5) Fail("usage: --sheet output.png cell [--bg #rrggbb] [--cols N] a.svg ...");
  const std::string output = argv[2];
  const int cell = ParseInt(argv[3], "cell");
  SDL_Color background = kDefaultSheetBackground;
  int columns = 0;
  std::vector<std::string> inputs;
  for (int i = 4; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--bg" && i + 1 < argc) {
      background = ParseColor(argv[++i]);
    } else if (arg == "--cols" && i + 1 < argc) {
      columns = ParseInt(argv[++i], "column count");
    } else {
      inputs.emplace_back(arg);
    }
  }
  if (inputs.empty()) Fail("no sprites given");
  if (columns == 0) columns = static_cast<int>(inputs.size());
  // Rounds up so a partly filled last row gets its space: 7 sprites in 3 columns give (7 + 2) / 3
  // = 3 rows.
  const int rows = (static_cast<int>(inputs.size()) + columns - 1) / columns;
  const int pitch = cell + kSheetPadding;
  Surface sheet =
      NewCanvas(columns * pitch + kSheetPadding, rows * pitch + kSheetPadding, background);
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    // Loaded at its own size only to learn the proportions; the sprite is then rasterized afresh
    // at its final size rather than scaled.
    Surface probe = LoadSvg(inputs[i], 0);
    // Fit the longer side into the cell.
    const bool wide = probe->w >= probe->h;
    // LoadSvg takes only a width, so a tall sprite's is worked out from the height: 50x100 in a
    // cell of 64 gets width 32. The minimum of 1 matters because 0 would ask for the SVG's own
    // size.
    const int width = wide ? cell : std::max(1, cell * probe->w / probe->h);
    Surface sprite = LoadSvg(inputs[i], width);
    const int column = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
    BlitCentred(sprite.get(), sheet.get(), kSheetPadding + column * pitch + cell / 2,
                kSheetPadding + row * pitch + cell / 2);
  }
  Save(sheet.get(), output);
  return 0;
}

int RunScene(int argc, char** argv) {
  if (argc < 5)
    Fail("usage: --scene output.png background.svg width file.svg@x,y,size[,rotation] ...");
  Surface scene = LoadSvg(argv[3], ParseInt(argv[4], "width"));
  for (int i = 5; i < argc; ++i) {
    const std::string item = argv[i];
    // Searching from the end lets the path itself contain an '@'.
    const auto at = item.rfind('@');
    if (at == std::string::npos) Fail("sprite must be file.svg@x,y,size[,rotation]: " + item);
    int x = 0, y = 0, size = 0;
    double rotation = 0.0;
    // sscanf returns the number of fields read: 3 without a rotation, which then stays 0.0, and 4
    // with one.
    if (std::sscanf(item.c_str() + at + 1, "%d,%d,%d,%lf", &x, &y, &size, &rotation) < 3 ||
        size <= 0)
      Fail("bad placement: " + item);
    Surface sprite = LoadSvg(item.substr(0, at), size);
    if (rotation != 0.0) sprite = Rotate(sprite.get(), rotation);
    // Sprites go down in argument order, so later ones cover earlier ones.
    BlitCentred(sprite.get(), scene.get(), x, y);
  }
  Save(scene.get(), argv[2]);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Guarantees argv[1] and argv[2], which RunSingle reads unchecked. Status 2 marks this usage
  // error, apart from the 1 that Fail gives.
  if (argc < 3) {
    std::fprintf(stderr,
                 "usage: svg_preview input.svg output.png [size]\n"
                 "       svg_preview --sheet output.png cell [--bg #rrggbb] [--cols N] a.svg ...\n"
                 "       svg_preview --scene output.png background.svg width "
                 "file.svg@x,y,size[,rotation] ...\n");
    return 2;
  }
  if (SDL_Init(0) != 0) Fail(std::string("SDL_Init: ") + SDL_GetError());
  const std::string_view mode = argv[1];
  const int result = mode == "--sheet"   ? RunSheet(argc, argv)
                     : mode == "--scene" ? RunScene(argc, argv)
                                         : RunSingle(argc, argv);
  SDL_Quit();
  return result;
}
