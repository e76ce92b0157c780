// Rectangles and sizes of the layout compared and shown in the plain tests' failures.
#pragma once

#include "Native.h"
#include "TControl.h"

#include <ostream>

inline bool operator==(const TBoundsRect& a, const TBoundsRect& b) {
    return a.Left == b.Left && a.Top == b.Top && a.Width == b.Width && a.Height == b.Height;
}

inline std::ostream& operator<<(std::ostream& out, const TBoundsRect& r) {
    return out << '{' << r.Left << ", " << r.Top << ", " << r.Width << ", " << r.Height << '}';
}

inline TBoundsRect BoundsOf(const TControl& control) {
    return {control.Left(), control.Top(), control.Width(), control.Height()};
}

inline bool operator==(const TSize& a, const TSize& b) {
    return a.Width == b.Width && a.Height == b.Height;
}

inline std::ostream& operator<<(std::ostream& out, const TSize& s) {
    return out << s.Width << " x " << s.Height;
}

inline bool operator==(const TZoomFactor& a, const TZoomFactor& b) {
    return a.Numerator == b.Numerator && a.Denominator == b.Denominator && a.OffsetX == b.OffsetX &&
           a.OffsetY == b.OffsetY;
}

inline std::ostream& operator<<(std::ostream& out, const TZoomFactor& z) {
    return out << z.Numerator << '/' << z.Denominator << " at +" << z.OffsetX << "+" << z.OffsetY;
}
