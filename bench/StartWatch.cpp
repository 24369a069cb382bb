// Start-up from outside the process, the same for every contender: starts a command, polls the
// X screen until a window of the picture's size is mapped and its complete first frame shows in
// it, and reports the time from the spawn to that frame, and the CPU time the process had used by
// then (steadier than the wall clock on a busy machine). Optionally it then watches the idle
// process: CPU ticks over a span with no input, and its peak resident set.
//
//   startwatch --expect PICTURE.ppm [--layout FORM.layout --strip STRIP.bgr --mask MASK.pbm]
//              [--idle SECONDS] [--settle SECONDS] [--timeout SECONDS] -- COMMAND [ARGS...]
//
// PICTURE.ppm is the picture as libjpeg's defaults decode it (djpeg), so the expected colours
// do not come from any contender; points over the whole picture must show. With --layout the
// frame must also show the controls the layout places over the picture: the normal band of each
// skinned button (the stored strip's own pixels, where they differ from the picture) and the
// colour of each label somewhere in its box; the picture is then probed only clear of them.
// Without it (a program that draws the picture alone) the picture is probed everywhere.
// Prints one JSON object on stdout; exit code 0 when the frame was seen, 2 when not (timeout or
// the command ended first), 1 on bad use.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Rgb {
  int r = 0, g = 0, b = 0;
};

struct Probe {
  int x = 0, y = 0;
  Rgb colour;
};

// A binary PPM (P6, maxval 255) as djpeg writes it.
struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  Rgb At(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
};

bool ReadToken(std::istream& in, std::string& token) {
  token.clear();
  char c = 0;
  while (in.get(c)) {
    if (c == '#') {
      std::string comment;
      std::getline(in, comment);
    } else if (!std::isspace(static_cast<unsigned char>(c))) {
      token.push_back(c);
      break;
    }
  }
  while (in.get(c) && !std::isspace(static_cast<unsigned char>(c))) token.push_back(c);
  return !token.empty();
}

std::optional<Picture> ReadPpm(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string magic, w, h, maxval;
  if (!ReadToken(in, magic) || magic != "P6" || !ReadToken(in, w) || !ReadToken(in, h) ||
      !ReadToken(in, maxval) || maxval != "255")
    return std::nullopt;
  Picture p;
  p.width = std::atoi(w.c_str());
  p.height = std::atoi(h.c_str());
  if (p.width <= 0 || p.height <= 0 || p.width > 16384 || p.height > 16384) return std::nullopt;
  p.rgb.resize(static_cast<std::size_t>(p.width) * p.height * 3);
  if (!in.read(reinterpret_cast<char*>(p.rgb.data()), static_cast<std::streamsize>(p.rgb.size())))
    return std::nullopt;
  return p;
}

// How far the colours of the 5 x 5 pixels around (x, y) spread: decoders that round
// differently agree best where the picture is smooth.
int Roughness(const Picture& p, int x, int y) {
  const Rgb c = p.At(x, y);
  int spread = 0;
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx) {
      const Rgb n = p.At(x + dx, y + dy);
      spread = std::max({spread, std::abs(n.r - c.r), std::abs(n.g - c.g), std::abs(n.b - c.b)});
    }
  return spread;
}

constexpr int kTolerance = 10;  // decoders may round differently

struct Box {
  int left = 0, top = 0, width = 0, height = 0;
  bool Contains(int x, int y, int margin) const {
    return x >= left - margin && x < left + width + margin && y >= top - margin &&
           y < top + height + margin;
  }
};

// Points over the whole picture: the smoothest spot near each point of a grid, skipping those a
// black first frame would match and anything near a box the frame draws over.
std::vector<Probe> ChooseProbes(const Picture& p, const std::vector<Box>& covered) {
  std::vector<Probe> probes;
  constexpr int kReach = 10;
  constexpr int kClearance = 3;
  const auto isCovered = [&](int x, int y) {
    return std::any_of(covered.begin(), covered.end(),
                       [&](const Box& b) { return b.Contains(x, y, kClearance); });
  };
  for (int j = 1; j <= 8; ++j)
    for (int i = 1; i <= 7; ++i) {
      const int cx = p.width * i / 8;
      const int cy = p.height * j / 9;
      int best = 1 << 30, bx = cx, by = cy;
      for (int y = std::max(2, cy - kReach); y <= std::min(p.height - 3, cy + kReach); ++y)
        for (int x = std::max(2, cx - kReach); x <= std::min(p.width - 3, cx + kReach); ++x) {
          const Rgb c = p.At(x, y);
          if (std::max({c.r, c.g, c.b}) <= 2 * kTolerance || isCovered(x, y)) continue;
          const int r = Roughness(p, x, y);
          if (r < best) best = r, bx = x, by = y;
        }
      if (best <= 6) probes.push_back({bx, by, p.At(bx, by)});
    }
  return probes;
}

bool Near(const Rgb& a, const Rgb& b) {
  return std::abs(a.r - b.r) <= kTolerance && std::abs(a.g - b.g) <= kTolerance &&
         std::abs(a.b - b.b) <= kTolerance;
}

// One object of a form's text layout: its class and its plain "Name = value" lines.
struct LayoutObject {
  std::string type;
  std::map<std::string, std::string> values;
  int Integer(const std::string& name, int fallback) const {
    const auto it = values.find(name);
    return it == values.end() ? fallback : std::atoi(it->second.c_str());
  }
  Box Bounds() const {
    return {Integer("Left", 0), Integer("Top", 0), Integer("Width", 0), Integer("Height", 0)};
  }
};

std::vector<LayoutObject> ReadLayout(const std::string& path) {
  std::ifstream in(path);
  std::vector<LayoutObject> objects;
  std::vector<std::size_t> open;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string first;
    words >> first;
    if (first == "object") {
      std::string name, type;
      words >> name >> type;
      objects.push_back({type, {}});
      open.push_back(objects.size() - 1);
    } else if (first == "end") {
      if (!open.empty()) open.pop_back();
    } else if (!open.empty()) {
      std::string equals, value;
      if (words >> equals && equals == "=" && std::getline(words >> std::ws, value))
        objects[open.back()].values[first] = value;
    }
  }
  return objects;
}

// The stored skin strip: raw B, G, R rows and a P4 mask whose 1 bits are opaque.
struct Strip {
  int width = 0, height = 0;
  std::vector<unsigned char> bgr;
  std::vector<unsigned char> mask;
  int maskStride = 0;
  Rgb At(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
    return {bgr[i + 2], bgr[i + 1], bgr[i]};
  }
  bool Opaque(int x, int y) const {
    return (mask[static_cast<std::size_t>(y) * maskStride + x / 8] >> (7 - x % 8) & 1) != 0;
  }
};

std::optional<Strip> ReadStrip(const std::string& bgrPath, const std::string& maskPath) {
  std::ifstream mask(maskPath, std::ios::binary);
  std::string magic, w, h;
  if (!ReadToken(mask, magic) || magic != "P4" || !ReadToken(mask, w) || !ReadToken(mask, h))
    return std::nullopt;
  Strip s;
  s.width = std::atoi(w.c_str());
  s.height = std::atoi(h.c_str());
  if (s.width <= 0 || s.height <= 0 || s.width > 4096 || s.height > 4096) return std::nullopt;
  s.maskStride = (s.width + 7) / 8;
  s.mask.resize(static_cast<std::size_t>(s.maskStride) * s.height);
  s.bgr.resize(static_cast<std::size_t>(s.width) * s.height * 3);
  std::ifstream bgr(bgrPath, std::ios::binary);
  if (!mask.read(reinterpret_cast<char*>(s.mask.data()),
                 static_cast<std::streamsize>(s.mask.size())) ||
      !bgr.read(reinterpret_cast<char*>(s.bgr.data()), static_cast<std::streamsize>(s.bgr.size())))
    return std::nullopt;
  return s;
}

// A label shows when its colour appears somewhere in its box.
struct ColourBox {
  Box box;
  Rgb colour;
};

// What the complete first frame must show.
struct Expectation {
  std::vector<Probe> picture;
  std::vector<Probe> buttons;
  std::vector<ColourBox> labels;
};

// A layout colour number: red in the low byte, blue in the third.
Rgb FromColourNumber(long value) {
  return {static_cast<int>(value & 0xFF), static_cast<int>(value >> 8 & 0xFF),
          static_cast<int>(value >> 16 & 0xFF)};
}

// The controls of the layout as probes; an empty string, or why they cannot be told apart from
// the picture (a check that the picture alone would pass proves nothing).
std::string AddControlProbes(const Picture& picture, const std::vector<LayoutObject>& layout,
                             const Strip& strip, Expectation& expected, std::vector<Box>& covered) {
  constexpr int kCapColumns = 10;  // of each rounded end: clear of the stretched middle and text
  constexpr int kPerButton = 6;
  for (const LayoutObject& o : layout) {
    const Box b = o.Bounds();
    if (b.left < 0 || b.top < 0 || b.left + b.width > picture.width ||
        b.top + b.height > picture.height)
      continue;
    if (o.type == "TZindleButton") {
      // The normal band is the image's top rows; the ends are the image's own columns.
      const int imageLeft = o.Integer("ImageIndex", 0) * strip.width;
      const int ends = std::min(o.Integer("RoundWidth", 0), kCapColumns);
      if (imageLeft != 0 || b.height > strip.height || b.width < strip.width || ends <= 0)
        return "a button's face does not fit the stored strip";
      std::vector<Probe> candidates;
      for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x) {
          const bool leftEnd = x < ends, rightEnd = x >= b.width - ends;
          if (!leftEnd && !rightEnd) continue;
          const int sx = leftEnd ? x : x - (b.width - strip.width);
          if (!strip.Opaque(sx, y)) continue;
          const Rgb skin = strip.At(sx, y), under = picture.At(b.left + x, b.top + y);
          if (std::max({std::abs(skin.r - under.r), std::abs(skin.g - under.g),
                        std::abs(skin.b - under.b)}) <= 3 * kTolerance)
            continue;
          candidates.push_back({b.left + x, b.top + y, skin});
        }
      if (candidates.size() < 2) return "a button's skin cannot be told from the picture";
      const std::size_t take = std::min<std::size_t>(kPerButton, candidates.size());
      for (std::size_t k = 0; k < take; ++k)
        expected.buttons.push_back(candidates[k * candidates.size() / take]);
      covered.push_back(b);
    } else if (o.type == "TLabel" && o.values.count("Font.Color") != 0) {
      const Rgb colour = FromColourNumber(std::atol(o.values.at("Font.Color").c_str()));
      for (int y = b.top; y < b.top + b.height; ++y)
        for (int x = b.left; x < b.left + b.width; ++x)
          if (Near(picture.At(x, y), colour)) return "a label's colour is in the picture under it";
      expected.labels.push_back({b, colour});
      covered.push_back(b);
    }
  }
  if (expected.buttons.empty() || expected.labels.empty())
    return "the layout places no button or no label on the picture";
  return "";
}

struct DisplayCloser {
  void operator()(Display* d) const { XCloseDisplay(d); }
};
using DisplayPtr = std::unique_ptr<Display, DisplayCloser>;

int ShiftOf(unsigned long mask) {
  int shift = 0;
  while (mask != 0 && (mask & 1) == 0) {
    mask >>= 1;
    ++shift;
  }
  return shift;
}

class ScreenWatch {
 public:
  explicit ScreenWatch(Display* d) : d_(d), root_(DefaultRootWindow(d)) {
    const Visual* v = DefaultVisual(d, DefaultScreen(d));
    rmask_ = v->red_mask;
    gmask_ = v->green_mask;
    bmask_ = v->blue_mask;
  }

  // A viewable top-level window of the given size, if there is one.
  std::optional<XWindowAttributes> FindWindow(int width, int height) const {
    Window rootReturn = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(d_, root_, &rootReturn, &parent, &children, &count)) return std::nullopt;
    std::optional<XWindowAttributes> found;
    for (unsigned int i = count; i-- > 0 && !found;) {  // topmost first
      XWindowAttributes a{};
      if (XGetWindowAttributes(d_, children[i], &a) && a.map_state == IsViewable &&
          a.width == width && a.height == height)
        found = a;
    }
    if (children != nullptr) XFree(children);
    return found;
  }

  // Cheapest first: one pixel a probe, and a label's box only once everything else shows.
  bool Shows(const XWindowAttributes& window, const Expectation& expected) const {
    for (const std::vector<Probe>* probes : {&expected.picture, &expected.buttons})
      for (const Probe& p : *probes) {
        const std::optional<Rgb> c = PixelAt(window.x + p.x, window.y + p.y);
        if (!c || !Near(*c, p.colour)) return false;
      }
    for (const ColourBox& label : expected.labels)
      if (!BoxHas(window, label)) return false;
    return true;
  }

 private:
  std::optional<Rgb> PixelAt(int x, int y) const {
    XImage* image = XGetImage(d_, root_, x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) return std::nullopt;
    const Rgb c = ToRgb(XGetPixel(image, 0, 0));
    XDestroyImage(image);
    return c;
  }

  bool BoxHas(const XWindowAttributes& window, const ColourBox& label) const {
    const Box& b = label.box;
    XImage* image =
        XGetImage(d_, root_, window.x + b.left, window.y + b.top, static_cast<unsigned>(b.width),
                  static_cast<unsigned>(b.height), AllPlanes, ZPixmap);
    if (image == nullptr) return false;
    bool found = false;
    for (int y = 0; y < b.height && !found; ++y)
      for (int x = 0; x < b.width && !found; ++x)
        found = Near(ToRgb(XGetPixel(image, x, y)), label.colour);
    XDestroyImage(image);
    return found;
  }

  Rgb ToRgb(unsigned long pixel) const {
    return {Channel(pixel, rmask_), Channel(pixel, gmask_), Channel(pixel, bmask_)};
  }

  static int Channel(unsigned long pixel, unsigned long mask) {
    const unsigned long max = mask >> ShiftOf(mask);
    const unsigned long v = (pixel & mask) >> ShiftOf(mask);
    return max == 0 ? 0 : static_cast<int>(v * 255 / max);
  }

  Display* d_;
  Window root_;
  unsigned long rmask_, gmask_, bmask_;
};

long long CpuTicks(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(in, line);
  const std::size_t close = line.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(line.substr(close + 2));
  std::string field;
  long long utime = -1, stime = -1;
  // After the name: state is field 3; utime and stime are fields 14 and 15.
  for (int n = 3; n <= 15 && fields >> field; ++n) {
    if (n == 14) utime = std::atoll(field.c_str());
    if (n == 15) stime = std::atoll(field.c_str());
  }
  return utime < 0 || stime < 0 ? -1 : utime + stime;
}

// Nanoseconds the process's threads have run on a CPU (schedstat), far finer than ticks.
long long CpuNanoseconds(pid_t pid) {
  std::error_code error;
  long long total = 0;
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  for (std::filesystem::directory_iterator it(tasks, error), end; !error && it != end;
       it.increment(error)) {
    std::ifstream in(it->path() / "schedstat");
    long long ns = 0;
    if (in >> ns) total += ns;
  }
  return error ? -1 : total;
}

long long PeakRssKb(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atoll(line.c_str() + 6);
  return -1;
}

bool Running(pid_t pid, int& status) {
  return waitpid(pid, &status, WNOHANG) == 0;
}

void Stop(pid_t pid) {
  int status = 0;
  if (!Running(pid, status)) return;
  kill(pid, SIGTERM);
  const auto deadline = Clock::now() + std::chrono::seconds(3);
  while (Clock::now() < deadline) {
    if (!Running(pid, status)) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
}

struct Options {
  std::string expect;
  std::string layout, strip, mask;
  double idle = 0;
  double settle = 0.5;
  double timeout = 20;
  std::vector<std::string> command;
};

std::optional<Options> Parse(int argc, char** argv) {
  Options o;
  int i = 1;
  for (; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--") {
      ++i;
      break;
    }
    if (i + 1 >= argc) return std::nullopt;
    const std::string v = argv[++i];
    if (a == "--expect")
      o.expect = v;
    else if (a == "--layout")
      o.layout = v;
    else if (a == "--strip")
      o.strip = v;
    else if (a == "--mask")
      o.mask = v;
    else if (a == "--idle")
      o.idle = std::atof(v.c_str());
    else if (a == "--settle")
      o.settle = std::atof(v.c_str());
    else if (a == "--timeout")
      o.timeout = std::atof(v.c_str());
    else
      return std::nullopt;
  }
  for (; i < argc; ++i) o.command.emplace_back(argv[i]);
  if (o.expect.empty() || o.command.empty()) return std::nullopt;
  if (!o.layout.empty() && (o.strip.empty() || o.mask.empty())) return std::nullopt;
  return o;
}

std::string JsonString(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') out.push_back('\\');
    if (static_cast<unsigned char>(c) >= 0x20) out.push_back(c);
  }
  return out + "\"";
}

void Seconds(double s) {
  std::this_thread::sleep_for(std::chrono::duration<double>(s));
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = Parse(argc, argv);
  if (!options) {
    std::cerr << "usage: startwatch --expect PICTURE.ppm [--layout FORM --strip BGR --mask PBM]"
                 " [--idle S] [--settle S] [--timeout S] -- COMMAND [ARGS...]\n";
    return 1;
  }
  const std::optional<Picture> picture = ReadPpm(options->expect);
  if (!picture) {
    std::cerr << "startwatch: cannot read " << options->expect << " as a binary PPM\n";
    return 1;
  }
  Expectation expected;
  std::vector<Box> covered;
  if (!options->layout.empty()) {
    const std::optional<Strip> strip = ReadStrip(options->strip, options->mask);
    if (!strip) {
      std::cerr << "startwatch: cannot read the strip " << options->strip << " with its mask "
                << options->mask << '\n';
      return 1;
    }
    const std::string why =
        AddControlProbes(*picture, ReadLayout(options->layout), *strip, expected, covered);
    if (!why.empty()) {
      std::cerr << "startwatch: " << options->layout << ": " << why << '\n';
      return 1;
    }
  }
  expected.picture = ChooseProbes(*picture, covered);
  if (expected.picture.size() < 3) {
    std::cerr << "startwatch: the picture has too few bright points to recognise it by\n";
    return 1;
  }
  DisplayPtr display(XOpenDisplay(nullptr));
  if (!display) {
    std::cerr << "startwatch: no X display\n";
    return 1;
  }
  const ScreenWatch screen(display.get());

  // A window left over from an earlier run would be taken for this one: wait for it to go, and
  // refuse to measure (a failed run) if it stays.
  const auto clearBy = Clock::now() + std::chrono::seconds(5);
  while (screen.FindWindow(picture->width, picture->height)) {
    if (Clock::now() > clearBy) {
      std::printf(
          "{\"command\": %s, \"ok\": false, \"startup_ms\": null, \"error\": "
          "\"a window of an earlier run is still mapped\"}\n",
          JsonString(options->command.front()).c_str());
      return 2;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }

  std::vector<char*> args;
  for (const std::string& a : options->command) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);

  pid_t pid = 0;
  const Clock::time_point start = Clock::now();
  const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    std::cerr << "startwatch: cannot start " << args[0] << ": " << std::strerror(spawned) << '\n';
    return 1;
  }

  std::optional<double> startupMs;
  long long startupCpuNs = -1;
  std::string failure;
  int status = 0;
  const auto deadline = start + std::chrono::duration<double>(options->timeout);
  while (!startupMs) {
    if (const auto window = screen.FindWindow(picture->width, picture->height))
      if (screen.Shows(*window, expected))
        startupMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (startupMs) {
      startupCpuNs = CpuNanoseconds(pid);
      break;
    }
    if (!Running(pid, status)) {
      failure = "the command ended before its frame showed";
      break;
    }
    if (Clock::now() > deadline) {
      failure = "no frame within the timeout";
      break;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }

  long long idleTicks = -1;
  long long peakKb = -1;
  if (startupMs && options->idle > 0) {
    Seconds(options->settle);
    const long long before = CpuTicks(pid);
    Seconds(options->idle);
    const long long after = CpuTicks(pid);
    if (before >= 0 && after >= 0) idleTicks = after - before;
    peakKb = PeakRssKb(pid);
  } else if (startupMs) {
    peakKb = PeakRssKb(pid);
  }
  Stop(pid);

  std::printf("{\"command\": %s, \"ok\": %s, \"startup_ms\": ", JsonString(args[0]).c_str(),
              startupMs ? "true" : "false");
  if (startupMs)
    std::printf("%.2f", *startupMs);
  else
    std::printf("null");
  if (startupCpuNs >= 0) std::printf(", \"startup_cpu_ms\": %.2f", startupCpuNs / 1e6);
  std::printf(
      ", \"idle_seconds\": %.1f, \"idle_ticks\": %lld, \"ticks_per_second\": %ld"
      ", \"peak_rss_kb\": %lld, \"probes\": {\"picture\": %zu, \"button\": %zu, \"label\": %zu}",
      options->idle, idleTicks, sysconf(_SC_CLK_TCK), peakKb, expected.picture.size(),
      expected.buttons.size(), expected.labels.size());
  if (!failure.empty()) std::printf(", \"error\": \"%s\"", failure.c_str());
  std::printf("}\n");
  return startupMs ? 0 : 2;
}
