// The failure messages that several programs share, one line each on
// standard error.
#pragma once

#include "console/format/gbk.hpp"

namespace console {

inline constexpr gbk_text need_integer = u8"输入错误：需要一个整数";
inline constexpr gbk_text need_hex = u8"输入错误：需要一个十六进制数";
inline constexpr gbk_text need_real = u8"输入错误：需要一个实数";

} // namespace console
