// Arbitrary bytes loaded: the tree's walk agrees with the check, and every integer the document
// found is the one Ruby reads at its place.
#include <cstdlib>

#include "fuzz_target.h"
#include "marshal/codecs.h"
#include "marshal/marshal_tree.h"
#include "page_harness.h"

namespace {

using namespace velgarin;

// The document's walk and the well-formed check are one walk: the same verdict, a fault at
// the same byte.
void check_tree_walks_as_check(ByteView image) {
    MarshalTree tree;
    const MarshalVerdict walked = read_marshal_tree(image, tree);
    const MarshalVerdict checked = check_marshal(image);
    const bool same = walked.streams == checked.streams &&
                      walked.well_formed() == checked.well_formed() &&
                      (!walked.fault || walked.fault->offset == checked.fault->offset);
    if (!same)
        std::abort();
}

// Every integer the document found is, at its place, the integer Ruby reads there.
void check_int(ByteView image, const StoredInt& stored) {
    if (stored.at == 0 || image[stored.type_at()] != 'i')
        std::abort();
    const auto code = decode_small_int(image.subspan(stored.at));
    if (!code || code->length != stored.length || code->value != stored.value)
        std::abort();
}

void check_places(const SaveDocument& document) {
    const ByteView image = document.image;
    for (const auto& value : document.party) {
        if (value)
            check_int(image, *value);
    }
    for (const General& general : document.generals) {
        for (const auto& bonus : general.bonuses) {
            if (bonus)
                check_int(image, *bonus);
        }
        for (const auto& id : general.equipment) {
            if (id)
                check_int(image, *id);
        }
        if (general.skill_list && image[general.skill_list->at] != '[')
            std::abort();
    }
    for (const IntegerList& list : document.rosters) {
        for (const StoredInt& member : list.elements)
            check_int(image, member);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    check_tree_walks_as_check(ByteView(data, size));
    fuzz::LoadedBytes loaded(data, size);
    check_places(loaded.state.document);
    return 0;
}
