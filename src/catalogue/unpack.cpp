#include "catalogue/unpack.h"

#include <fstream>
#include <stdexcept>

namespace velgarin {

namespace fs = std::filesystem;

namespace {

TableFileReader builtin_reader() {
    Result<TableFileReader> reader =
        TableFileReader::from_bytes(write_table_file(builtin_catalogue()), "built-in");
    if (!reader)
        throw std::logic_error("the built-in catalogue does not read back: " + reader.reason());
    return std::move(reader).value();
}

}  // namespace

TableFileReader CatalogueSource::open() const {
    if (path_) {
        Result<TableFileReader> reader = TableFileReader::open(*path_);
        if (reader)
            return std::move(reader).value();
    }
    return builtin_reader();
}

CatalogueSource unpack_catalogue(const fs::path& folder) {
    const fs::path path = folder / kCatalogueFileName;
    const Bytes bytes = write_table_file(builtin_catalogue());
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (out)
            return CatalogueSource::file(path);
    }
    std::error_code ignored;
    fs::remove(path, ignored);
    return CatalogueSource::builtin();
}

}  // namespace velgarin
