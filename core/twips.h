// Positions and sizes are kept in twips, 15 to a logical pixel.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QtGlobal>
#include <cmath>

namespace twips {

inline constexpr int kPerPixel = 15;

inline constexpr int Px(int twips) { return twips / kPerPixel; }
inline QRect Rect(int left, int top, int width, int height) {
    return QRect(Px(left), Px(top), Px(width), Px(height));
}
inline QSize Size(int width, int height) { return QSize(Px(width), Px(height)); }

// A twips value clamped into the 16-bit range the key file holds.
inline qint16 Clamp(double twips) {
    const double r = std::nearbyint(twips);
    if (!(r >= -32768.0)) return -32768;   // also NaN
    if (r > 32767.0) return 32767;
    return static_cast<qint16>(r);
}
inline qint16 FromPixels(int px) { return Clamp(double(px) * kPerPixel); }
inline int ToPixels(qint16 twips) {
    return static_cast<int>(std::lround(double(twips) / kPerPixel));
}

}   // namespace twips
