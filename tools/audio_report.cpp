// audio_report: what a capture of the game's sound measures, so the mix is judged by numbers.
//
//   audio_report FILE.wav                       loudness, peak, full-scale samples, balance
//   audio_report FILE.raw --raw                 the same for SDL's disk driver output
//                                               (16-bit stereo 44.1 kHz, no header)
//   --from S --to S                             only that stretch of the file
//   --timeline STEP                             every STEP s: momentary loudness, left-right
//                                               difference and the engine's fundamental
//   --events FILE                               lines "t name" (a capture's .events file): each
//                                               event's first 300 ms against the second before it
//   --speed FILE                                lines "t speed gear throttle": the fundamental's
//                                               correlation with speed within each gear, and the
//                                               fundamental's step at each change of gear
//   --shorter K                                 how well (0..1 of the best) a shorter period
//                                               must repeat to be taken as the pitch (0.85)
//
// Loudness is integrated loudness as broadcasters measure it (K-weighted, 400 ms blocks, the
// absolute gate at -70 LUFS and the relative one 10 LU under).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Audio {
  int rate = 44100;
  std::vector<float> l, r;
  long fullScaleL = 0, fullScaleR = 0;
};

bool ReadFile(const std::string& path, std::vector<char>& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), {});
  return true;
}

uint32_t Le(const char* p, int n) {
  uint32_t v = 0;
  for (int i = 0; i < n; ++i) v |= static_cast<uint32_t>(static_cast<unsigned char>(p[i])) << 8 * i;
  return v;
}

// 16-bit PCM, mono or stereo; a raw file is taken as 16-bit stereo 44.1 kHz.
bool Decode(const std::vector<char>& b, bool raw, Audio& a) {
  size_t data = 0, size = b.size();
  int channels = 2;
  if (!raw) {
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0) return false;
    size_t at = 12;
    bool fmt = false;
    while (at + 8 <= b.size()) {
      const uint32_t len = Le(&b[at + 4], 4);
      if (std::memcmp(&b[at], "fmt ", 4) == 0 && len >= 16) {
        if (Le(&b[at + 8], 2) != 1 || Le(&b[at + 22], 2) != 16) return false;
        channels = static_cast<int>(Le(&b[at + 10], 2));
        a.rate = static_cast<int>(Le(&b[at + 12], 4));
        fmt = true;
      } else if (std::memcmp(&b[at], "data", 4) == 0) {
        data = at + 8;
        size = std::min<size_t>(len, b.size() - data);
        break;
      }
      at += 8 + len + (len & 1);
    }
    if (!fmt || data == 0 || channels < 1 || channels > 2) return false;
  }
  const size_t frames = size / (2 * static_cast<size_t>(channels));
  a.l.resize(frames);
  a.r.resize(frames);
  for (size_t i = 0; i < frames; ++i) {
    const auto* s = reinterpret_cast<const int16_t*>(&b[data + i * 2 * channels]);
    int16_t sl = s[0], sr = channels > 1 ? s[1] : s[0];
    a.fullScaleL += sl >= 32767 || sl <= -32768;
    a.fullScaleR += sr >= 32767 || sr <= -32768;
    a.l[i] = sl / 32768.0f;
    a.r[i] = sr / 32768.0f;
  }
  return true;
}

struct Biquad {
  double b0, b1, b2, a1, a2, z1 = 0, z2 = 0;
  double Run(double x) {
    const double y = b0 * x + z1;
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return y;
  }
};

// The K-weighting pre-filter (a high shelf for the head) and its high pass, for any rate.
std::vector<double> KWeightedPower(const std::vector<float>& x, int rate) {
  double K = std::tan(kPi * 1681.974450955533 / rate);
  const double Q = 0.7071752369554196, Vh = std::pow(10.0, 3.999843853973347 / 20.0);
  const double Vb = std::pow(Vh, 0.4996667741545416);
  double a0 = 1.0 + K / Q + K * K;
  Biquad shelf{(Vh + Vb * K / Q + K * K) / a0, 2.0 * (K * K - Vh) / a0,
               (Vh - Vb * K / Q + K * K) / a0, 2.0 * (K * K - 1.0) / a0,
               (1.0 - K / Q + K * K) / a0};
  K = std::tan(kPi * 38.13547087602444 / rate);
  const double Qh = 0.5003270373238773;
  a0 = 1.0 + K / Qh + K * K;
  Biquad high{1.0, -2.0, 1.0, 2.0 * (K * K - 1.0) / a0, (1.0 - K / Qh + K * K) / a0};
  std::vector<double> p(x.size());
  for (size_t i = 0; i < x.size(); ++i) {
    const double y = high.Run(shelf.Run(x[i]));
    p[i] = y * y;
  }
  return p;
}

struct Meter {
  int rate;
  std::vector<double> prefix;  // running sum of both channels' K-weighted power
  Meter(const Audio& a) : rate(a.rate) {
    const auto pl = KWeightedPower(a.l, a.rate), pr = KWeightedPower(a.r, a.rate);
    prefix.assign(pl.size() + 1, 0.0);
    for (size_t i = 0; i < pl.size(); ++i) prefix[i + 1] = prefix[i] + pl[i] + pr[i];
  }
  double MeanPower(double from, double to) const {
    const auto a = static_cast<size_t>(std::clamp(from * rate, 0.0, double(prefix.size() - 1)));
    const auto b = static_cast<size_t>(std::clamp(to * rate, 0.0, double(prefix.size() - 1)));
    return b > a ? (prefix[b] - prefix[a]) / static_cast<double>(b - a) : 0.0;
  }
  static double Lufs(double power) { return power > 0 ? -0.691 + 10.0 * std::log10(power) : -99.0; }
  double Loudness(double from, double to) const { return Lufs(MeanPower(from, to)); }
  double Integrated(double from, double to) const {
    std::vector<double> blocks;
    for (double t = from; t + 0.4 <= to + 1e-9; t += 0.1) blocks.push_back(MeanPower(t, t + 0.4));
    auto gatedMean = [&](double gate) {
      double sum = 0;
      int n = 0;
      for (double b : blocks)
        if (Lufs(b) > gate) sum += b, ++n;
      return n ? sum / n : 0.0;
    };
    const double relative = Lufs(gatedMean(-70.0)) - 10.0;
    return Lufs(gatedMean(std::max(-70.0, relative)));
  }
};

double Db(double x) { return x > 0 ? 20.0 * std::log10(x) : -99.0; }

double Rms(const std::vector<float>& x, size_t a, size_t b) {
  double s = 0;
  for (size_t i = a; i < b && i < x.size(); ++i) s += double(x[i]) * x[i];
  return b > a ? std::sqrt(s / double(b - a)) : 0.0;
}

// The motor's fundamental near `t`: the strongest repetition between 35 and 260 Hz of the low
// band, moved to the shorter period where that repeats almost as well (a twin's uneven beat
// also repeats every other firing).
double kShorter = 0.85;
double Fundamental(const Audio& a, double t) {
  const int n = 4096;
  const long start = static_cast<long>(t * a.rate) - n / 2;
  if (start < 0 || start + n + a.rate / 35 >= static_cast<long>(a.l.size())) return 0.0;
  std::vector<double> x(static_cast<size_t>(n + a.rate / 35));
  Biquad low{0, 0, 0, 0, 0};
  {
    const double w = 2 * kPi * 900.0 / a.rate, c = std::cos(w), al = std::sin(w) / (2 * 0.707);
    const double a0 = 1 + al;
    low = Biquad{(1 - c) / 2 / a0, (1 - c) / a0, (1 - c) / 2 / a0, -2 * c / a0, (1 - al) / a0};
  }
  double mean = 0;
  for (size_t i = 0; i < x.size(); ++i) {
    x[i] =
        low.Run(0.5 * (a.l[static_cast<size_t>(start) + i] + a.r[static_cast<size_t>(start) + i]));
    mean += x[i];
  }
  mean /= static_cast<double>(x.size());
  for (double& v : x) v -= mean;
  const int minLag = a.rate / 260, maxLag = a.rate / 35;
  std::vector<double> r(static_cast<size_t>(maxLag + 2), 0.0);
  double e0 = 0;
  for (int i = 0; i < n; ++i) e0 += x[static_cast<size_t>(i)] * x[static_cast<size_t>(i)];
  if (e0 <= 1e-9) return 0.0;
  for (int lag = minLag; lag <= maxLag + 1; ++lag) {
    double s = 0, e1 = 0;
    for (int i = 0; i < n; ++i) {
      s += x[static_cast<size_t>(i)] * x[static_cast<size_t>(i + lag)];
      e1 += x[static_cast<size_t>(i + lag)] * x[static_cast<size_t>(i + lag)];
    }
    r[static_cast<size_t>(lag)] = s / std::sqrt(e0 * e1 + 1e-12);
  }
  int best = minLag;
  for (int lag = minLag + 1; lag <= maxLag; ++lag)
    if (r[static_cast<size_t>(lag)] > r[static_cast<size_t>(best)]) best = lag;
  for (bool moved = true; moved;) {
    moved = false;
    for (int divisor : {2, 3}) {
      const int part = best / divisor;
      if (part < minLag) continue;
      int peak = part;
      for (int d = -2; d <= 2; ++d)
        if (part + d >= minLag && r[static_cast<size_t>(part + d)] > r[static_cast<size_t>(peak)])
          peak = part + d;
      if (r[static_cast<size_t>(peak)] >= kShorter * r[static_cast<size_t>(best)]) {
        best = peak;
        moved = true;
        break;
      }
    }
  }
  if (r[static_cast<size_t>(best)] < 0.3) return 0.0;
  // A parabola through the peak and its neighbours places it between samples.
  const double y0 = r[static_cast<size_t>(best - 1)], y1 = r[static_cast<size_t>(best)],
               y2 = r[static_cast<size_t>(best + 1)];
  const double denom = y0 - 2 * y1 + y2;
  const double shift = std::fabs(denom) > 1e-12 ? 0.5 * (y0 - y2) / denom : 0.0;
  return a.rate / (best + std::clamp(shift, -0.5, 0.5));
}

// The median of three looks a tenth of a second apart: one window fooled by a horn or a pass
// does not make the motor jump an octave.
double SteadyFundamental(const Audio& a, double t) {
  double f[3] = {Fundamental(a, t - 0.1), Fundamental(a, t), Fundamental(a, t + 0.1)};
  std::sort(f, f + 3);
  return f[1];
}

std::vector<std::vector<double>> ReadNumbers(const std::string& path, size_t columns) {
  std::vector<std::vector<double>> rows;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream s(line);
    std::vector<double> row;
    double v;
    while (row.size() < columns && s >> v) row.push_back(v);
    if (row.size() == columns) rows.push_back(row);
  }
  return rows;
}

double Correlation(const std::vector<double>& x, const std::vector<double>& y) {
  const double n = static_cast<double>(x.size());
  if (n < 3) return 0.0;
  double mx = 0, my = 0;
  for (size_t i = 0; i < x.size(); ++i) mx += x[i], my += y[i];
  mx /= n, my /= n;
  double sxy = 0, sxx = 0, syy = 0;
  for (size_t i = 0; i < x.size(); ++i)
    sxy += (x[i] - mx) * (y[i] - my), sxx += (x[i] - mx) * (x[i] - mx),
        syy += (y[i] - my) * (y[i] - my);
  return sxx > 0 && syy > 0 ? sxy / std::sqrt(sxx * syy) : 0.0;
}

void SpeedReport(const Audio& a, const std::string& path, double from, double to) {
  const auto rows = ReadNumbers(path, 4);
  std::map<int, std::pair<std::vector<double>, std::vector<double>>> perGear;
  int lastGear = -1;
  double lastHz = 0;
  std::vector<double> drops;
  for (const auto& row : rows) {
    const double t = row[0];
    if (t < from || t > to) continue;
    const int gear = static_cast<int>(row[2]);
    if (row[3] == 0.0) {  // off the throttle the motor is not driven by the speed
      lastGear = -1;
      continue;
    }
    const double hz = SteadyFundamental(a, t);
    if (hz <= 0) continue;
    if (lastGear >= 0 && gear == lastGear + 1 && lastHz > 0) {
      // The step across the change: just before against just after, once the shift is done.
      const double after = SteadyFundamental(a, t + 0.25);
      if (after > 0) drops.push_back(100.0 * (1.0 - after / lastHz));
      std::printf("shift %d->%d at %.2f s: %.1f Hz -> %.1f Hz (%.0f %%)\n", lastGear, gear, t,
                  lastHz, after, after > 0 ? 100.0 * (1.0 - after / lastHz) : 0.0);
    }
    if (gear == lastGear || lastGear < 0) {
      perGear[gear].first.push_back(row[1]);
      perGear[gear].second.push_back(hz);
    }
    lastGear = gear;
    lastHz = hz;
  }
  for (const auto& [gear, xy] : perGear)
    std::printf("gear %d: %zu points, speed %.0f..%.0f, correlation with speed %.3f\n", gear,
                xy.first.size(), *std::min_element(xy.first.begin(), xy.first.end()),
                *std::max_element(xy.first.begin(), xy.first.end()),
                Correlation(xy.first, xy.second));
}

}  // namespace

int main(int argc, char** argv) {
  std::string path, events, speed;
  bool raw = false;
  double from = 0, to = 1e9, step = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (arg == "--raw")
      raw = true;
    else if (arg == "--from")
      from = std::atof(next().c_str());
    else if (arg == "--to")
      to = std::atof(next().c_str());
    else if (arg == "--timeline")
      step = std::atof(next().c_str());
    else if (arg == "--events")
      events = next();
    else if (arg == "--speed")
      speed = next();
    else if (arg == "--shorter")
      kShorter = std::atof(next().c_str());
    else
      path = arg;
  }
  std::vector<char> bytes;
  Audio a;
  if (path.empty() || !ReadFile(path, bytes) || !Decode(bytes, raw, a)) {
    std::fprintf(stderr, "audio_report: cannot read %s as 16-bit PCM (WAV, or --raw)\n",
                 path.c_str());
    return 1;
  }
  const double length = static_cast<double>(a.l.size()) / a.rate;
  to = std::min(to, length);
  const Meter meter(a);
  const auto a0 = static_cast<size_t>(from * a.rate), a1 = static_cast<size_t>(to * a.rate);
  float peakL = 0, peakR = 0;
  for (size_t i = a0; i < a1; ++i)
    peakL = std::max(peakL, std::fabs(a.l[i])), peakR = std::max(peakR, std::fabs(a.r[i]));
  std::printf("%s: %.1f s (%.1f..%.1f)\n", path.c_str(), length, from, to);
  std::printf("integrated loudness %.1f LUFS\n", meter.Integrated(from, to));
  std::printf("peak %.2f / %.2f dBFS, full-scale samples %ld / %ld (left / right)\n", Db(peakL),
              Db(peakR), a.fullScaleL, a.fullScaleR);
  std::printf("left - right %.2f dB\n", Db(Rms(a.l, a0, a1)) - Db(Rms(a.r, a0, a1)));
  if (step > 0)
    for (double t = from; t + 0.4 <= to; t += step)
      std::printf("%7.2f s  %6.1f LUFS  L-R %+6.1f dB  f0 %6.1f Hz\n", t,
                  meter.Loudness(t, t + 0.4),
                  Db(Rms(a.l, size_t(t * a.rate), size_t((t + 0.4) * a.rate))) -
                      Db(Rms(a.r, size_t(t * a.rate), size_t((t + 0.4) * a.rate))),
                  Fundamental(a, t + 0.2));
  if (!events.empty()) {
    std::ifstream in(events);
    std::string line;
    std::map<std::string, std::vector<double>> rises, sides, firsts;
    while (std::getline(in, line)) {
      std::istringstream s(line);
      double t;
      std::string name;
      if (!(s >> t >> name) || t < from + 1.0 || t + 0.3 > to) continue;
      const double before = meter.Loudness(t - 1.0, t), after = meter.Loudness(t, t + 0.3);
      double peak = -99, peakAt = t;
      for (double u = t; u < t + 0.5; u += 0.05)
        if (const double l = meter.Loudness(u, u + 0.1); l > peak) peak = l, peakAt = u;
      // The balance where the event is loudest: that is where it is heard over the rest.
      const auto i0 = size_t(peakAt * a.rate), i1 = size_t((peakAt + 0.1) * a.rate);
      const double side = Db(Rms(a.l, i0, i1)) - Db(Rms(a.r, i0, i1));
      std::printf(
          "%7.2f s %-28s first 300 ms %+5.1f dB, 100 ms peak %+5.1f dB over the second "
          "before; L-R there %+5.1f dB\n",
          t, name.c_str(), after - before, peak - before, side);
      rises[name].push_back(peak - before);
      sides[name].push_back(std::fabs(side));
      firsts[name].push_back(after - before);
    }
    auto median = [](std::vector<double> v) {
      std::sort(v.begin(), v.end());
      return v[v.size() / 2];
    };
    for (auto& [name, v] : rises) {
      const auto& s = sides[name];
      const long wide = std::count_if(s.begin(), s.end(), [](double d) { return d >= 6.0; });
      std::printf(
          "%s: %zu; over the second before: 100 ms peak median %+.1f dB (lowest %+.1f), "
          "first 300 ms median %+.1f dB; |L-R| median %.1f dB, %ld of %zu at 6 dB or "
          "more\n",
          name.c_str(), v.size(), median(v), *std::min_element(v.begin(), v.end()),
          median(firsts[name]), median(s), wide, s.size());
    }
  }
  if (!speed.empty()) SpeedReport(a, speed, from, to);
  return 0;
}
