#pragma once
// Hands a text to the player as a file the browser downloads.
#include <string>

namespace pf {

void OfferDownload(const std::string& fileName, const std::string& text);

}  // namespace pf
