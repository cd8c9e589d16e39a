// Asset paths: nothing outside the assets folder is ever read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/io/asset_library.h"
#include "platform/io/asset_paths.h"
#include "tests/platform/serialize_test_support.h"

namespace pf::testing {
namespace {

TEST(AssetPaths, PathsThatClimbOutOrAreNotPlainAreRefused) {
    TempAssets assets;
    assets.Write("templates/fish/A.json", "{}");
    // A real, readable file beside the root, so a refusal below comes from the path rules and not
    // from a file that does not exist.
    const std::filesystem::path outside = assets.Root().parent_path() / (assets.Root().filename().string() + "-secret.json");
    std::ofstream(outside) << "{}";
    std::filesystem::create_symlink(outside, assets.Root() / "templates" / "out.json");
    // Links a whole folder, so a path through up has no climbing step in its text and still ends
    // outside the root. The link made next stays inside and must be accepted.
    std::filesystem::create_symlink(assets.Root().parent_path(), assets.Root() / "up");
    std::filesystem::create_symlink(assets.Root() / "templates" / "fish" / "A.json", assets.Root() / "templates" / "in.json");

    struct Case {
        std::string path;
        bool readable;
    };
    // The spellings with a dot step or a doubled slash would reach A.json if they were tidied up
    // first. They are refused as written, so a file has one accepted spelling apart from links.
    const Case cases[] = {
        {"templates/fish/A.json", true},
        {"templates/in.json", true},  // a symlink that stays inside
        {"../secret.json", false},
        {"templates/../../secret.json", false},
        {"templates/./fish/A.json", false},
        {"templates//fish/A.json", false},
        {"/etc/hostname", false},
        {"templates\\fish\\A.json", false},
        {"templates/out.json", false},
        {"up/", false},
        {"up/" + outside.filename().string(), false},
        {"templates/fish/Missing.json", false},
        {"templates/fish", false},  // a folder
        {"", false},
    };
    AssetLibrary library(assets.Root());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string error;
        // Missing files, folders and forbidden paths all come back as no value, and each must also
        // fill in the error text.
        EXPECT_EQ(library.ReadText(c.path, error).has_value(), c.readable) << error;
        if (!c.readable) {
            EXPECT_FALSE(error.empty());
        }
    }
    // It lies beside the temporary root, so it is removed separately.
    std::filesystem::remove(outside);
}

}  // namespace
}  // namespace pf::testing
