// GBK through code page 936 on Windows, refusing a character GBK lacks instead of a near one.
#include <windows.h>

#include "catalogue/gbk.h"

namespace velgarin {
namespace {

constexpr UINT kGbkCodePage = 936;

std::optional<std::wstring> to_wide(std::string_view text, UINT code_page) {
    // The Windows call reports zero-length input as an error, while empty text is a valid
    // conversion here.
    if (text.empty())
        return std::wstring();
    // With no buffer the call only measures; the second call fills a string of exactly that
    // length. The flag makes malformed input fail instead of being replaced.
    const int length = ::MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, text.data(),
                                             static_cast<int>(text.size()), nullptr, 0);
    if (length <= 0)
        return std::nullopt;
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, text.data(),
                          static_cast<int>(text.size()), wide.data(), length);
    return wide;
}

std::optional<std::string> from_wide(const std::wstring& wide, UINT code_page) {
    if (wide.empty())
        return std::string();
    BOOL lossy = FALSE;
    // Windows rejects a used-default pointer for UTF-8, and WC_ERR_INVALID_CHARS does not apply to
    // code page 936, so both depend on the direction.
    BOOL* lossy_flag = code_page == CP_UTF8 ? nullptr : &lossy;
    const DWORD flags = code_page == CP_UTF8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
    const int length =
        ::WideCharToMultiByte(code_page, flags, wide.data(), static_cast<int>(wide.size()), nullptr,
                              0, nullptr, lossy_flag);
    // The measuring call already sets lossy when a character has no GBK form, so nothing is
    // allocated for it.
    if (length <= 0 || lossy)
        return std::nullopt;
    std::string text(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(code_page, flags, wide.data(), static_cast<int>(wide.size()), text.data(),
                          length, nullptr, lossy_flag);
    return text;
}

}  // namespace

// Goes through UTF-16, and a refusal in either step gives an empty result.
std::optional<std::string> utf8_to_gbk(std::string_view utf8) {
    const auto wide = to_wide(utf8, CP_UTF8);
    return wide ? from_wide(*wide, kGbkCodePage) : std::nullopt;
}

std::optional<std::string> gbk_to_utf8(std::string_view gbk) {
    const auto wide = to_wide(gbk, kGbkCodePage);
    return wide ? from_wide(*wide, CP_UTF8) : std::nullopt;
}

}  // namespace velgarin
