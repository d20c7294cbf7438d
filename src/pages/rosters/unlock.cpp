/*
 * Rewrites the elements of two named arrays in the save image as the integer 1. For each name, a
 * byte search finds the marker, and one walk over the array behind it yields both a splice holding
 * the new bytes and an intent entry for each element whose value differs. save_page then applies
 * the splices and holds the outcome against the intent. Both arrays must be readable, or no edit
 * is produced.
 */
#include "pages/rosters/unlock.h"

#include <string_view>

#include "pages/page_messages.h"
#include "pages/program_state.h"
#include "pages/save_command.h"
#include "save/codecs.h"
#include "save/search.h"
#include "save/splice.h"

namespace velgarin {

namespace {

constexpr std::uint8_t kFixnum = 0x69;
constexpr std::uint8_t kArray = 0x5B;
constexpr std::string_view kRestrictions[] = {"@cant_join_actors", "@cant_remove_actors"};

// The elements of one restriction array, replaced by as many integers 1.
Status unlock(ByteView image, std::string_view name, PageEdit& edit) {
    const ByteView pattern(reinterpret_cast<const std::uint8_t*>(name.data()), name.size());
    const Found marker = find_bytes(image, pattern);
    const std::vector<MessageArg> named = {{"what", std::string(name)}};
    if (!marker)
        return Failure{{page_text("page.marker-missing"), named}};
    // find_bytes counts from 1, hence the - 1: a marker found at 101 with a 17-byte name gives
    // offset 117, the byte right after the name.
    const std::size_t type = *marker - 1 + name.size();  // 0-based
    if (type >= image.size() || image[type] != kArray)
        return Failure{{page_text("unlock.not-array"), named}};
    const auto count = decode_small_int(image.subspan(type + 1));
    if (!count || count->value < 0)
        return Failure{{page_text("unlock.length-unreadable"), named}};

    const std::size_t first = type + 1 + count->length;
    std::size_t at = first;
    Bytes ones;
    for (long long n = 0; n < count->value; ++n) {
        const auto id = fixnum_at(image, at);
        if (!id)
            return Failure{{page_text("unlock.not-integers"), named}};
        // An element that is already 1 gets no intent, because intended_changes refuses an entry
        // whose value did not change.
        if (id->value != 1) {
            const auto i = static_cast<std::size_t>(n);
            edit.intent.push_back(
                {{type, i}, integer_leaf(1), std::string(name) + "[" + std::to_string(i) + "]"});
        }
        at += 1 + id->length;
        ones.insert(ones.end(), {kFixnum, 0x06});
    }
    // Splice positions count from 1, so first + 1. The stored count lies outside the splice and
    // stays right, as one two-byte integer replaces each old element: three elements become six
    // bytes.
    edit.splices.push_back({first + 1, at - first, std::move(ones)});
    return success();
}

}  // namespace

Result<PageEdit> unlock_splices(const ProgramState& state) {
    PageEdit edit;
    for (std::string_view name : kRestrictions) {
        const Status done = unlock(state.image, name, edit);
        if (!done)
            return Failure{{page_text("unlock.nothing"), {{"reason", done.failure().message}}}};
    }
    return edit;
}

Status unlock_restricted_generals(ProgramState& state) {
    return save_page(state, [&] { return unlock_splices(state); });
}

}  // namespace velgarin
