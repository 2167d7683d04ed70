// Text in the console's encoding, GBK (code page 936).
//
// The sources hold their sentences as UTF-8 so that they read as Chinese; the
// programs write them as GBK. The conversion happens at compile time, from the
// table below, which holds exactly the characters the programs use: a
// character missing from it stops the build instead of writing wrong bytes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace console {

namespace gbk_detail {

struct mapping {
    char32_t code_point;
    std::uint16_t gbk;
};

// clang-format off
inline constexpr mapping table[] = {
    {U'一', 0xD2BB}, {U'三', 0xC8FD}, {U'两', 0xC1BD}, {U'个', 0xB8F6}, {U'为', 0xCEAA}, {U'之', 0xD6AE},
    {U'于', 0xD3DA}, {U'交', 0xBDBB}, {U'位', 0xCEBB}, {U'体', 0xCCE5}, {U'余', 0xD3E0}, {U'值', 0xD6B5},
    {U'入', 0xC8EB}, {U'八', 0xB0CB}, {U'六', 0xC1F9}, {U'写', 0xD0B4}, {U'准', 0xD7BC}, {U'出', 0xB3F6},
    {U'分', 0xB7D6}, {U'制', 0xD6C6}, {U'十', 0xCAAE}, {U'半', 0xB0EB}, {U'取', 0xC8A1}, {U'后', 0xBAF3},
    {U'和', 0xBACD}, {U'商', 0xC9CC}, {U'围', 0xCEA7}, {U'圆', 0xD4B2}, {U'大', 0xB4F3}, {U'子', 0xD7D3},
    {U'字', 0xD7D6}, {U'它', 0xCBFC}, {U'实', 0xCAB5}, {U'宽', 0xBFED}, {U'小', 0xD0A1}, {U'序', 0xD0F2},
    {U'径', 0xBEB6}, {U'换', 0xBBBB}, {U'数', 0xCAFD}, {U'整', 0xD5FB}, {U'方', 0xB7BD}, {U'无', 0xCEDE},
    {U'时', 0xCAB1}, {U'是', 0xCAC7}, {U'有', 0xD3D0}, {U'标', 0xB1EA}, {U'正', 0xD5FD}, {U'母', 0xC4B8},
    {U'没', 0xC3BB}, {U'法', 0xB7A8}, {U'球', 0xC7F2}, {U'的', 0xB5C4}, {U'相', 0xCFE0}, {U'码', 0xC2EB},
    {U'积', 0xBBFD}, {U'第', 0xB5DA}, {U'算', 0xCBE3}, {U'范', 0xB7B6}, {U'表', 0xB1ED}, {U'要', 0xD2AA},
    {U'计', 0xBCC6}, {U'误', 0xCEF3}, {U'请', 0xC7EB}, {U'读', 0xB6C1}, {U'超', 0xB3AC}, {U'输', 0xCAE4},
    {U'进', 0xBDF8}, {U'逆', 0xC4E6}, {U'邻', 0xC1DA}, {U'部', 0xB2BF}, {U'钟', 0xD6D3}, {U'错', 0xB4ED},
    {U'长', 0xB3A4}, {U'除', 0xB3FD}, {U'需', 0xD0E8}, {U'面', 0xC3E6}, {U'高', 0xB8DF}, {U'，', 0xA3AC},
    {U'：', 0xA3BA},
};
// clang-format on

// Not constexpr on purpose: reaching one of these during constant evaluation
// is a compile error that names the fault.
void character_missing_from_gbk_table();
void malformed_utf8();
void text_longer_than_gbk_text_capacity();

constexpr std::uint16_t lookup(char32_t code_point)
{
    for (const mapping& m : table) {
        if (m.code_point == code_point) {
            return m.gbk;
        }
    }
    character_missing_from_gbk_table();
    return 0;
}

} // namespace gbk_detail

// A short text converted from UTF-8 to GBK at compile time.
class gbk_text {
public:
    static constexpr std::size_t capacity = 96;

    template <std::size_t N>
    consteval gbk_text(const char8_t (&utf8)[N]) // NOLINT: implicit by design
    {
        std::size_t i = 0;
        while (i + 1 < N) { // the last element is the terminating zero
            const auto lead = static_cast<unsigned char>(utf8[i]);
            char32_t code_point = 0;
            std::size_t length = 0;
            if (lead < 0x80) {
                code_point = lead;
                length = 1;
            } else if ((lead & 0xE0) == 0xC0) {
                code_point = lead & 0x1Fu;
                length = 2;
            } else if ((lead & 0xF0) == 0xE0) {
                code_point = lead & 0x0Fu;
                length = 3;
            } else if ((lead & 0xF8) == 0xF0) {
                code_point = lead & 0x07u;
                length = 4;
            } else {
                gbk_detail::malformed_utf8();
            }
            if (i + length >= N) {
                gbk_detail::malformed_utf8();
            }
            for (std::size_t k = 1; k < length; ++k) {
                const auto next = static_cast<unsigned char>(utf8[i + k]);
                if ((next & 0xC0) != 0x80) {
                    gbk_detail::malformed_utf8();
                }
                code_point = (code_point << 6) | (next & 0x3Fu);
            }
            i += length;
            if (code_point < 0x80) {
                append(static_cast<char>(code_point));
            } else {
                const std::uint16_t gbk = gbk_detail::lookup(code_point);
                append(static_cast<char>(gbk >> 8));
                append(static_cast<char>(gbk & 0xFF));
            }
        }
    }

    constexpr std::string_view view() const { return {bytes_.data(), size_}; }

private:
    constexpr void append(char byte)
    {
        if (size_ == capacity) {
            gbk_detail::text_longer_than_gbk_text_capacity();
        }
        bytes_[size_++] = byte;
    }

    std::array<char, capacity> bytes_{};
    std::size_t size_ = 0;
};

} // namespace console
