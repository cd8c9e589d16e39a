// The loops over a field list's entries, compiled once for every list.
#include <cassert>

#include "platform/core/serialize.h"

namespace pf {

// Reads and writes an object's fields through a table of type-erased entries. ReadObject parses
// JSON into FieldSetters without touching any object; ApplyTo later puts one parsed value into the
// member that the entry locates. WriteFields goes the other way, straight from the object to JSON.
void FieldSetter::ApplyTo(void* object, const InstanceContext& ctx) const {
    // The object is the caller's own, writable: only the entry's lookup takes it as const.
    void* member = const_cast<void*>(field_->member(object, *field_));
    field_->codec->apply(value_.get(), member, ctx);
}

const FieldEntry* FieldTable::Find(std::string_view name) const {
    for (const FieldEntry& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

// Good fields are added to out even when others fail: three keys with one unknown give two setters
// and false. A field absent from the JSON gets no setter and no error.
bool FieldTable::ReadObject(const Json& j, std::vector<FieldSetter>& out, ReadContext& ctx) const {
    if (!j.is_object()) {
        ctx.Error("expected an object of named fields");
        return false;
    }
    bool ok = true;
    for (const auto& [key, value] : j.items()) {
        // Opened before the lookup, so that the message for an unknown key also carries that key
        // in its path.
        ReadContext::Scope scope(ctx, key);
        const FieldEntry* entry = Find(key);
        if (!entry) {
            ReportUnknown(key, ctx);
            ok = false;
            continue;
        }
        // A null pointer is how a codec signals failure.
        if (std::shared_ptr<const void> parsed = entry->codec->read(value, ctx, *entry))
            out.emplace_back(*entry, std::move(parsed));
        else
            ok = false;
    }
    return ok;
}

Json FieldTable::WriteFields(const void* object, WriteContext& ctx) const {
    Json out = Json::object();
    for (const FieldEntry& e : entries_) out[e.name] = e.codec->write(e.member(object, e), ctx);
    return out;
}

// Find stops at the first match, so a second entry with the same name could never be read from a
// file.
void FieldTable::Add(FieldEntry entry) {
    assert(!Find(entry.name) && "a field name is declared twice: each Field() in DescribeFields needs its own name");
    entries_.push_back(std::move(entry));
}

void FieldTable::ReportUnknown(std::string_view key, ReadContext& ctx) const {
    std::vector<std::string_view> known;
    for (const FieldEntry& e : entries_) known.push_back(e.name);
    const std::string hint = ClosestName(key, known);
    ctx.Error(hint.empty() ? std::string("no such field") : "no such field (did you mean \"" + hint + "\"?)");
}

}  // namespace pf
