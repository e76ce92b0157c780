#include "InitialPictures.h"

extern const std::span<const unsigned char> BlankJpgBytes;
extern const std::span<const unsigned char> FanRightJpgBytes;
extern const std::span<const unsigned char> FanLeftJpgBytes;

namespace InitialPicture {
const TStoredPicture Blank{"blank.jpg", BlankJpgBytes};
const TStoredPicture FanRight{"fan_right.jpg", FanRightJpgBytes};
const TStoredPicture FanLeft{"fan_left.jpg", FanLeftJpgBytes};
} // namespace InitialPicture
