// Start-up from outside the process, the same for every contender: starts a command, polls the
// X screen until a window of the picture's size is mapped and the picture's known pixels show
// in it, and reports the time from the spawn to that frame, and the CPU time the process had
// used by then (steadier than the wall clock on a busy machine). Optionally it then watches the
// idle process: CPU ticks over a span with no input, and its peak resident set.
//
//   startwatch --expect PICTURE.ppm [--idle SECONDS] [--settle SECONDS] [--timeout SECONDS]
//              -- COMMAND [ARGS...]
//
// PICTURE.ppm is the picture as libjpeg's defaults decode it (djpeg), so the expected colours
// do not come from any contender. Prints one JSON object on stdout; exit code 0 when the frame
// was seen, 2 when not (timeout or the command ended first), 1 on bad use.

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

// Points in the upper half of the picture (clear of anything a program draws over the lower
// part): the smoothest spot near each point of a grid, skipping dark ones that a black first
// frame would match.
std::vector<Probe> ChooseProbes(const Picture& p) {
  std::vector<Probe> probes;
  constexpr int kReach = 10;
  for (int j = 1; j <= 4; ++j)
    for (int i = 1; i <= 7; ++i) {
      const int cx = p.width * i / 8;
      const int cy = p.height * j / 9;
      int best = 1 << 30, bx = cx, by = cy;
      for (int y = std::max(2, cy - kReach); y <= std::min(p.height - 3, cy + kReach); ++y)
        for (int x = std::max(2, cx - kReach); x <= std::min(p.width - 3, cx + kReach); ++x) {
          const Rgb c = p.At(x, y);
          if (c.r + c.g + c.b < 120) continue;
          const int r = Roughness(p, x, y);
          if (r < best) best = r, bx = x, by = y;
        }
      if (best <= 6) probes.push_back({bx, by, p.At(bx, by)});
    }
  return probes;
}

constexpr int kTolerance = 10;  // decoders may round differently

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

  bool Shows(const XWindowAttributes& window, const std::vector<Probe>& probes) const {
    for (const Probe& p : probes) {
      XImage* image =
          XGetImage(d_, root_, window.x + p.x, window.y + p.y, 1, 1, AllPlanes, ZPixmap);
      if (image == nullptr) return false;
      const unsigned long pixel = XGetPixel(image, 0, 0);
      XDestroyImage(image);
      const Rgb c{Channel(pixel, rmask_), Channel(pixel, gmask_), Channel(pixel, bmask_)};
      if (std::abs(c.r - p.colour.r) > kTolerance || std::abs(c.g - p.colour.g) > kTolerance ||
          std::abs(c.b - p.colour.b) > kTolerance)
        return false;
    }
    return true;
  }

 private:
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
    std::cerr << "usage: startwatch --expect PICTURE.ppm [--idle S] [--settle S] [--timeout S]"
                 " -- COMMAND [ARGS...]\n";
    return 1;
  }
  const std::optional<Picture> picture = ReadPpm(options->expect);
  if (!picture) {
    std::cerr << "startwatch: cannot read " << options->expect << " as a binary PPM\n";
    return 1;
  }
  const std::vector<Probe> probes = ChooseProbes(*picture);
  if (probes.size() < 3) {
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
      if (screen.Shows(*window, probes))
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
      ", \"peak_rss_kb\": %lld, \"probes\": %zu",
      options->idle, idleTicks, sysconf(_SC_CLK_TCK), peakKb, probes.size());
  if (!failure.empty()) std::printf(", \"error\": \"%s\"", failure.c_str());
  std::printf("}\n");
  return startupMs ? 0 : 2;
}
