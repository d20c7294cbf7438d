// An edit that would make a save too large for any later read is refused.
#include "document/write_edit.h"
#include "document/check_edit.h"

#include <gtest/gtest.h>

#include "save/save_file.h"
#include "support/loaded_document.h"

namespace velgarin {
namespace {

// standard.sav followed by a second stream holding one long string, to exactly `size` bytes.
Bytes standard_save_of_size(std::size_t size) {
    Bytes bytes = test::fixture_bytes("standard.sav");
    const std::size_t header = 2 + 1 + 5;  // version, '"', a length in the four-byte form
    const std::size_t length = size - bytes.size() - header;
    const std::uint8_t stream[] = {0x04,
                                   0x08,
                                   '"',
                                   0x04,
                                   static_cast<std::uint8_t>(length),
                                   static_cast<std::uint8_t>(length >> 8),
                                   static_cast<std::uint8_t>(length >> 16),
                                   static_cast<std::uint8_t>(length >> 24)};
    bytes.insert(bytes.end(), std::begin(stream), std::end(stream));
    bytes.resize(size, 'x');
    return bytes;
}

// A save at the largest size a read accepts, whose gold grows by a byte when written.
TEST(WriteEdit, AnEditThatWouldMakeTheSaveTooLargeToReadIsRefused) {
    test::TempDir dir;
    const auto save = dir.write("big.sav", standard_save_of_size(kMaxSaveSize));
    Result<Bytes> read = read_save_file(save);
    ASSERT_TRUE(read.ok()) << read.reason();
    const SaveDocument document =
        load_document(std::move(read).value(), catalogue_lists(builtin_catalogue()));
    ASSERT_TRUE(document.party[0]);
    Edit edit;
    edit.party[0] = 5;
    const Result<Written> written = write_edit(utf8_of(save), document, edit, {false, false});
    ASSERT_FALSE(written.ok());
    EXPECT_NE(written.reason().find("more than a save may hold"), std::string::npos)
        << written.reason();
    EXPECT_EQ(std::filesystem::file_size(save), kMaxSaveSize);
}

}  // namespace
}  // namespace velgarin
