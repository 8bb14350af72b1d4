/*
 * Turns the program's arguments into Options by way of one table, kOptions, in which each row
 * holds an option's name, its help text and the function that stores its value. Parse splits an
 * argument into name and value, finds the row and calls its function. That function returns an
 * empty string or the reason the value is wrong, which Parse puts into the error line. Usage
 * prints the same table, so a new row is both parsed and listed in the help. After a failed Parse
 * the options are only partly filled, so the result has to be checked before they are used.
 */
#include "app/command_line.h"

#include <charconv>
#include <cmath>
#include <system_error>
#include <utility>

namespace meteors {

namespace {

// The values a number may take, which --help shows; `what` names the bounded value.
struct Range {
  // Left empty in rows without bounds, and Usage then prints no range for them.
  std::string_view what;
  long least = 0;
  long most = 0;

  // Both ends count as inside. NaN fails both comparisons and so is never held.
  bool Holds(double value) const { return value >= least && value <= most; }
  std::string Text() const {
    return "from " + std::to_string(least) + " to " + std::to_string(most);
  }
};

// A day: no test, benchmark or bot runs that long, and a mistyped value still ends.
constexpr long kMostSeconds = 24 * 60 * 60;
// A day of headless frames (1/60 s each).
constexpr long kMostFrames = kMostSeconds * 60;
// Wider than displays come; a square of it already takes about 900 MB to draw a screenshot.
constexpr long kMostScreenSide = 8192;

constexpr Range kFrameCount{"N", 0, kMostFrames};
// A period longer than the longest run would write no frame record at all.
constexpr Range kTracePeriod{"N", 1, kMostFrames};
constexpr Range kSecondsRange{"S", 0, kMostSeconds};
constexpr Range kScreenSide{"each side", 1, kMostScreenSide};

// Returns an empty string when the value is good, else what is wrong with it.
using Apply = std::string (*)(Options&, std::string_view value, const Range& range);

// One row of the option table, which drives both the parse and --help.
struct OptionRow {
  // Includes the leading dashes, since it is compared with the argument's whole name.
  std::string_view name;
  std::string_view valueName;  // empty for a flag
  std::string_view help;
  // A plain function pointer, so a row's lambda cannot capture anything; the bounds reach it as a
  // parameter.
  Apply apply;
  Range range{};  // for the numbers whose type alone does not bound them
};

// The whole text must be the number: "12x" stops before the end and fails, as do a leading space,
// a plus sign and a number too big for the type. A minus sign is read only for signed types. When
// no number can be read, `value` keeps what it held.
template <class Integer>
bool ReadInteger(std::string_view text, Integer& value) {
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && stop == end && !text.empty();
}

// The number is stored before its range is checked, so `value` may be out of range when an error
// comes back.
std::string ReadCount(std::string_view text, long& value, const Range& range) {
  if (!ReadInteger(text, value)) return "expected a whole number";
  if (!range.Holds(value)) return "expected a number " + range.Text();
  return {};
}

std::string ReadSeconds(std::string_view text, double& value, const Range& range) {
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  // from_chars also reads "inf" and "nan" as doubles; the isfinite test turns them away with the
  // plain message instead of the one about the range. Forms such as "0.5" and "1e3" are accepted.
  if (error != std::errc() || stop != end || text.empty() || !std::isfinite(value)) {
    return "expected a number of seconds";
  }
  if (!range.Holds(value)) return "expected a number of seconds " + range.Text();
  return {};
}

std::string ReadScreen(std::string_view text, Options::ScreenSize& size, const Range& range) {
  // Splits at the first 'x', so "540x960" gives 540 and 960, while "540x960x2" fails because
  // "960x2" is not a whole number.
  const std::size_t x = text.find('x');
  if (x == std::string_view::npos || !ReadInteger(text.substr(0, x), size.width) ||
      !ReadInteger(text.substr(x + 1), size.height) || !range.Holds(size.width) ||
      !range.Holds(size.height)) {
    return "expected WIDTHxHEIGHT in pixels, " + std::string(range.what) + " " + range.Text() +
           ", such as 540x960";
  }
  return {};
}

std::string ReadAdsMode(std::string_view text, std::optional<Options::AdsMode>& mode) {
  static constexpr std::pair<std::string_view, Options::AdsMode> kModes[] = {
      {"ready", Options::AdsMode::Ready},
      {"none", Options::AdsMode::None},
      {"complete", Options::AdsMode::Complete},
      {"skip", Options::AdsMode::Skip},
  };
  // The match is exact, capitals included. An unknown word leaves `mode` as it was.
  for (const auto& [name, value] : kModes) {
    if (text == name) {
      mode = value;
      return {};
    }
  }
  return "expected one of ready, none, complete, skip";
}

// Rows appear in the help in this order. In the short lambdas the comma operator stores the value
// first and then returns the empty string that means success.
constexpr OptionRow kOptions[] = {
    {"--help", "", "show this list and exit",
     [](Options& o, std::string_view, const Range&) { return o.help = true, std::string(); }},
    {"--headless", "", "no window and no audio device; frames of a fixed 1/60 s",
     [](Options& o, std::string_view, const Range&) { return o.headless = true, std::string(); }},
    {"--scene", "NAME", "start in this scene instead of the first of the scene list",
     [](Options& o, std::string_view v, const Range&) {
       return o.scene = std::string(v), std::string();
     }},
    {"--assets", "DIR",
     "read the assets from DIR instead of <program's folder>/" METEORS_ASSETS_FROM_PROGRAM,
     [](Options& o, std::string_view v, const Range&) {
       return o.assetsDir = std::string(v), std::string();
     }},
    {"--data-dir", "DIR", "keep the stored settings in DIR",
     [](Options& o, std::string_view v, const Range&) {
       return o.dataDir = std::string(v), std::string();
     }},
    {"--frames", "N", "quit after N frames",
     [](Options& o, std::string_view v, const Range& range) {
       long frames = 0;
       std::string error = ReadCount(v, frames, range);
       // Set even when the text was wrong; the returned error is what makes Parse fail.
       o.frames = frames;
       return error;
     },
     kFrameCount},
    {"--seconds", "S", "quit after S seconds of unscaled time",
     [](Options& o, std::string_view v, const Range& range) {
       double seconds = 0;
       std::string error = ReadSeconds(v, seconds, range);
       o.seconds = seconds;
       return error;
     },
     kSecondsRange},
    {"--seed", "N", "seed the random generator, so that a run repeats",
     [](Options& o, std::string_view v, const Range&) {
       std::uint64_t seed = 0;
       // The type is the only bound: "-1" and 18446744073709551616, one more than 64 bits hold,
       // both get this message.
       if (!ReadInteger(v, seed)) return std::string("expected a whole number of at least 0");
       o.seed = seed;
       return std::string();
     }},
    {"--trace", "FILE", "write a JSON Lines trace of frames and events to FILE",
     [](Options& o, std::string_view v, const Range&) {
       return o.tracePath = std::string(v), std::string();
     }},
    {"--trace-every", "N", "write a frame record every N frames (events always)",
     [](Options& o, std::string_view v, const Range& range) {
       return ReadCount(v, o.traceEvery, range);
     },
     kTracePeriod},
    {"--stats", "", "print a JSON object of run statistics at exit",
     [](Options& o, std::string_view, const Range&) { return o.stats = true, std::string(); }},
    {"--input", "FILE", "play the scripted input of FILE (JSON Lines)",
     [](Options& o, std::string_view v, const Range&) {
       return o.inputPath = std::string(v), std::string();
     }},
    {"--autoplay", "", "let a bot play",
     [](Options& o, std::string_view, const Range&) { return o.autoplay = true, std::string(); }},
    {"--screenshot", "FILE", "write a PNG of the last frame at exit",
     [](Options& o, std::string_view v, const Range&) {
       return o.screenshotPath = std::string(v), std::string();
     }},
    {"--screen", "WxH", "screen size in pixels (headless default 540x960)",
     [](Options& o, std::string_view v, const Range& range) {
       Options::ScreenSize size;
       std::string error = ReadScreen(v, size, range);
       o.screen = size;
       return error;
     },
     kScreenSide},
    {"--ads", "ready|none|complete|skip", "behaviour of the stand-in ad service",
     [](Options& o, std::string_view v, const Range&) { return ReadAdsMode(v, o.ads); }},
    {"--fullscreen", "", "fill the screen (the default on a portrait or phone-sized display)",
     [](Options& o, std::string_view, const Range&) { return o.fullscreen = true, std::string(); }},
    {"--window", "", "open a window (the default on a desktop display)",
     [](Options& o, std::string_view, const Range&) {
       // Writes the same field as --fullscreen, so the later of the two on the command line wins.
       return o.fullscreen = false, std::string();
     }},
};

const OptionRow* FindOption(std::string_view name) {
  for (const OptionRow& option : kOptions) {
    if (option.name == name) return &option;
  }
  return nullptr;
}

}  // namespace

bool CommandLine::Parse(int argc, const char* const* argv) {
  std::vector<std::string_view> arguments;
  // Starts at 1 to skip the program's name. The views point into argv and copy no text.
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  return Parse(arguments);
}

bool CommandLine::Parse(const std::vector<std::string_view>& arguments) {
  // Starts from the defaults again, so nothing of an earlier parse remains.
  options_ = Options();
  error_.clear();
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string_view argument = arguments[i];
    std::string_view name = argument;
    std::optional<std::string_view> value;
    // Only the first '=' splits, so "--trace=a=b" has the value "a=b". "--scene=" has a value that
    // is present but empty, which is not the same as a missing one.
    if (const std::size_t equals = argument.find('='); equals != std::string_view::npos) {
      name = argument.substr(0, equals);
      value = argument.substr(equals + 1);
    }
    const OptionRow* option = FindOption(name == "-h" ? "--help" : name);
    if (!option) {
      error_ = "unknown option '" + std::string(argument) + "' (see --help)";
      return false;
    }
    if (option->valueName.empty()) {
      // Tests presence, not content, so "--headless=" is refused too.
      if (value) {
        error_ = "option " + std::string(name) + " takes no value";
        return false;
      }
    } else if (!value) {
      // "--scene --headless" is a forgotten value, not a scene named "--headless".
      if (i + 1 >= arguments.size() || arguments[i + 1].starts_with("--")) {
        error_ = "option " + std::string(name) + " needs a value: " + std::string(name) + " " +
                 std::string(option->valueName);
        return false;
      }
      // Moving `i` on keeps the value from being read as the next option. A single dash is let
      // through, so "--seconds -1" gets as far as the range check; a value that begins with two
      // dashes has to follow '='.
      value = arguments[++i];
    }
    // Flags have no value and get an empty one. Their functions must always return an empty
    // string, because the error text below dereferences `value`.
    if (std::string problem = option->apply(options_, value.value_or(""), option->range);
        !problem.empty()) {
      error_ = "option " + std::string(name) + " '" + std::string(*value) + "': " + problem;
      return false;
    }
  }
  return true;
}

std::string CommandLine::Usage() {
  std::string text = "usage: meteors [options]\n";
  for (const OptionRow& option : kOptions) {
    std::string left = "  " + std::string(option.name);
    if (!option.valueName.empty()) left += " " + std::string(option.valueName);
    // Pads short entries to a common column. Without the test, resize would cut longer ones such
    // as the --ads row, which instead push their help text to the right.
    if (left.size() < 22) left.resize(22, ' ');
    text += left + " " + std::string(option.help);
    // For --frames this adds "; N from 0 to 5184000".
    if (!option.range.what.empty()) {
      text += "; " + std::string(option.range.what) + " " + option.range.Text();
    }
    text += "\n";
  }
  return text;
}

}  // namespace meteors
