#pragma once
// Reading the catalogue's TSV tables at build time, a malformed row stopping the build.

#include <filesystem>
#include <string>
#include <vector>

namespace velgarin::compiler {

using TsvRow = std::vector<std::string>;

// The rows of a catalogue table: tab-separated cells, one row per line, "#" lines and
// empty lines skipped. Every row must have `cells` cells; a table that breaks this is
// refused with its file and line, as it would otherwise build a wrong catalogue.
std::vector<TsvRow> read_tsv(const std::filesystem::path& file, std::size_t cells);

// A cell that must be a whole number; refused with its file and text otherwise.
int whole_number(const std::string& cell, const std::filesystem::path& file);

}  // namespace velgarin::compiler
