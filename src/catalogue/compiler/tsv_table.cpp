// Tab-separated rows with their file and line named when a row has the wrong number of cells.
#include "tsv_table.h"

#include <charconv>
#include <fstream>
#include <stdexcept>

namespace velgarin::compiler {

std::vector<TsvRow> read_tsv(const std::filesystem::path& file, std::size_t cells) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error(file.string() + ": cannot be read");
    std::vector<TsvRow> rows;
    std::string line;
    // Counts skipped lines too, so the number in an error is the one an editor shows.
    for (int number = 1; std::getline(in, line); ++number) {
        // Binary mode keeps the '\r' of a CRLF ending. It goes before the empty test, so that a
        // blank CRLF line is skipped as well.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line.front() == '#')
            continue;
        TsvRow row;
        std::size_t from = 0;
        // Takes the cells that end in a tab; the rest of the line is the last cell. A closing tab
        // therefore gives an empty last cell.
        for (std::size_t tab; (tab = line.find('\t', from)) != std::string::npos; from = tab + 1)
            row.push_back(line.substr(from, tab - from));
        row.push_back(line.substr(from));
        if (row.size() != cells) {
            throw std::runtime_error(file.string() + ":" + std::to_string(number) + ": " +
                                     std::to_string(row.size()) + " cells, not " +
                                     std::to_string(cells));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

int whole_number(const std::string& cell, const std::filesystem::path& file) {
    int value = 0;
    const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    // Comparing end refuses "12x", where from_chars stops after 12. An empty cell or a number
    // beyond int sets error.
    if (error != std::errc() || end != cell.data() + cell.size())
        throw std::runtime_error(file.string() + ": \"" + cell + "\" is not a whole number");
    return value;
}

}  // namespace velgarin::compiler
