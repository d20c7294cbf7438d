// GBK through iconv, one converter per direction and thread: the table file holds thousands
// of short texts.
#include <iconv.h>

#include <cerrno>

#include "catalogue/gbk.h"

namespace velgarin {
namespace {

// One converter per direction and thread, opened once: opening one costs far more than a
// short text's conversion, and the table file holds thousands of them.
class Converter {
  public:
    Converter(const char* to, const char* from) : handle_(::iconv_open(to, from)) {}
    ~Converter() {
        if (ok())
            ::iconv_close(handle_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool ok() const { return handle_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t fresh() {
        ::iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        return handle_;
    }

  private:
    iconv_t handle_;
};

std::optional<std::string> convert(std::string_view input, Converter& converter) {
    if (!converter.ok())
        return std::nullopt;
    std::string output(input.size() * 2 + 4, '\0');
    char* in = const_cast<char*>(input.data());
    std::size_t in_left = input.size();
    char* out = output.data();
    std::size_t out_left = output.size();
    const std::size_t result = ::iconv(converter.fresh(), &in, &in_left, &out, &out_left);
    if (result == static_cast<std::size_t>(-1) || in_left != 0)
        return std::nullopt;
    output.resize(output.size() - out_left);
    return output;
}

}  // namespace

std::optional<std::string> utf8_to_gbk(std::string_view utf8) {
    thread_local Converter to_gbk("GBK", "UTF-8");
    return convert(utf8, to_gbk);
}

std::optional<std::string> gbk_to_utf8(std::string_view gbk) {
    thread_local Converter to_utf8("UTF-8", "GBK");
    return convert(gbk, to_utf8);
}

}  // namespace velgarin
