#pragma once
// What a behaviour's header needs to take part in scene and template files:
//   static void DescribeFields(pf::FieldList<MyBehaviour>& f);
// and, for an enum that files name by its value names, a specialisation of pf::EnumNames:
//   template <> struct pf::EnumNames<deepline::FishRarity> {
//       static constexpr pf::EnumName<deepline::FishRarity> values[] = {
//           {"Common", deepline::FishRarity::Common}, {"Uncommon", deepline::FishRarity::Uncommon}};
//   };
// The definitions, in the .cpp, include platform/core/serialize.h; the module's type list registers
// the type (see the opening comment there).

namespace pf {

template <class T>
class FieldList;

template <class E>
struct EnumName {
    const char* name;
    E value;
};

// Without a specialisation, files give an enum's values by number.
template <class E>
struct EnumNames {};

}  // namespace pf
