// The contrast ratio of two colours as readability guidelines measure it: 1 (same) to 21.
#pragma once

#include <QColor>
#include <algorithm>
#include <cmath>

inline double Luminance(const QColor& c) {
  const auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

inline double Contrast(const QColor& a, const QColor& b) {
  const double x = Luminance(a) + 0.05, y = Luminance(b) + 0.05;
  return std::max(x, y) / std::min(x, y);
}

// a with the share (0 to 1) of b mixed in.
inline QColor Mix(const QColor& a, const QColor& b, double share) {
  const auto channel = [share](double x, double y) { return x + (y - x) * share; };
  return QColor::fromRgbF(static_cast<float>(channel(a.redF(), b.redF())),
                          static_cast<float>(channel(a.greenF(), b.greenF())),
                          static_cast<float>(channel(a.blueF(), b.blueF())));
}

// The colour mixed toward the ground in steps of a hundredth, as far as it still stands out
// from the ground by the ratio.
inline QColor FadedToward(const QColor& colour, const QColor& ground, double ratio) {
  QColor faded = colour;
  for (int percent = 1; percent < 100; ++percent) {
    const QColor next = Mix(colour, ground, percent / 100.0);
    if (Contrast(next, ground) < ratio) break;
    faded = next;
  }
  return faded;
}

// What readability guidelines ask of text on its background.
constexpr double READABLE_CONTRAST = 4.5;

// The colour taken darker (or, against a darker colour, lighter) in small steps that keep its
// hue, until it stands out from fixed by the ratio or can go no further.
inline QColor SetApart(QColor colour, const QColor& fixed, double ratio) {
  const bool darken = Luminance(fixed) > Luminance(colour);
  for (int step = 0; step < 60 && Contrast(colour, fixed) < ratio; ++step)
    colour = darken ? colour.darker(108) : colour.lighter(108);
  return colour;
}
