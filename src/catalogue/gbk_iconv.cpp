#include <iconv.h>

#include <cerrno>

#include "catalogue/gbk.h"

namespace velgarin {
namespace {

std::optional<std::string> convert(std::string_view input, const char* to, const char* from) {
    iconv_t converter = ::iconv_open(to, from);
    if (converter == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    std::string output(input.size() * 2 + 4, '\0');
    char* in = const_cast<char*>(input.data());
    std::size_t in_left = input.size();
    char* out = output.data();
    std::size_t out_left = output.size();
    const std::size_t result = ::iconv(converter, &in, &in_left, &out, &out_left);
    ::iconv_close(converter);
    if (result == static_cast<std::size_t>(-1) || in_left != 0)
        return std::nullopt;
    output.resize(output.size() - out_left);
    return output;
}

}  // namespace

std::optional<std::string> utf8_to_gbk(std::string_view utf8) {
    return convert(utf8, "GBK", "UTF-8");
}

std::optional<std::string> gbk_to_utf8(std::string_view gbk) {
    return convert(gbk, "UTF-8", "GBK");
}

}  // namespace velgarin
