#pragma once
// The catalogue file written beside the program at start-up, and where each open reads the
// catalogue from: that file, or the program's own data.

#include <filesystem>
#include <memory>
#include <optional>

#include "base/bytes.h"
#include "catalogue/catalogue.h"

namespace velgarin {

inline constexpr const char* kCatalogueFileName = "zb.dll";

// Where every open reads the catalogue from: the unpacked file beside the program, or the
// program's own data when that file could not be written or has since been damaged.
class CatalogueSource {
  public:
    static CatalogueSource builtin() { return CatalogueSource(std::nullopt); }
    static CatalogueSource file(std::filesystem::path path) {
        return CatalogueSource(std::move(path));
    }

    const std::optional<std::filesystem::path>& path() const { return path_; }
    // The catalogue as it stands now: the file's, read afresh, or the built-in one. A file
    // that holds exactly the built-in table (as written) costs no conversion.
    std::shared_ptr<const Catalogue> read() const;

  private:
    explicit CatalogueSource(std::optional<std::filesystem::path> path) : path_(std::move(path)) {}
    std::optional<std::filesystem::path> path_;
};

// The built-in catalogue as the table file holds it, made by the build.
ByteView builtin_table_file();

// Writes the catalogue file into `folder` (the program's own); an installed program's
// folder is often not writable, and then the built-in data serves instead.
CatalogueSource unpack_catalogue(const std::filesystem::path& folder);

}  // namespace velgarin
