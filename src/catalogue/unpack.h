#pragma once

#include <filesystem>
#include <optional>

#include "catalogue/table_file.h"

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
    TableFileReader open() const;

  private:
    explicit CatalogueSource(std::optional<std::filesystem::path> path) : path_(std::move(path)) {}
    std::optional<std::filesystem::path> path_;
};

// Writes the catalogue file into `folder` (the program's own); an installed program's
// folder is often not writable, and then the built-in data serves instead.
CatalogueSource unpack_catalogue(const std::filesystem::path& folder);

}  // namespace velgarin
