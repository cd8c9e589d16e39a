/*
 * Describes the fields of the test behaviours, registers them under the names used in files, and
 * manages a temporary assets folder. Each DescribeFields ties a key in the file to a member, and
 * reader and writer both work from that list. Registration happens while static objects are
 * initialised, so templates can name these types as soon as a test starts.
 */
#include "tests/platform/serialize_test_support.h"

#include <unistd.h>

#include <atomic>
#include <fstream>

#include "platform/core/serialize.h"

// Gives Mood its names in files, so Cross is written as "Cross" and not as 3. It must stand before
// the DescribeFields below, which uses Mood as a field type. Slot has no such table and is written
// as a number.
template <>
struct pf::EnumNames<pf::testing::Mood> {
    static constexpr pf::EnumName<pf::testing::Mood> values[] = {{"Calm", pf::testing::Mood::Calm},
                                                                  {"Cross", pf::testing::Mood::Cross}};
};

namespace pf::testing {

void Span::DescribeFields(FieldList<Span>& f) { f.Field("low", &Span::low).Field("high", &Span::high); }

void AllKinds::DescribeFields(FieldList<AllKinds>& f) {
    // The strings are the keys used in files: renaming a member is harmless, while renaming a key
    // changes the format.
    f.Field("flag", &AllKinds::flag)
        .Field("count", &AllKinds::count)
        .Field("small", &AllKinds::small)
        .Field("speed", &AllKinds::speed)
        .Field("precise", &AllKinds::precise)
        .Field("label", &AllKinds::label)
        .Field("mood", &AllKinds::mood)
        .Field("slot", &AllKinds::slot)
        .Field("offset", &AllKinds::offset)
        .Field("point", &AllKinds::point)
        .Field("bounds", &AllKinds::bounds)
        .Field("tint", &AllKinds::tint)
        .Field("area", &AllKinds::area)
        .Field("curve", &AllKinds::curve)
        .Field("weights", &AllKinds::weights)
        .Field("triple", &AllKinds::triple)
        .Field("moods", &AllKinds::moods)
        .Field("span", &AllKinds::span)
        .Field("target", &AllKinds::target)
        .Field("chunks", &AllKinds::chunks)
        .Field("peer", &AllKinds::peer)
        .Field("anyBehaviour", &AllKinds::anyBehaviour)
        .Field("spawn", &AllKinds::spawn)
        .Field("spawns", &AllKinds::spawns);
}

void MoreKinds::DescribeFields(FieldList<MoreKinds>& f) { f.Inherit<AllKinds>().Field("extra", &MoreKinds::extra); }

// The test kinds, registered before any test runs (this file is linked into the tests directly).
[[maybe_unused]] const bool kTestKindsRegistered = RegisterBehaviour<AllKinds>("AllKinds") &&
                                                   RegisterBehaviour<MoreKinds>("MoreKinds") &&
                                                   RegisterBehaviour<NoFields>("NoFields");

TempAssets::TempAssets() {
    static std::atomic<int> counter{0};
    // The process id keeps test programs running side by side apart, and the counter does so for
    // folders within one process.
    root_ = std::filesystem::temp_directory_path() /
            ("deepline-assets-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // An earlier process with the same id may have left a folder behind.
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "scenes");
    std::filesystem::create_directories(root_ / "templates");
}

TempAssets::~TempAssets() {
    // The overload taking an error code does not throw on a failed removal; an exception leaving a
    // destructor would end the program.
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
}

void TempAssets::Write(const std::string& assetPath, const std::string& text) const {
    const std::filesystem::path file = root_ / assetPath;
    std::filesystem::create_directories(file.parent_path());
    // The unnamed stream closes at the end of the statement, so the text is in the file before a
    // reader opens it.
    std::ofstream(file, std::ios::binary) << text;
}

}  // namespace pf::testing
