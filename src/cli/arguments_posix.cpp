/*
 * Copies every argument, program name included, without converting its bytes.
 */
#include "arguments.h"

namespace velgarin::cli {

std::vector<std::string> utf8_arguments(int argc, char** argv) {
    return std::vector<std::string>(argv, argv + argc);
}

}  // namespace velgarin::cli
