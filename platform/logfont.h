// The font description that the settings keep, with the fields of the Windows LOGFONTW
// record so that stored font records keep their meaning; the interface turns it into a
// font of its own toolkit.
#pragma once

#include <array>
#include <cstdint>

inline constexpr int LF_FACESIZE = 32;
inline constexpr std::int32_t FW_NORMAL = 400;
inline constexpr std::uint8_t DEFAULT_CHARSET = 1;
inline constexpr std::uint8_t OUT_TT_ONLY_PRECIS = 7;

struct LOGFONTW {
  std::int32_t lfHeight = 0;
  std::int32_t lfWidth = 0;
  std::int32_t lfEscapement = 0;
  std::int32_t lfOrientation = 0;
  std::int32_t lfWeight = 0;
  std::uint8_t lfItalic = 0;
  std::uint8_t lfUnderline = 0;
  std::uint8_t lfStrikeOut = 0;
  std::uint8_t lfCharSet = 0;
  std::uint8_t lfOutPrecision = 0;
  std::uint8_t lfClipPrecision = 0;
  std::uint8_t lfQuality = 0;
  std::uint8_t lfPitchAndFamily = 0;
  // The face name followed by zeros.
  std::array<char16_t, LF_FACESIZE> lfFaceName{};

  bool operator==(const LOGFONTW&) const = default;
};
