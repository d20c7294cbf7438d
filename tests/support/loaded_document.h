#pragma once
// A fixture save read into its document as the command line reads it.

#include <string>

#include "document/save_document.h"
#include "support/test_files.h"

namespace velgarin::test {

// A fixture save read into its document with the built-in catalogue, as the command line
// reads it.
inline SaveDocument fixture_document(const std::string& fixture) {
    return load_document(fixture_bytes(fixture), catalogue_lists(builtin_catalogue()));
}

}  // namespace velgarin::test
