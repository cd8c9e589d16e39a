// Any format string with arguments of every kind: filled or copied as it stands, never a crash.
// The first bytes give the arguments' values, the rest is the format string.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/io/format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const int64_t signedValue = in.ConsumeIntegral<int64_t>();
    const uint64_t unsignedValue = in.ConsumeIntegral<uint64_t>();
    const float floatValue = in.ConsumeFloatingPoint<float>();
    const double doubleValue = in.ConsumeFloatingPoint<double>();
    const bool flag = in.ConsumeBool();
    const pf::Vec2 v2(in.ConsumeFloatingPoint<float>(), in.ConsumeFloatingPoint<float>());
    const pf::Vec3 v3(in.ConsumeFloatingPoint<float>(), in.ConsumeFloatingPoint<float>(), in.ConsumeFloatingPoint<float>());
    const std::string text = in.ConsumeRandomLengthString(64);
    const std::string fmt = in.ConsumeRemainingBytesAsString();
    const pf::FormatArg args[] = {signedValue, unsignedValue, floatValue, doubleValue, flag, text, v2, v3};
    pf::FormatArgs(fmt, args);
    return 0;
}
