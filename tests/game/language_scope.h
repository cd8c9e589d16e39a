#pragma once
// Shows the game in one language for a test's length, with the tables read from the project's
// assets, and back in English afterwards (every test starts in English; see strings_test.cpp).
#include <string_view>

#include "Script/UI/Strings.h"
#include "platform/io/asset_library.h"
#include "tests/assets_dir.h"

namespace deepline::testing_support {

class ScopedLanguage {
public:
    explicit ScopedLanguage(std::string_view language) { UseWithAssets(language); }
    ~ScopedLanguage() { UseWithAssets("en"); }
    ScopedLanguage(const ScopedLanguage&) = delete;
    ScopedLanguage& operator=(const ScopedLanguage&) = delete;

    static void UseWithAssets(std::string_view language) {
        pf::AssetLibrary* before = pf::AssetLibrary::Current();
        pf::AssetLibrary library(kAssetsDir);
        pf::AssetLibrary::SetCurrent(&library);
        strings::Use(language);
        pf::AssetLibrary::SetCurrent(before);
    }
};

}  // namespace deepline::testing_support
