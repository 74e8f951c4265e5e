// Build tool: writes JUSTAKT.ICO, a 32x32 icon in 16 colours showing a clock face at ten past
// ten. One image: ICONDIR, ICONDIRENTRY, BITMAPINFOHEADER, palette, XOR and AND masks.
// Usage: make_icon OUTPUT
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kSize = 32;
constexpr int kTransparent = -1;

// The 16 colours of the classic icon palette, as red, green, blue.
const uint8_t kPalette[16][3] = {{0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
                                 {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
                                 {128, 128, 128}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
                                 {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
enum Colour { kBlack = 0, kNavy = 4, kGrey = 8, kSilver = 7, kRed = 9, kWhite = 15 };

const double kPi = std::acos(-1.0);

// Distance of point p from the segment a-b.
double SegmentDistance(double px, double py, double ax, double ay, double bx, double by) {
  const double dx = bx - ax, dy = by - ay;
  double t = ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy);
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  const double qx = ax + t * dx - px, qy = ay + t * dy - py;
  return std::sqrt(qx * qx + qy * qy);
}

// Colour of the pixel at column x, row y (row 0 at the top).
int Pixel(int x, int y) {
  const double cx = 15.5, cy = 15.5;
  const double px = x, py = y;
  const double r = std::hypot(px - cx, py - cy);
  if (r > 15.6) return kTransparent;
  if (r > 13.6) return kNavy;  // the rim
  // Hands: the hour hand to 10, the minute hand to 2 (angles from 12 o'clock, clockwise).
  auto handEnd = [&](double hours, double length, double& ex, double& ey) {
    const double angle = hours / 12.0 * 2 * kPi;
    ex = cx + length * std::sin(angle);
    ey = cy - length * std::cos(angle);
  };
  double hx = 0, hy = 0, mx = 0, my = 0;
  handEnd(10.2, 7.0, hx, hy);
  handEnd(2.0, 11.0, mx, my);
  if (r < 1.6) return kRed;
  if (SegmentDistance(px, py, cx, cy, hx, hy) < 1.2) return kBlack;
  if (SegmentDistance(px, py, cx, cy, mx, my) < 0.8) return kBlack;
  // Twelve marks inside the rim, longer at 12, 3, 6 and 9.
  for (int hour = 0; hour < 12; ++hour) {
    const double angle = hour / 12.0 * 2 * kPi;
    const double inner = hour % 3 == 0 ? 9.8 : 11.2;
    const double ax = cx + inner * std::sin(angle), ay = cy - inner * std::cos(angle);
    const double bx = cx + 12.8 * std::sin(angle), by = cy - 12.8 * std::cos(angle);
    if (SegmentDistance(px, py, ax, ay, bx, by) < 0.7) return hour % 3 == 0 ? kBlack : kGrey;
  }
  return r > 12.9 ? kSilver : kWhite;
}

void Put16(std::string& out, unsigned value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}
void Put32(std::string& out, uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_icon OUTPUT\n");
    return 2;
  }
  const uint32_t xorBytes = kSize * kSize / 2;  // 4 bits a pixel; 16-byte rows need no padding
  const uint32_t andBytes = kSize * 4;          // 1 bit a pixel; 4-byte rows
  const uint32_t headerBytes = 40, paletteBytes = 16 * 4;
  const uint32_t imageBytes = headerBytes + paletteBytes + xorBytes + andBytes;
  std::string ico;
  // ICONDIR
  Put16(ico, 0);
  Put16(ico, 1);  // icon
  Put16(ico, 1);  // one image
  // ICONDIRENTRY
  ico += static_cast<char>(kSize);
  ico += static_cast<char>(kSize);
  ico += static_cast<char>(16);  // colours
  ico += static_cast<char>(0);
  Put16(ico, 1);  // planes
  Put16(ico, 4);  // bits per pixel
  Put32(ico, imageBytes);
  Put32(ico, 6 + 16);
  // BITMAPINFOHEADER: the height counts both masks.
  Put32(ico, headerBytes);
  Put32(ico, kSize);
  Put32(ico, kSize * 2);
  Put16(ico, 1);
  Put16(ico, 4);
  Put32(ico, 0);  // no compression
  Put32(ico, xorBytes + andBytes);
  Put32(ico, 0);
  Put32(ico, 0);
  Put32(ico, 16);
  Put32(ico, 0);
  for (const auto& rgb : kPalette) {
    ico += static_cast<char>(rgb[2]);
    ico += static_cast<char>(rgb[1]);
    ico += static_cast<char>(rgb[0]);
    ico += static_cast<char>(0);
  }
  // Rows from the bottom up.
  for (int y = kSize - 1; y >= 0; --y) {
    for (int x = 0; x < kSize; x += 2) {
      const int left = Pixel(x, y), right = Pixel(x + 1, y);
      const int hi = left == kTransparent ? 0 : left, lo = right == kTransparent ? 0 : right;
      ico += static_cast<char>((hi << 4) | lo);
    }
  }
  for (int y = kSize - 1; y >= 0; --y) {
    for (int byte = 0; byte < 4; ++byte) {
      unsigned bits = 0;
      for (int bit = 0; bit < 8; ++bit) {
        if (Pixel(byte * 8 + bit, y) == kTransparent) bits |= 0x80u >> bit;
      }
      ico += static_cast<char>(bits);
    }
  }
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out << ico;
  return out.good() && ico.size() == 22 + imageBytes ? 0 : 1;
}
