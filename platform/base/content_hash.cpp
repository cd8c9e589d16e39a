/*
 * Writes a hash as fixed-width hex: 255 gives 00000000000000ff.
 */
#include "platform/base/content_hash.h"

#include <fmt/format.h>

namespace pf {

std::string ContentHashText(uint64_t hash) { return fmt::format("{:016x}", hash); }

}  // namespace pf
